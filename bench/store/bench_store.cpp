// Prints the time and memory the content store takes on a large exercise file, on repeated
// option reads and on a file of nested entities. Not a test: it prints figures.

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
    std::printf("Message boxes shown: %d\n", messages.shown);
    return 0;
}
