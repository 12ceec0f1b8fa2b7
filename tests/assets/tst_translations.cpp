// The shipped translations as a person meets them: every record and every picture with words
// exists in each language, nothing is left in English, and every text fits its box in the
// viewers' real font, at the scale the test runs at (1, and 2 for tst_translations_2x).

#include "Fakes.h"

#include "core/content/GetData.h"
#include "ui/screens/ViewerFonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QtTest>

#include <limits>

namespace {

// Each language code here is loaded once in initTestCase and yields its own rows in every data
// function below, so adding a code extends all five tests at once.
const QStringList languages{QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es")};
// Records, fonts, pictures and the translated side files are all read relative to this folder,
// which comes from the VELK_INSTALL_TREE string macro.
const QDir installation(QStringLiteral(VELK_INSTALL_TREE));
// The viewers letter their texts in 12.75 points and step down to fit; a translation may need
// a little less room than English gets, never a size hard to read.
constexpr double viewerTextPoints = 12.75;
// viewerTextFits fails a text that setFittedText had to shrink below this size, even if it then
// fits the box: a text that only fits at 11 points is rejected.
constexpr double smallestTranslatedPoints = 11.5;
// The label is placed with this whole rectangle, but the fit check uses only its size: the
// 241-pixel width the text wraps at and the 273-pixel height it may fill.
const QRect viewerTextBox(16, 88, 241, 273);
// Posture messages are not laid out at all; only their length in characters is held to this cap,
// so 110 characters pass and 111 fail.
constexpr int balloonCharacters = 110;

// The three record lists the tests compare, each read at indices 1 to UBound() by the loops below.
struct Content {
    ExerciseList exercises;
    PostureList postures;
    StepList steps;
};

// Builds a fresh GetData over the installation for one language and loads all three lists from it;
// initTestCase passes an empty language to get the English baseline. Any message the store raises
// goes to a local RecordingMessageBox that nothing inspects.
Content load(const QString& language)
{
    RecordingMessageBox messages;
    GetData store(installation.path(), messages);
    store.setLanguage(language);
    // The postures list is filled by LoadReminders, so the posture sentences are whatever the
    // store loads as reminders.
    return {store.LoadExercises(), store.LoadReminders(), store.LoadSetupSteps()};
}

// Words that are the same in English and the language, so not a word left untranslated.
bool sameInBoth(const QString& language, const QString& key)
{
    // Entries are keyed "language:key", so each exemption holds for one language only: "ok" may
    // match English in German and French but must differ in Spanish.
    static const QSet<QString> same{"de:ok", "fr:ok", "de:version", "fr:version",
                                    "fr:menu-options"};
    // pictureWordsAreTranslated skips its must-differ check for these pairs, and
    // picturesWithWordsExistInEachLanguage_data consults only the "ok" key, so only the ok
    // pictures may equal English.
    return same.contains(language + u':' + key);
}

// Parses a word list of "key<TAB>words" lines, trimming the words; lines starting with '#' are
// skipped and a repeated key keeps its last value. An unreadable file yields an empty hash, which
// the English caller rejects and which makes every translated row arrive empty and fail.
QHash<QString, QString> readWords(const QString& path)
{
    QHash<QString, QString> words;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return words;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Requiring tab > 0 also drops a line that starts with a tab, whose key would be empty.
        const qsizetype tab = line.indexOf(u'\t');
        if (!line.startsWith(u'#') && tab > 0)
            words.insert(line.left(tab), line.mid(tab + 1).trimmed());
    }
    return words;
}

} // namespace

// Data-driven checks over the shipped translations; initTestCase fills the English and
// per-language content that every _data function reads, and QtTest runs it before any of them.
class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyRecordIsTranslated_data();
    void everyRecordIsTranslated();
    void viewerTextFits_data();
    void viewerTextFits();
    void pictureWordsAreTranslated_data();
    void pictureWordsAreTranslated();
    void picturesWithWordsExistInEachLanguage_data();
    void picturesWithWordsExistInEachLanguage();
    void filesBesideThePicturesAndData_data();
    void filesBesideThePicturesAndData();

