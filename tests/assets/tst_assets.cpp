// The shipped content as the program meets it: the pictures the content files name exist in
// the built installation folder at the sizes the viewers lay out, the texts fit their boxes,
// the disclaimer keeps its line endings and velk-content finds nothing to complain about.

#include "Fakes.h"

#include "core/content/GetData.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every title picture must have exactly this size.
const QSize titleSize(526, 56);
// Content pictures must match this box's shape, 237/358 ≈ 0.662, and be at least its width.
const QSize pictureBox(237, 358);
// Word-wrapped instructions and step descriptions must fit in 241 by 273 pixels.
const QRect textBox(0, 0, 241, 273);
// The viewers letter their text in 12.75 points, which is 17 pixels at 96 dots per inch.
constexpr int viewerTextPixels = 17;
// The longest reminder allowed, counted in QString units (UTF-16 code units).
constexpr int balloonCharacters = 110;

} // namespace

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void contentPictureHasItsSize_data();
    void contentPictureHasItsSize();
    void viewerTextFitsItsBox_data();
    void viewerTextFitsItsBox();
    void postureSentencesFitTheBalloon();
    void disclaimerKeepsCrLf();
    void velkContentCheckIsClean();
    void figuresAreDrawnTheSameTwice();
    void everyPictureHasItsDoubleAtTwiceTheSize();
    void iconFilesHaveTheirDoubles();

private:
    // Collects what GetData shows while loading; initTestCase requires it to stay empty.
    RecordingMessageBox m_messages;
    // Filled once in initTestCase, which QtTest runs before any _data function builds its rows
    // from these lists.
    ExerciseList m_exercises;
    StepList m_steps;
    PostureList m_postures;
};

void TestAssets::initTestCase()
{
    // Loads the content exactly as the program would, from the built installation folder.
    GetData store(QStringLiteral(VELK_INSTALL_TREE), m_messages);
    m_exercises = store.LoadExercises();
    m_steps = store.LoadSetupSteps();
    m_postures = store.LoadReminders();
    QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.shown.join(", ")));
    // An empty list would leave the tables below without rows and pass them unseen.
    QVERIFY(m_exercises.UBound() > 0);
    QVERIFY(m_steps.UBound() > 0);
    QVERIFY(m_postures.UBound() > 0);
}

void TestAssets::contentPictureHasItsSize_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("title");
    // The lists are indexed from 1 through UBound inclusive.
    for (int i = 1; i <= m_exercises.UBound(); ++i) {
        const Exercise& exercise = *m_exercises[i];
        // Each exercise gives two rows, named by its ID: its title picture from Name() and its
        // picture from Image().
        QTest::addRow("exercise %d title", exercise.ID()) << exercise.Name() << true;
        QTest::addRow("exercise %d picture", exercise.ID()) << exercise.Image() << false;
    }
    for (int i = 1; i <= m_steps.UBound(); ++i) {
        // Steps carry no ID here, so their rows are named by index.
        QTest::addRow("step %d title", i) << m_steps[i]->Name() << true;
        QTest::addRow("step %d picture", i) << m_steps[i]->Image() << false;
    }
}

void TestAssets::contentPictureHasItsSize()
{
    QFETCH(QString, file);
    QFETCH(bool, title);
    const QString path = QDir(VELK_INSTALL_TREE).filePath(QStringLiteral("images/") + file);
    QImageReader reader(path);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(path + QStringLiteral(": ") + reader.errorString()));
    QCOMPARE(QImageReader::imageFormat(path), QByteArray("gif"));
    if (title) {
        QCOMPARE(image.size(), titleSize);
        // Titles are checked for their exact size only; the shape rule below is for pictures.
        return;
    }
    // The picture box scales what it is given: any picture of the box's shape and at least its
    // size looks right; another shape would be stretched.
    const double aspect = double(image.width()) / image.height();
    const double boxAspect = double(pictureBox.width()) / pictureBox.height();
    // Within 2% of the box's ratio. For example, a 237-pixel-wide picture may be about 351 to 365
    // pixels high.
    QVERIFY2(qAbs(aspect - boxAspect) < 0.02 * boxAspect, qPrintable(file));
    // At least the box's width, so a picture is never enlarged to fill it.
    QVERIFY2(image.width() >= pictureBox.width(), qPrintable(file));
}

