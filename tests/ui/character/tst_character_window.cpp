#include "character/CharacterFile.h"
#include "ui/character/BalloonWindow.h"
#include "ui/character/CharacterRenderer.h"
#include "ui/character/CharacterWindow.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <cmath>

// How the character and its balloon are drawn and shaped at a device pixel ratio. The frames
// are checked at a table of ratios in one process; the windows at the ratio the process runs
// at, which the build runs again under several QT_SCALE_FACTOR values.
class TestCharacterWindow : public QObject {
    Q_OBJECT
private slots:
    void frameFollowsTheFigure_data();
    void frameFollowsTheFigure();
    void windowShowsTheFrameAtItsRatio();
    void balloonAtItsRatio();
    void repaintsOnlyWhenThePictureChanges();
};

namespace {

std::shared_ptr<const CharacterModel> sampleModel()
{
    static const auto model =
        readCharacterFile(QStringLiteral(VELK_TEST_DATA "/sample/character.xml")).model;
    return model;
}

// A pose with the whole figure turned and moved, so that its edges fall between pixels.
Pose leaningPose()
{
    Pose pose = sampleModel()->restPose();
    pose[0][int(Channel::Rotate)] = 7;
    pose[0][int(Channel::Dx)] = 0.3;
    return pose;
}

// The ratio the process was started at: QT_SCALE_FACTOR, or 1.
qreal requestedRatio()
{
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

// Lets the window system deliver what is pending (paints included).
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

void TestCharacterWindow::frameFollowsTheFigure_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("solid");
    for (qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0})
        for (bool solid : {true, false})
            QTest::addRow("%.2f %s", ratio, solid ? "shaped" : "blended") << ratio << solid;
}

void TestCharacterWindow::frameFollowsTheFigure()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, solid);
    const auto model = sampleModel();
    CharacterRenderer renderer(model, ratio,
                               solid ? CharacterRenderer::Edges::Solid
                                     : CharacterRenderer::Edges::Translucent);
    for (const Pose& pose : {model->restPose(), leaningPose()}) {
        const CharacterFrame frame = renderer.render(pose);
        const QImage& image = frame.image;
        // Drawn at the ratio itself, as large as the window's own pixels.
        QCOMPARE(image.size(), QSize(64, 64) * ratio);
        QCOMPARE(image.devicePixelRatio(), ratio);

        // The device shape is exactly the figure's pixels; with solid edges those are opaque
        // and nothing else is drawn, so no black shows at the edges or in a corner of the box.
        const int threshold = solid ? 128 : 8;
        int figure = 0;
        int lowest = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                const bool inShape = frame.deviceShape.contains(QPoint(x, y));
                if (inShape != (alpha >= threshold))
                    QFAIL(qPrintable(QStringLiteral("device pixel %1,%2: alpha %3, in shape %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(alpha)
                                         .arg(inShape)));
                if (solid && alpha != (inShape ? 255 : 0))
                    QFAIL(qPrintable(QStringLiteral("device pixel %1,%2 half transparent: %3")
                                         .arg(x)
                                         .arg(y)
                                         .arg(alpha)));
                if (inShape) {
                    ++figure;
                    lowest = y;
                    // The logical shape (clicks) takes in every pixel of the figure.
                    const QPoint logical(int(x / ratio), int(y / ratio));
                    if (!frame.shape.contains(logical))
                        QFAIL(qPrintable(QStringLiteral("logical pixel %1,%2 missing")
                                             .arg(logical.x())
                                             .arg(logical.y())));
                }
            }
        // The whole figure, down to its feet near the bottom of the frame.
        QVERIFY2(figure > 500 * ratio * ratio, qPrintable(QString::number(figure)));
        QVERIFY2(lowest >= int(58 * ratio), qPrintable(QString::number(lowest)));
        // ... and the logical shape no more than the pixels that figure touches.
        for (const QRect& r : frame.shape)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QRect covered(QPoint(int(x * ratio), int(y * ratio)),
                                        QPoint(int(std::ceil((x + 1) * ratio)) - 1,
                                               int(std::ceil((y + 1) * ratio)) - 1));
                    QVERIFY2(frame.deviceShape.intersects(covered),
                             qPrintable(QStringLiteral("logical %1,%2 empty").arg(x).arg(y)));
                }
    }
}

