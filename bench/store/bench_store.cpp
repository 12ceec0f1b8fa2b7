// Prints the time and memory the content store takes on a large exercise file, on repeated
// option reads, on a file of nested entities, on translated records and on items nested in
// items. Not a test: it prints figures.

#include "core/base/PlatformServices.h"
#include "core/content/GetData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

class SilentMessages : public MessageBoxService {
public:
    void showMessage(const QString&, const QString&) override { ++shown; }
    int shown = 0;
};

// A field of /proc/self/status in kB ("VmHWM", "VmRSS").
long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Starts a new peak-memory measurement (Linux resets VmHWM to the current size).
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray exerciseFile(int items)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Exercises>\n";
    for (int i = 1; i <= items; ++i) {
        text += "  <Exercise>\n    <Num>" + QByteArray::number(i) + "</Num>\n    <Name>title" +
                QByteArray::number(i) +
                ".gif</Name>\n"
                "    <Instructions>Sit tall, drop your shoulders and slowly turn your head to "
                "the left until you feel a gentle stretch. Hold for five seconds.</Instructions>\n"
                "    <Category>" +
                QByteArray::number(1 + i % 3) + "</Category>\n    <Image>exercise" +
                QByteArray::number(i) + ".gif</Image>\n  </Exercise>\n";
    }
    return text + "</Exercises>\n";
}

// Ten levels of ten references each: fully expanded, 10^9 times the innermost text.
QByteArray nestedEntityFile(qsizetype size)
{
    QByteArray dtd = "<?xml version=\"1.0\"?>\n<!DOCTYPE Content [\n";
    dtd += "<!ENTITY e0 \"" + QByteArray(std::max<qsizetype>(size - 1200, 10), 'x') + "\">\n";
    for (int level = 1; level < 10; ++level) {
        QByteArray refs;
        for (int i = 0; i < 10; ++i)
            refs += "&e" + QByteArray::number(level - 1) + ';';
        dtd += "<!ENTITY e" + QByteArray::number(level) + " \"" + refs + "\">\n";
    }
    return dtd + "]>\n<Content><Reminder><Num>1</Num><Name>n</Name><Message>&e9;</Message>"
                 "</Reminder></Content>\n";
}

// Processor time of this process in ms: unlike wall time, it does not grow when other
// programs share the machine.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A reminder file of `items` records; `words` names the language of their texts.
QByteArray reminderFile(int items, const QByteArray& words)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Reminders>\n";
    for (int i = 1; i <= items; ++i) {
        const QByteArray n = QByteArray::number(i);
        text +=
            "  <Reminder><Num>" + n + "</Num><Name>" + words + " " + n + "</Name><Message>" +
            words + " sentence " + n +
            ": sit back, let your shoulders drop and breathe out slowly.</Message></Reminder>\n";
    }
    return text + "</Reminders>\n";
}

// Reminders in chains of `depth` items, each inside the one before, as deep as the store reads.
QByteArray nestedReminderFile(int items, int depth)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Reminders>\n";
    for (int i = 1; i <= items; i += depth) {
        for (int d = 0; d < depth; ++d) {
            const QByteArray n = QByteArray::number(i + d);
            text += "<Reminder><Num>" + n + "</Num><Name>r" + n + "</Name>";
        }
        // The innermost holds a Message, which every item of the chain reads.
        text += "<Message>Sit back and breathe out slowly.</Message>";
        text += QByteArray("</Reminder>").repeated(depth) + "\n";
    }
    return text + "</Reminders>\n";
}

// The median processor time of `runs` calls of `load`, in ms.
template <typename Load> double medianCpuMs(int runs, Load load)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = cpuMs();
        load();
        times.push_back(cpuMs() - start);
    }
    return median(times);
}

// Loads the reminders with and without their translation, for `items` records.
struct TranslatedLoad {
    double englishMs;
    double translatedMs;
    double matchingMs() const { return translatedMs - englishMs; }
};

