/*
 * Tests the picture writers and the built art. writeGif must round-trip a few colours exactly.
 * quantise must cut many colours to at most 256 the same way on every run. Alpha is either kept as
 * transparency or laid over a matte, and writeIco must store every size in order. Other slots run
 * the generator named by VELK_ART_EXE twice and compare the bytes. The remaining slots read the
 * pictures under VELK_INSTALL_TREE for their size and format, and the icons for their sizes and
 * colourfulness.
 */
#include "GifWriter.h"
#include "IcoWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace velk::art;

class TestArt : public QObject {
    Q_OBJECT

private slots:
    void gifKeepsFewColoursExactly();
    void gifCutsManyColoursDeterministically();
    void gifKeepsTransparency();
    void icoHoldsEverySize();
    void generatorGivesSameBytesTwice();
    void builtPictureHasItsSize_data();
    void builtPictureHasItsSize();
    void iconsHaveAllSizesAndDisabledIsGrey();
};

namespace {

// Converts to ARGB32 so a read-back GIF compares pixel for pixel with an ARGB32 source. An
// unreadable file gives a null image.
QImage readBack(const QString& path)
{
    QImage image(path);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A picture with smooth edges, as the generators draw: many blends between a few flat colours.
QImage softPicture()
{
    QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xf6, 0xf3, 0xec));
    QPainter p(&image);
    // The gradient across the antialiased ellipse gives far more distinct colours than a GIF
    // palette holds, which forces quantise to cut.
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 120, 80);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(0.5, Qt::green);
    gradient.setColorAt(1, Qt::blue);
    p.setBrush(gradient);
    p.drawEllipse(QRectF(5, 5, 110, 70));
    return image;
}

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    // An unreadable file hashes as an empty array.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

float maxSaturation(const QImage& image)
{
    float most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only mostly opaque pixels count, so the colour of clear pixels cannot raise the
            // result.
            if (c.alpha() > 128)
                most = std::max(most, c.hsvSaturationF());
        }
    return most;
}

} // namespace

void TestArt::gifKeepsFewColoursExactly()
{
    QImage image(7, 5, QImage::Format_ARGB32);
    // Three colours laid out diagonally, well under a palette's 256, so the round trip must be
    // exact.
    const QRgb colours[] = {qRgb(0x1f, 0x8a, 0x7a), qRgb(0xf6, 0xf3, 0xec), qRgb(1, 2, 3)};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            image.setPixel(x, y, colours[(x + y) % 3]);
    QTemporaryDir dir;
    const QString path = dir.filePath("few.gif");
    writeGif(image, path);
    QCOMPARE(readBack(path), image);
}

void TestArt::gifCutsManyColoursDeterministically()
{
    const QImage image = softPicture();
    const IndexedImage first = quantise(image);
    QVERIFY(first.palette.size() <= 256);
    QVERIFY(first.palette.size() > 64); // the cut keeps a useful number of colours
    // A second and third run over the same image must give identical indices and palette.
    QCOMPARE(quantise(image).pixels, first.pixels);
    QCOMPARE(quantise(image).palette, first.palette);

    // The flat background survives untouched; no pixel strays far from its source.
    QTemporaryDir dir;
    writeGif(image, dir.filePath("many.gif"));
    const QImage back = readBack(dir.filePath("many.gif"));
    // Pixel (0,0) lies outside the ellipse, on the flat background fill.
    QCOMPARE(back.pixel(0, 0), qRgb(0xf6, 0xf3, 0xec));
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const QRgb a = source.pixel(x, y);
            const QRgb b = back.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    // 32 is the largest difference allowed in any channel at any pixel.
    QVERIFY2(worst <= 32, qPrintable(QString("largest channel error %1").arg(worst)));
}

void TestArt::gifKeepsTransparency()
{
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(255, 0, 0, 255));
    image.setPixel(2, 0, qRgba(0, 0, 255, 40));  // mostly clear: dropped
    image.setPixel(3, 0, qRgba(0, 0, 255, 200)); // mostly solid: laid over the matte
    QTemporaryDir dir;
    // Qt::white is the matte and true turns transparency on. Blue at alpha 200 over white keeps
    // blue at 255 and gains red of about 255·55/255 = 55.
    writeGif(image, dir.filePath("clear.gif"), Qt::white, true);
    const QImage back = readBack(dir.filePath("clear.gif"));
    QCOMPARE(qAlpha(back.pixel(0, 0)), 0);
    QCOMPARE(back.pixel(1, 0), qRgb(255, 0, 0));
    QCOMPARE(qAlpha(back.pixel(2, 0)), 0);
    QCOMPARE(qAlpha(back.pixel(3, 0)), 255);
    QVERIFY(qRed(back.pixel(3, 0)) > 0 && qBlue(back.pixel(3, 0)) == 255);

    // Without the flag nothing is transparent.
    writeGif(image, dir.filePath("solid.gif"));
    // Without the flag even the fully clear pixel comes back opaque.
    QCOMPARE(qAlpha(readBack(dir.filePath("solid.gif")).pixel(0, 0)), 255);
}