void TestAssets::viewerTextFitsItsBox_data()
{
    QTest::addColumn<QString>("text");
    for (int i = 1; i <= m_exercises.UBound(); ++i)
        QTest::addRow("exercise %d", m_exercises[i]->ID()) << m_exercises[i]->Instructions();
    for (int i = 1; i <= m_steps.UBound(); ++i)
        QTest::addRow("step %d", i) << m_steps[i]->Description();
}

void TestAssets::viewerTextFitsItsBox()
{
    QFETCH(QString, text);
    const QDir fonts(QDir(VELK_INSTALL_TREE).filePath(QStringLiteral("fonts")));
    QString family;
    // Registers every *-Regular.ttf in the fonts folder. The family of the last one that loads is
    // used.
    for (const QString& file : fonts.entryList({QStringLiteral("*-Regular.ttf")})) {
        const int id = QFontDatabase::addApplicationFont(fonts.filePath(file));
        if (id >= 0)
            family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    QVERIFY2(!family.isEmpty(), "no house font in the installation folder's fonts/");
    QFont font(family);
    font.setPixelSize(viewerTextPixels);
    // Wraps the text at the box's 241-pixel width and returns the height it needs; only that
    // height is compared.
    const QRect used = QFontMetrics(font).boundingRect(textBox, Qt::TextWordWrap, text);
    // An empty text would always fit, so it fails on its own.
    QVERIFY2(!text.trimmed().isEmpty(), "empty text");
    QVERIFY2(used.height() <= textBox.height(),
             qPrintable(
                 QStringLiteral("needs %1 of %2 pixels").arg(used.height()).arg(textBox.height())));
}

void TestAssets::postureSentencesFitTheBalloon()
{
    for (int i = 1; i <= m_postures.UBound(); ++i) {
        const QString& message = m_postures[i]->Message();
        // Each reminder must be non-blank and at most 110 characters. A failure names the
        // reminder's index and text.
        QVERIFY2(!message.trimmed().isEmpty() && message.size() <= balloonCharacters,
                 qPrintable(QStringLiteral("reminder %1: \"%2\"").arg(i).arg(message)));
    }
}

void TestAssets::disclaimerKeepsCrLf()
{
    QFile file(QDir(VELK_INSTALL_TREE).filePath(QStringLiteral("data/disclaimer.dat")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.trimmed().isEmpty());
    // Every LF must follow a CR. An LF as the very first byte fails because nothing precedes it; a
    // lone CR is not checked.
    for (qsizetype at = bytes.indexOf('\n'); at >= 0; at = bytes.indexOf('\n', at + 1))
        QVERIFY2(at > 0 && bytes[at - 1] == '\r', qPrintable(QStringLiteral("byte %1").arg(at)));
}

void TestAssets::velkContentCheckIsClean()
{
#ifndef VELK_CONTENT_TOOL
    // Without the tool's path in VELK_CONTENT_TOOL, the test is skipped rather than failed.
    QSKIP("velk-content is not built here");
#else
    QProcess check;
    check.start(QStringLiteral(VELK_CONTENT_TOOL),
                {QStringLiteral("check"), QStringLiteral(VELK_INSTALL_TREE)});
    // The check has 30 seconds to finish.
    QVERIFY(check.waitForFinished(30000));
    const QString report =
        QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
    // Any output on either stream fails, even with a zero exit code.
    QVERIFY2(report.trimmed().isEmpty(), qPrintable(report));
    QCOMPARE(check.exitStatus(), QProcess::NormalExit);
    QCOMPARE(check.exitCode(), 0);
#endif
}

void TestAssets::figuresAreDrawnTheSameTwice()
{
    // Same sources, same bytes: a picture that changes from build to build hides real changes.
    QTemporaryDir first;
    QTemporaryDir second;
    for (const QTemporaryDir* dir : {&first, &second}) {
        QProcess draw;
        // Run with VELK_FIGURES_TITLES and the output folder as its arguments.
        draw.start(QStringLiteral(VELK_FIGURES_TOOL),
                   {QStringLiteral(VELK_FIGURES_TITLES), dir->path()});
        // Each run has one minute.
        QVERIFY(draw.waitForFinished(60000));
        QVERIFY2(draw.exitCode() == 0, draw.readAllStandardError().constData());
    }
    const QStringList files = QDir(first.path()).entryList(QDir::Files, QDir::Name);
    // An empty output would let the byte comparison pass with nothing checked.
    QVERIFY(!files.isEmpty());
    QCOMPARE(QDir(second.path()).entryList(QDir::Files, QDir::Name), files);
    for (const QString& file : files) {
        QFile a(QDir(first.path()).filePath(file));
        QFile b(QDir(second.path()).filePath(file));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // The files must match byte for byte, not just in size.
        QVERIFY2(a.readAll() == b.readAll(), qPrintable(file + QStringLiteral(" differs")));
    }
}

namespace {

QString doubleName(const QString& file)
{
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return file.left(dot) + QStringLiteral("@2x") + file.mid(dot);
}

// A picture only blown up from its 1x pixels is made of 2 x 2 blocks of one colour.
bool madeOfDoubledPixels(const QImage& image)
{
    // Steps over 2 by 2 blocks from the top left, ignoring an odd last row or column. Returns true
    // only when every block is a single colour.
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                image.pixel(x + 1, y + 1) != p)
                return false;
        }
    return true;
}

} // namespace

