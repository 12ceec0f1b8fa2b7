// Where the program's windows open, and what they share: each opens centred, frame and title
// bar included, in the work area of the screen under the mouse pointer; the disclaimer has
// one font in both its windows; the control with the keyboard focus shows it however the
// focus came there; a read-only text shows no caret.

#include "Fakes.h"
#include "ViewerFixtures.h"

#include "core/content/GetData.h"
#include "ui/screens/frmAbout.h"
#include "ui/screens/frmExercise.h"
#include "ui/screens/frmGettingStarted.h"
#include "ui/screens/frmOptions.h"
#include "ui/screens/frmSetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Two screens side by side, of different sizes; the platform draws window frames.
const char* const kScreens = R"({
  "windowFrameMargins": true,
  "screens": [
    {"name": "left", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96},
    {"name": "right", "x": 1280, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96}
  ]
})";

QImage shown(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class tst_WindowPlacement : public QObject {
    Q_OBJECT

private:
    RecordingMain m_main;
    FakeRandom m_random;
    MemorySettings m_settings;
    RecordingMessageBox m_messages;
    QTemporaryDir m_options;
    std::unique_ptr<GetData> m_store;
    QPointer<QWidget> m_window;

    // Opens one of the program's windows as its caller does.
    QWidget* open(const QString& which)
    {
        const QString base = QStringLiteral(VELK_TEST_DATA);
        if (which == u"exercises" || which == u"exercises, random") {
            auto* viewer = new frmExercise(base, m_main, m_random, {});
            m_window = viewer;
            viewer->ShowExercises(m_main.exercises, bodyAreas(), which.endsWith(u"random"));
        } else if (which == u"setup") {
            auto* viewer = new frmSetup(base, {});
            m_window = viewer;
            viewer->ShowSetup(StepList());
        } else if (which == u"about") {
            m_window = new frmAbout(base);
            m_window->show();
        } else if (which == u"introduction") {
            auto* intro = new frmGettingStarted(base, m_settings);
            m_window = intro;
            intro->InitForm();
        } else if (which == u"options") {
            m_window = new frmOptions(m_main, *m_store);
            m_window->show();
        }
        if (m_window.isNull() || !QTest::qWaitForWindowExposed(m_window))
            return nullptr;
        return m_window;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        m_main.exercises.append(makeExercise(1, "Neck"));
        QVERIFY(QDir(m_options.path()).mkdir(QStringLiteral("data")));
        QFile options(m_options.filePath(QStringLiteral("data/options.xml")));
        QVERIFY(options.open(QIODevice::WriteOnly));
        options.write("<Options><Option><OptionName>TimeInterval</OptionName>"
                      "<OptionValue>30</OptionValue></Option></Options>");
        options.close();
        m_store = std::make_unique<GetData>(m_options.path(), m_messages);
    }
    void cleanup() { delete m_window; }

    void opensCentredWhereThePointerIs_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("screen");
        for (const char* window :
             {"exercises", "exercises, random", "setup", "about", "introduction", "options"}) {
            QTest::addRow("%s, left screen", window) << window << 0;
            QTest::addRow("%s, right screen", window) << window << 1;
        }
    }
    void opensCentredWhereThePointerIs()
    {
        QFETCH(QString, window);
        QFETCH(int, screen);
        const QRect area = QGuiApplication::screens().at(screen)->availableGeometry();
        QCursor::setPos(area.topLeft() + QPoint(40, 30));
        QWidget* shownWindow = open(window);
        QVERIFY(shownWindow);
        QTRY_VERIFY(shownWindow->frameGeometry().size() != shownWindow->size());
        const QRect frame = shownWindow->frameGeometry();
        const QPoint off = frame.center() - area.center();
        QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1,
                 qPrintable(QStringLiteral("frame (%1,%2 %3x%4) off centre by %5,%6")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(off.x())
                                .arg(off.y())));
    }

    void disclaimerHasOneFont()
    {
        const QString base = QStringLiteral(VELK_TEST_DATA);
        frmAbout about(base);
        frmGettingStarted intro(base, m_settings);
        const QFont inAbout = about.findChild<QPlainTextEdit*>("txtDisclaimer")->font();
        const QFont inIntro = intro.findChild<QPlainTextEdit*>("txtDisclaimer")->font();
        QCOMPARE(QFontInfo(inIntro).family(), QFontInfo(inAbout).family());
        QCOMPARE(inIntro.pointSizeF(), inAbout.pointSizeF());
    }

    // A control given the focus by a click shows it, as one reached with Tab does.
    void focusShowsAfterAClick_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::newRow("body-area box") << "exercises"
                                       << "cboCategory";
        QTest::newRow("introduction's check box") << "introduction"
                                                  << "chkShow";
    }
    void focusShowsAfterAClick()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QWidget* shownWindow = open(window);
        QVERIFY(shownWindow);
        shownWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shownWindow));
        auto* widget = shownWindow->findChild<QWidget*>(control);
        QVERIFY(widget);
        const QImage without = shown(widget);
        widget->setFocus(Qt::MouseFocusReason);
        QVERIFY(widget->hasFocus());
        QVERIFY(shown(widget) != without);
    }

    // The about box's text is read-only: no caret blinks in it while it has the focus.
    void aboutTextShowsNoCaret()
    {
        QWidget* about = open(QStringLiteral("about"));
        QVERIFY(about);
        about->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(about));
        auto* text = about->findChild<QPlainTextEdit*>("txtDisclaimer");
        QVERIFY(text->hasFocus());
        const int halfBlink = std::max(100, QApplication::cursorFlashTime() / 2);
        const QImage first = shown(text->viewport());
        for (int i = 0; i < 3; ++i) {
            QTest::qWait(halfBlink + 20);
            QCOMPARE(shown(text->viewport()), first);
        }
    }
};

int main(int argc, char** argv)
{
    // The platform takes its arguments after a colon, so the file is named without a path
    // (a Windows path has a colon of its own) from the folder it is in.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("screens.json")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(kScreens) <= 0) {
        qCritical("cannot write the screens' file %s: %s", qPrintable(file.fileName()),
                  qPrintable(file.errorString()));
        return 2;
    }
    file.close();
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
    QApplication app(argc, argv);
    QDir::setCurrent(before);
    tst_WindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowplacement.moc"
