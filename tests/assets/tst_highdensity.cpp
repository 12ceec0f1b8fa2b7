// The pictures on a high-density screen: at device pixel ratio 2 the loader takes the "@2x"
// file, the picture keeps its logical size and the button shows the 2x file pixel for pixel;
// a missing 2x file falls back to the 1x one.

#include "ui/screens/PictureButton.h"
#include "ui/screens/ScreenPictures.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString installTree = QStringLiteral(VELK_INSTALL_TREE);

} // namespace

class TestHighDensity : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void loaderPicksTheVariant_data();
    void loaderPicksTheVariant();
    void buttonShowsTheDoubleAtItsLogicalSize();
};

void TestHighDensity::initTestCase()
{
    // main() asked for a scale factor of 2, as a person's desktop setting would.
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void TestHighDensity::loaderPicksTheVariant_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("pictureRatio");
    QTest::addColumn<QSize>("logicalSize");
    const QSize button(123, 27);
    // Between 1 and 2 and beyond 2 the 2x picture is resampled to the ratio.
    QTest::newRow("1x screen") << "next.gif" << 1.0 << 1.0 << button;
    QTest::newRow("1.25") << "next.gif" << 1.25 << 1.25 << button;
    QTest::newRow("1.5") << "next.gif" << 1.5 << 1.5 << button;
    QTest::newRow("2") << "next.gif" << 2.0 << 2.0 << button;
    QTest::newRow("3") << "next.gif" << 3.0 << 3.0 << button;
    QTest::newRow("note at 1.75") << "note.gif" << 1.75 << 1.75 << QSize(241, 21);
    QTest::newRow("background") << "exercise_background.gif" << 2.0 << 2.0 << QSize(526, 471);
    QTest::newRow("figure") << "exercise01.gif" << 2.0 << 2.0 << QSize(237, 358);
    QTest::newRow("screens' ratio") << "note.gif" << -1.0 << 2.0 << QSize(241, 21);
}

void TestHighDensity::loaderPicksTheVariant()
{
    QFETCH(QString, file);
    QFETCH(qreal, ratio);
    QFETCH(qreal, pictureRatio);
    QFETCH(QSize, logicalSize);
    const QPixmap picture =
        ratio < 0 ? LoadPicture(installTree, file) : LoadPicture(installTree, file, ratio);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.devicePixelRatio(), pictureRatio);
    QCOMPARE(picture.deviceIndependentSize().toSize(), logicalSize);
    QCOMPARE(picture.size(), QSize(qRound(logicalSize.width() * pictureRatio),
                                   qRound(logicalSize.height() * pictureRatio)));
}

void TestHighDensity::buttonShowsTheDoubleAtItsLogicalSize()
{
    QWidget window;
    auto* button = new PictureButton(&window);
    button->setPictures(installTree, QStringLiteral("next"), true);
    window.resize(200, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(button->size(), QSize(123, 27));

    // What the button paints at ratio 2 is the 2x file itself: drawn at that size, not blown up.
    const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = QImage(QDir(installTree).filePath(QStringLiteral("images/next@2x.gif")))
                             .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(246, 54));
    QCOMPARE(drawn.size(), shown.size());
    QVERIFY(shown == drawn);

    // A picture with no 2x file beside it is still shown, from its 1x file.
    QTemporaryDir base;
    QVERIFY(QDir(base.path()).mkpath(QStringLiteral("images")));
    QImage single(20, 10, QImage::Format_RGB32);
    single.fill(Qt::red);
    QVERIFY(single.save(QDir(base.path()).filePath(QStringLiteral("images/single.png"))));
    const QPixmap fallback = LoadPicture(base.path(), QStringLiteral("single.png"));
    QCOMPARE(fallback.devicePixelRatio(), 1.0);
    QCOMPARE(fallback.size(), QSize(20, 10));
    button->setPictureNames(base.path(), QStringLiteral("single.png"), QString(), QString());
    QCOMPARE(button->size(), QSize(20, 10));
}

int main(int argc, char* argv[])
{
    // The screen as a desktop at 200 % shows it; Qt reads this when the application starts.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHighDensity test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdensity.moc"