TranslatedLoad translatedLoad(const QString& base, MessageBoxService& messages, int items)
{
    const QString data = base + QStringLiteral("/data/");
    writeFile(data + QStringLiteral("reminder.xml"), reminderFile(items, "English"));
    writeFile(data + QStringLiteral("de/reminder.xml"), reminderFile(items, "Deutsch"));
    GetData english(base, messages);
    GetData german(base, messages);
    german.setLanguage(QStringLiteral("de"));
    if (german.LoadReminders()[items]->Message().left(7) != QLatin1String("Deutsch"))
        std::printf("  the translation was not laid over the records!\n");
    const int runs = 5;
    return {medianCpuMs(runs, [&] { english.LoadReminders(); }),
            medianCpuMs(runs, [&] { german.LoadReminders(); })};
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    const QString data = dir.path() + QStringLiteral("/data/");
    SilentMessages messages;
    GetData store(dir.path(), messages);

    constexpr int kItems = 30000;
    const QByteArray exercises = exerciseFile(kItems);
    if (!writeFile(data + QStringLiteral("exercise.xml"), exercises))
        return 1;

    // Peak memory of the first load, measured from a fresh peak.
    const long rssBefore = statusKb("VmRSS");
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    double cpu = cpuMs();
    long loaded = store.LoadExercises().UBound();
    const double firstMs = timer.nsecsElapsed() / 1e6;
    const double firstCpuMs = cpuMs() - cpu;
    const long peak = statusKb("VmHWM");
    std::vector<double> runs;
    std::vector<double> cpuRuns;
    for (int i = 0; i < 9; ++i) {
        timer.start();
        cpu = cpuMs();
        loaded = store.LoadExercises().UBound();
        runs.push_back(timer.nsecsElapsed() / 1e6);
        cpuRuns.push_back(cpuMs() - cpu);
    }
    std::printf("LoadExercises, %d items, %.1f MB file: %ld records\n", kItems,
                exercises.size() / 1048576.0, loaded);
    std::printf("  wall: first load %.1f ms; median of 9 more %.1f ms (min %.1f ms)\n", firstMs,
                median(runs), *std::min_element(runs.begin(), runs.end()));
    std::printf("  processor: first load %.1f ms; median of 9 more %.1f ms (min %.1f ms)\n",
                firstCpuMs, median(cpuRuns), *std::min_element(cpuRuns.begin(), cpuRuns.end()));
    std::printf("  peak memory %.1f MB above the %.1f MB before loading (VmHWM %.1f MB)\n",
                (peak - rssBefore) / 1024.0, rssBefore / 1024.0, peak / 1024.0);

    writeFile(data + QStringLiteral("options.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Options>\n"
              "  <Option>\n    <OptionName>TimeInterval</OptionName>\n"
              "    <OptionValue>30</OptionValue>\n  </Option>\n"
              "  <Option>\n    <OptionName>AutoDisplayInstructions</OptionName>\n"
              "    <OptionValue>False</OptionValue>\n  </Option>\n"
              "  <Option>\n    <OptionName>RandLocation</OptionName>\n"
              "    <OptionValue>False</OptionValue>\n  </Option>\n</Options>\n");
    timer.start();
    cpu = cpuMs();
    int found = 0;
    for (int i = 0; i < 1000; ++i)
        found += store.GetOption(QStringLiteral("RandLocation")) == QLatin1String("False");
    const double optionsMs = timer.nsecsElapsed() / 1e6;
    const double optionsCpuMs = cpuMs() - cpu;
    std::printf("GetOption x 1000: wall %.1f ms, processor %.1f ms (%.1f us per call; %d found)\n",
                optionsMs, optionsCpuMs, optionsCpuMs, found);

    const QByteArray entities = nestedEntityFile(300 * 1024);
    writeFile(data + QStringLiteral("reminder.xml"), entities);
    runs.clear();
    long reminders = 0;
    for (int i = 0; i < 10; ++i) {
        timer.start();
        reminders = store.LoadReminders().UBound();
        runs.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("Nested entities, %.0f KB file: %ld records (refused); median %.2f ms, max %.2f "
                "ms\n",
                entities.size() / 1024.0, reminders, median(runs),
                *std::max_element(runs.begin(), runs.end()));

    // Translated records: each English record finds its translation by its number. The cost of
    // laying the translation over the records (the load with it less the load without) grows
    // tenfold for ten times the records when the matching is linear, a hundredfold when it is
    // quadratic.
    QDir(dir.path()).mkpath(QStringLiteral("data/de"));
    constexpr int kTranslated = 3000;
    const TranslatedLoad small = translatedLoad(dir.path(), messages, kTranslated);
    const TranslatedLoad large = translatedLoad(dir.path(), messages, 10 * kTranslated);
    std::printf("Translated reminders, processor time, median of 5 (English alone; with the "
                "translation; the translation's part):\n");
    std::printf("  %6d records: %.1f ms; %.1f ms; %.1f ms\n", kTranslated, small.englishMs,
                small.translatedMs, small.matchingMs());
    std::printf("  %6d records: %.1f ms; %.1f ms; %.1f ms\n", 10 * kTranslated, large.englishMs,
                large.translatedMs, large.matchingMs());
    std::printf("  ten times the records: the translation's part x %.1f (linear 10, quadratic "
                "100)\n",
                large.matchingMs() / small.matchingMs());
    QFile::remove(data + QStringLiteral("de/reminder.xml"));

    // Items inside items: each item of a chain reads its values from the whole chain inside it.
    // One walk finds them all, so a nested file costs about what a flat one of that size does.
    constexpr int kNestedItems = 30000;
    constexpr int kDepth = 30;
    const QByteArray flat = reminderFile(kNestedItems, "English");
    const QByteArray nested = nestedReminderFile(kNestedItems, kDepth);
    writeFile(data + QStringLiteral("reminder.xml"), flat);
    long flatCount = 0;
    const double flatMs = medianCpuMs(5, [&] { flatCount = store.LoadReminders().UBound(); });
    writeFile(data + QStringLiteral("reminder.xml"), nested);
    long nestedCount = 0;
    const double nestedMs = medianCpuMs(5, [&] { nestedCount = store.LoadReminders().UBound(); });
    std::printf("Reminders, processor time, median of 5: %ld flat in %.1f KB, %.1f ms; %ld in "
                "chains %d deep in %.1f KB, %.1f ms (%.2f us and %.2f us per item)\n",
                flatCount, flat.size() / 1024.0, flatMs, nestedCount, kDepth,
                nested.size() / 1024.0, nestedMs, flatMs * 1e3 / flatCount,
                nestedMs * 1e3 / nestedCount);

    std::printf("Message boxes shown: %d\n", messages.shown);
    return 0;
}