void TestAssets::everyPictureHasItsDoubleAtTwiceTheSize()
{
    // Every picture of the installation, window pictures and content pictures alike, comes
    // with its variant for high-density screens, drawn afresh at twice the size.
    const QDir images(QDir(VELK_INSTALL_TREE).filePath(QStringLiteral("images")));
    const QStringList files =
        images.entryList({QStringLiteral("*.gif"), QStringLiteral("*.png")}, QDir::Files);
    int checked = 0;
    for (const QString& file : files) {
        // An @2x file is only checked for its 1x partner. Every other file is treated as a 1x
        // picture and checked in full below.
        if (file.contains(QStringLiteral("@2x"))) {
            const QString plain = QString(file).remove(QStringLiteral("@2x"));
            QVERIFY2(images.exists(plain), qPrintable(file + QStringLiteral(" has no 1x file")));
            continue;
        }
        const QImage single(images.filePath(file));
        const QImage twice(images.filePath(doubleName(file)));
        QVERIFY2(!single.isNull(), qPrintable(file));
        QVERIFY2(!twice.isNull(), qPrintable(doubleName(file) + QStringLiteral(" is missing")));
        // The 2x picture must be exactly twice the size in both directions.
        QVERIFY2(twice.size() == single.size() * 2, qPrintable(QStringLiteral("%1 is %2 x %3")
                                                                   .arg(doubleName(file))
                                                                   .arg(twice.width())
                                                                   .arg(twice.height())));
        // A single differing pixel in any block is enough to pass.
        QVERIFY2(!madeOfDoubledPixels(twice.convertToFormat(QImage::Format_ARGB32)),
                 qPrintable(doubleName(file) + QStringLiteral(" is the 1x picture blown up")));
        // A .gif double must hold GIF content too.
        if (file.endsWith(QStringLiteral(".gif")))
            QCOMPARE(QImageReader::imageFormat(images.filePath(doubleName(file))),
                     QByteArray("gif"));
        ++checked;
    }
    // The exercises, the setup steps, the buttons and the window pictures: far more than a few.
    QVERIFY2(checked >= 2 * (m_exercises.UBound() + m_steps.UBound()),
             qPrintable(QStringLiteral("%1 pictures").arg(checked)));
}

void TestAssets::iconFilesHaveTheirDoubles()
{
    // An icon file holds sides up to 256, so the 2x file doubles every size up to 128.
    const QDir images(QDir(VELK_INSTALL_TREE).filePath(QStringLiteral("images")));
    for (const QString& file : {QStringLiteral("velk.ico"), QStringLiteral("velk_disabled.ico")}) {
        QList<int> expected;
        QImageReader single(images.filePath(file));
        for (int i = 0; i < single.imageCount(); ++i) {
            single.jumpToImage(i);
            const int side = single.read().width();
            // A 16-pixel image expects 32 in the 2x file. 256 would need 512, beyond what an icon
            // file holds, so it is left out.
            if (2 * side <= 256)
                expected << 2 * side;
        }
        // An icon file with no sizes at most 128 would leave nothing to compare.
        QVERIFY2(!expected.isEmpty(), qPrintable(file));
        QList<int> sides;
        QImageReader twice(images.filePath(doubleName(file)));
        for (int i = 0; i < twice.imageCount(); ++i) {
            twice.jumpToImage(i);
            sides << twice.read().width();
        }
        // Both lists are sorted, so the order in the files does not matter, but each size must
        // appear exactly as often as expected.
        std::sort(expected.begin(), expected.end());
        std::sort(sides.begin(), sides.end());
        QCOMPARE(sides, expected);
    }
}

// QFontDatabase and QFontMetrics need a GUI application, which QTEST_MAIN provides.
QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