void TestArt::icoHoldsEverySize()
{
    std::vector<QImage> sizes;
    for (int side : {16, 24, 48, 256}) {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // A single opaque pixel at the top right; every other pixel stays clear.
        image.setPixel(side - 1, 0, qRgba(10, 20, 30, 255));
        sizes.push_back(image);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ico");
    writeIco(sizes, path);
    QImageReader reader(path);
    // One image per size, read back below in the order they were written.
    QCOMPARE(reader.imageCount(), 4);
    for (const QImage& expected : sizes) {
        const QImage got = reader.read().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(got.size(), expected.size());
        // Bitmap rows are stored bottom-up: a corner pixel shows the order is right.
        QCOMPARE(got.pixel(got.width() - 1, 0), qRgba(10, 20, 30, 255));
        QCOMPARE(qAlpha(got.pixel(0, got.height() - 1)), 0);
        reader.jumpToNextImage();
    }
    // A non-square image, 16 by 8, must be refused with std::runtime_error.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, writeIco({QImage(16, 8, QImage::Format_ARGB32)},
                                                          dir.filePath("bad.ico")));
}

void TestArt::generatorGivesSameBytesTwice()
{
    QTemporaryDir first;
    QTemporaryDir second;
    // Two runs into two fresh folders. A non-zero exit fails with the tool's standard error as the
    // message.
    for (const QTemporaryDir* dir : {&first, &second}) {
        QProcess run;
        run.start(VELK_ART_EXE, {"images", VELK_ART_SOURCES, dir->path()});
        // Each run has two minutes to finish.
        QVERIFY(run.waitForFinished(120000));
        QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
    }
    const QStringList files = QDir(first.path()).entryList(QDir::Files, QDir::Name);
    // Both runs must produce the same file names, compared sorted by name.
    QCOMPARE(QDir(second.path()).entryList(QDir::Files, QDir::Name), files);
    // An empty output would make the byte comparison below pass with nothing checked.
    QVERIFY(!files.isEmpty());
    for (const QString& file : files)
        QVERIFY2(fileHash(first.filePath(file)) == fileHash(second.filePath(file)),
                 qPrintable(file + " differs between two runs"));
}

void TestArt::builtPictureHasItsSize_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    // Window pictures, buttons and notes each share one size; the loops below give each name its
    // own row.
    const QSize window(526, 471);
    const QSize button(123, 27);
    const QSize note(241, 21);
    QTest::newRow("splash") << "splash.gif" << QSize(391, 191);
    QTest::newRow("about") << "about_background.gif" << QSize(388, 463);
    for (const char* name :
         {"exercise_background", "setup_background", "intro_page1", "intro_page2", "intro_page3",
          "intro_page4", "intro_page5", "intro_page6"})
        QTest::newRow(name) << QString(name) + ".gif" << window;
    for (const char* name : {"previous",
                             "previous_over",
                             "previous_grey",
                             "next",
                             "next_over",
                             "next_grey",
                             "close",
                             "close_over",
                             "ws_previous",
                             "ws_previous_over",
                             "ws_previous_grey",
                             "ws_next",
                             "ws_next_over",
                             "ws_next_grey",
                             "ws_close",
                             "ws_close_over",
                             "intro_previous",
                             "intro_previous_over",
                             "intro_previous_grey",
                             "intro_next",
                             "intro_next_over",
                             "intro_finish",
                             "intro_finish_over",
                             "ok",
                             "ok_over"})
        QTest::newRow(name) << QString(name) + ".gif" << button;
    for (const char* name : {"note", "note_over", "ws_note"})
        QTest::newRow(name) << QString(name) + ".gif" << note;
    // The PNG icons are square, named velk-<side>.png.
    for (int side : {16, 32, 48, 256})
        QTest::newRow(qPrintable(QString("png %1").arg(side)))
            << QString("velk-%1.png").arg(side) << QSize(side, side);
}

void TestArt::builtPictureHasItsSize()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    const QString path = QDir(VELK_INSTALL_TREE).filePath("images/" + file);
    QImageReader reader(path);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(path + ": " + reader.errorString()));
    QCOMPARE(image.size(), size);
    // For a .gif name the reader must also detect GIF content, not just any readable image.
    if (file.endsWith(".gif"))
        QCOMPARE(QImageReader::imageFormat(path), QByteArray("gif"));
}

void TestArt::iconsHaveAllSizesAndDisabledIsGrey()
{
    for (const char* name : {"velk.ico", "velk_disabled.ico"}) {
        QImageReader reader(QDir(VELK_INSTALL_TREE).filePath(QString("images/") + name));
        QList<int> sides;
        for (int i = 0; i < reader.imageCount(); ++i) {
            reader.jumpToImage(i);
            const QImage image = reader.read();
            QCOMPARE(image.width(), image.height());
            sides << image.width();
            const float saturation = maxSaturation(image);
            // The normal icon needs some opaque pixel with saturation above 0.5. The disabled one
            // must stay below 0.05 everywhere, that is, grey.
            if (QByteArray(name) == "velk.ico")
                QVERIFY2(saturation > 0.5, name);
            else
                QVERIFY2(saturation < 0.05, name);
        }
        // Sorted first, so only the set of sizes matters, not their order in the file.
        std::sort(sides.begin(), sides.end());
        QCOMPARE(sides, QList<int>({16, 24, 32, 48, 256}));
    }
}

// QTEST_MAIN gives the tests a GUI application object.
QTEST_MAIN(TestArt)
#include "tst_art.moc"