private:
    // Content per language code, filled once in initTestCase and only read afterwards.
    QHash<QString, Content> m_content;
    // The content loaded with an empty language: the baseline each translated record is compared
    // with, and the source of the row counts and title-picture names.
    Content m_english;
};

void TestTranslations::initTestCase()
{
    // Registers every .ttf from the installation's fonts folder so the fit check measures with the
    // viewers' own font rather than a system substitute.
    const QDir fonts(installation.filePath(QStringLiteral("fonts")));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}))
        QVERIFY(QFontDatabase::addApplicationFont(fonts.filePath(file)) >= 0);
    // Without the registered family, every later measurement would use some other font, so the
    // whole run stops here.
    QVERIFY2(QFontDatabase::hasFamily(QStringLiteral("Open Sans")), "no house font installed");
    m_english = load(QString());
    // At least one exercise and one step must load, so an empty English store cannot quietly
    // produce empty data tables.
    QVERIFY(m_english.exercises.UBound() > 0 && m_english.steps.UBound() > 0);
    for (const QString& language : languages)
        m_content.insert(language, load(language));
}

void TestTranslations::everyRecordIsTranslated_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("translated");
    for (const QString& language : languages) {
        // QHash::operator[] would insert an empty Content for a missing key; initTestCase has
        // added every listed language, so here it only reads.
        const Content& c = m_content[language];
        const QByteArray l = language.toUtf8();
        // The translated list is read at the English indices, so each language must hold at least
        // as many records as English does.
        for (int i = 1; i <= m_english.exercises.UBound(); ++i)
            QTest::addRow("%s exercise %d", l.data(), i)
                << m_english.exercises[i]->Instructions() << c.exercises[i]->Instructions();
        // A posture sentence's name is never shown; its message is what Merlin says.
        for (int i = 1; i <= m_english.postures.UBound(); ++i)
            QTest::addRow("%s posture %d", l.data(), i)
                << m_english.postures[i]->Message() << c.postures[i]->Message();
        // Steps are compared by Description(); their Name() serves as a picture file name in
        // picturesWithWordsExistInEachLanguage_data.
        for (int i = 1; i <= m_english.steps.UBound(); ++i)
            QTest::addRow("%s step %d", l.data(), i)
                << m_english.steps[i]->Description() << c.steps[i]->Description();
    }
}

void TestTranslations::everyRecordIsTranslated()
{
    QFETCH(QString, english);
    QFETCH(QString, translated);
    // A record the translation lacks shows its English words: on a translated screen, a fault.
    QVERIFY2(translated != english, qPrintable(english));
    // A translation of only whitespace fails too, since trimming leaves nothing.
    QVERIFY(!translated.trimmed().isEmpty());
}

// Exercise instructions and step descriptions are tagged 0 and laid out in the viewer box; posture
// messages are tagged 1 and only counted.
void TestTranslations::viewerTextFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("balloon"); // 1: a posture sentence, which Merlin's balloon holds
    for (const QString& language : languages) {
        const Content& c = m_content[language];
        const QByteArray l = language.toUtf8();
        for (int i = 1; i <= c.exercises.UBound(); ++i)
            QTest::addRow("%s exercise %d", l.data(), i) << c.exercises[i]->Instructions() << 0;
        for (int i = 1; i <= c.steps.UBound(); ++i)
            QTest::addRow("%s step %d", l.data(), i) << c.steps[i]->Description() << 0;
        for (int i = 1; i <= c.postures.UBound(); ++i)
            QTest::addRow("%s posture %d", l.data(), i) << c.postures[i]->Message() << 1;
    }
}