void TestCharacterWindow::windowShowsTheFrameAtItsRatio()
{
    CharacterWindow window(QSize(64, 64), false);
    window.move(40, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const qreal ratio = window.devicePixelRatioF();
    QCOMPARE(ratio, requestedRatio());

    CharacterRenderer renderer(sampleModel(), ratio, CharacterRenderer::Edges::Solid);
    const CharacterFrame& frame = renderer.render(leaningPose());
    window.showFrame(frame);
    settle();
    QCOMPARE(window.deviceShape(), frame.deviceShape);

    // The window paints the frame one to one in its own pixels: never scaled up from a
    // smaller picture, and every pixel of the shape in the figure's own colour.
    const QImage shown =
        window.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown.size(), QSize(64, 64) * ratio);
    int compared = 0;
    for (const QRect& r : frame.deviceShape)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                if (shown.pixel(x, y) != frame.image.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2: shown %3, frame %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(shown.pixel(x, y), 8, 16)
                                         .arg(frame.image.pixel(x, y), 8, 16)));
                ++compared;
            }
    QVERIFY(compared > 500 * ratio * ratio);
}

void TestCharacterWindow::balloonAtItsRatio()
{
    BalloonWindow balloon(false);
    balloon.setWords(QStringList{"It's", "time", "to", "do", "your", "exercises."});
    balloon.revealWords(6);
    balloon.placeBeside(QRect(300, 300, 64, 64), QRect(0, 0, 800, 600));
    balloon.show();
    QVERIFY(QTest::qWaitForWindowExposed(&balloon));
    const qreal ratio = balloon.devicePixelRatioF();
    QCOMPARE(ratio, requestedRatio());
    // Recomputed now that the window knows its ratio.
    balloon.placeBeside(QRect(300, 300, 64, 64), QRect(0, 0, 800, 600));
    settle();

    const QSize native = balloon.size() * ratio;
    const QImage shown = balloon.grab().toImage();
    QCOMPARE(shown.size(), native);
    // The shape is the balloon in device pixels: it fills the window to its edges, the
    // rounded corners stay out, and every pixel in it is the balloon's, not black.
    const QRegion& shape = balloon.deviceShape();
    QCOMPARE(shape.boundingRect(), QRect(QPoint(0, 0), native));
    QVERIFY(!shape.contains(QPoint(0, 0)));
    QVERIFY(!shape.contains(QPoint(native.width() - 1, 0)));
    QVERIFY(shape.contains(QPoint(native.width() / 2, native.height() / 4)));
    int black = 0;
    int pixels = 0;
    for (const QRect& r : shape)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x, ++pixels)
                black += qGray(shown.pixel(x, y)) < 40;
    // Only the letters are that dark.
    QVERIFY2(black < pixels / 10, qPrintable(QStringLiteral("%1 of %2").arg(black).arg(pixels)));
}

void TestCharacterWindow::repaintsOnlyWhenThePictureChanges()
{
    CharacterWindow window(QSize(64, 64), false);
    PaintCounter counter;
    window.installEventFilter(&counter);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CharacterRenderer renderer(sampleModel(), window.devicePixelRatioF(),
                               CharacterRenderer::Edges::Solid);
    window.showFrame(renderer.render(sampleModel()->restPose()));
    settle();
    const int first = counter.paints;
    QVERIFY(first > 0);

    // A held pose or a glide hands in the same picture at every frame.
    for (int i = 0; i < 5; ++i) {
        window.showFrame(renderer.render(sampleModel()->restPose()));
        settle();
    }
    QCOMPARE(counter.paints, first);

    window.showFrame(renderer.render(leaningPose()));
    QTRY_COMPARE(counter.paints, first + 1);
    window.showFrame(renderer.render(sampleModel()->restPose()));
    QTRY_COMPARE(counter.paints, first + 2);
}

QTEST_MAIN(TestCharacterWindow)
#include "tst_character_window.moc"