void TestTranslations::viewerTextFits()
{
    QFETCH(QString, text);
    QFETCH(int, balloon);
    // A balloon row is done after the character cap; the font and box checks below are for the
    // viewer text only.
    if (balloon) {
        QVERIFY2(text.size() <= balloonCharacters, qPrintable(text));
        return;
    }
    // The viewer's own label and fitting, as the window lays them out.
    QLabel label;
    // The geometry is set before fitting so setFittedText works with the viewer's real width.
    label.setGeometry(viewerTextBox);
    label.setFont(viewerFont(viewerTextPoints, false));
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // setFittedText may lower the label's font from 12.75 points; the font it leaves on the label
    // is what the checks below read.
    setFittedText(&label, text, viewerTextPoints);
    const QFont font = label.font();
    // QFontInfo reports the family actually resolved, so a silent fallback to another font fails
    // here even though Open Sans was requested.
    QVERIFY2(QFontInfo(font).family() == QStringLiteral("Open Sans"), qPrintable(font.family()));
    QVERIFY2(font.pointSizeF() >= smallestTranslatedPoints,
             qPrintable(QStringLiteral("lettered in %1 points").arg(font.pointSizeF())));
    // The text is measured wrapped at the box's 241-pixel width with a near-unbounded height, half
    // of int's maximum so the rectangle cannot overflow, so the result says how tall the wrapped
    // text really runs.
    const QRect needed = QFontMetrics(font).boundingRect(
        QRect(0, 0, viewerTextBox.width(), std::numeric_limits<int>::max() / 2),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    // Width is checked as well because a single word wider than the box cannot wrap and runs past
    // its edge.
    QVERIFY2(needed.height() <= viewerTextBox.height() && needed.width() <= viewerTextBox.width(),
             qPrintable(QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height())));
}

// One row per English key and language; a key absent from a translation's words.txt arrives as an
// empty string, because QHash::value returns a default QString.
void TestTranslations::pictureWordsAreTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("translated");
    // The word lists come from the source art tree given by VELK_SOURCE_ART, not from the
    // installation.
    const QDir pictures(QStringLiteral(VELK_SOURCE_ART "/pictures"));
    const auto english = readWords(pictures.filePath(QStringLiteral("words.txt")));
    QVERIFY(!english.isEmpty());
    for (const QString& language : languages) {
        const auto words = readWords(pictures.filePath(language + QStringLiteral("/words.txt")));
        for (auto it = english.begin(); it != english.end(); ++it)
            QTest::addRow("%s %s", qPrintable(language), qPrintable(it.key()))
                << language << it.key() << it.value() << words.value(it.key());
    }
}

void TestTranslations::pictureWordsAreTranslated()
{
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(QString, english);
    QFETCH(QString, translated);
    // The emptiness check holds even for the sameInBoth pairs: they may equal English, but they
    // must still be present.
    QVERIFY2(!translated.isEmpty(), "no translation: the picture shows the English words");
    if (!sameInBoth(language, key))
        QVERIFY2(translated != english, qPrintable(english));
}

// Every picture gives two rows per language, its 1x file and its @2x file, so both densities must
// be drawn again for each language.
void TestTranslations::picturesWithWordsExistInEachLanguage_data()
{
    QTest::addColumn<QString>("english");    // below images/
    QTest::addColumn<QString>("translated"); // below images/
    QTest::addColumn<bool>("sameWords");     // the language writes them as English does
    // Every picture with words: the window pictures and the title pictures of the content.
    QStringList withWords{"about_background.gif",
                          "close.gif",
                          "close_over.gif",
                          "exercise_background.gif",
                          "intro_finish.gif",
                          "intro_next.gif",
                          "intro_previous.gif",
                          "intro_previous_grey.gif",
                          "next.gif",
                          "next_grey.gif",
                          "note.gif",
                          "note_over.gif",
                          "ok.gif",
                          "previous.gif",
                          "setup_background.gif",
                          "splash.gif",
                          "ws_close.gif",
                          "ws_next.gif",
                          "ws_note.gif",
                          "ws_previous.gif"};
    // Adds intro_page1.gif to intro_page6.gif.
    for (int page = 1; page <= 6; ++page)
        withWords << QStringLiteral("intro_page%1.gif").arg(page);
    // An exercise's Name() and a step's Name() are used as picture file names below images/, with
    // and without the @2x suffix.
    for (int i = 1; i <= m_english.exercises.UBound(); ++i)
        withWords << m_english.exercises[i]->Name();
    for (int i = 1; i <= m_english.steps.UBound(); ++i)
        withWords << m_english.steps[i]->Name();
    for (const QString& language : languages) {
        for (const QString& file : withWords) {
            const QString twice =
                QString(file).replace(QStringLiteral(".gif"), QStringLiteral("@2x.gif"));
            // Only ok pictures in a language whose sameInBoth entry lists "ok" may match the
            // English picture; with the current list that is German and French.
            const bool same = file.startsWith(QStringLiteral("ok")) && sameInBoth(language, "ok");
            QTest::addRow("%s %s", qPrintable(language), qPrintable(file))
                << file << language + u'/' + file << same;
            QTest::addRow("%s %s", qPrintable(language), qPrintable(twice))
                << twice << language + u'/' + twice << same;
        }
    }
}

void TestTranslations::picturesWithWordsExistInEachLanguage()
{
    QFETCH(QString, english);
    QFETCH(QString, translated);
    QFETCH(bool, sameWords);
    const QDir images(installation.filePath(QStringLiteral("images")));
    // A QImageReader is used rather than the QImage constructor so a failed read can report why in
    // the message.
    QImageReader reader(images.filePath(translated));
    const QImage picture = reader.read();
    QVERIFY2(!picture.isNull(),
             qPrintable(translated + QStringLiteral(": ") + reader.errorString()));
    const QImage original(images.filePath(english));
    // A translated picture must keep the English pixel size, so whatever lays it out needs no
    // other size.
    QCOMPARE(picture.size(), original.size());
    // The same picture as the English one would mean its words were not drawn again.
    if (!sameWords)
        QVERIFY2(picture.convertToFormat(QImage::Format_RGB32) !=
                     original.convertToFormat(QImage::Format_RGB32),
                 qPrintable(translated + QStringLiteral(" is the English picture")));
}

// The translated path puts the language folder before the last path part: "images/intro.txt"
// becomes "images/de/intro.txt". "User Manual.pdf" has no slash, so lastIndexOf gives -1, left(0)
// is empty and mid(0) is the whole name, giving "de/User Manual.pdf".
void TestTranslations::filesBesideThePicturesAndData_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("english");
    for (const QString& language : languages) {
        for (const QString& file :
             {QStringLiteral("data/disclaimer.dat"), QStringLiteral("images/intro.txt"),
              QStringLiteral("images/titles.txt"), QStringLiteral("User Manual.pdf")}) {
            const qsizetype slash = file.lastIndexOf(u'/');
            QTest::addRow("%s %s", qPrintable(language), qPrintable(file))
                << file.left(slash + 1) + language + u'/' + file.mid(slash + 1) << file;
        }
    }
}

void TestTranslations::filesBesideThePicturesAndData()
{
    QFETCH(QString, file);
    QFETCH(QString, english);
    QFile translated(installation.filePath(file));
    QFile original(installation.filePath(english));
    QVERIFY2(translated.open(QIODevice::ReadOnly), qPrintable(file));
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = translated.readAll();
    // A file of only whitespace counts as empty and fails.
    QVERIFY(!bytes.trimmed().isEmpty());
    // The translated bytes must differ from the English file, so a copied English file fails.
    QVERIFY2(bytes != original.readAll(), qPrintable(file + QStringLiteral(" is the English one")));
    if (file.endsWith(QStringLiteral(".dat"))) {
        // Like the English disclaimer: lines end with CR LF.
        for (qsizetype at = bytes.indexOf('\n'); at >= 0; at = bytes.indexOf('\n', at + 1))
            QVERIFY2(at > 0 && bytes[at - 1] == '\r',
                     qPrintable(QStringLiteral("byte %1").arg(at)));
    }
}

int main(int argc, char* argv[])
{
    // A QApplication is needed because the fit check builds a QLabel and measures with application
    // fonts.
    QApplication app(argc, argv);
    TestTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
