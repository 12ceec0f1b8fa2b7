/*
 * Tests the about box: its fixed size, control places and focus, which keys in the disclaimer box
 * close it, and how it reads the disclaimer file. Each test opens a new box with open(), by
 * default over the fixture folder. cleanup deletes whatever the guarded pointer still holds, which
 * is nothing once a box has closed itself.
 */
#include "core/screens/Disclaimer.h"
#include "ui/screens/frmAbout.h"

#include "ProgramInput.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

class tst_AboutBox : public QObject {
    Q_OBJECT

private:
    // Turns null when the box deletes itself after closing, which the closing tests wait for.
    QPointer<frmAbout> m_window;

    // Returns null unless the box is both exposed and active, so QVERIFY(open()) ends a test
    // before any key or click is sent.
    frmAbout* open(const QString& baseDir = VELK_TEST_DATA)
    {
        m_window = new frmAbout(baseDir);
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowExposed(m_window) || !QTest::qWaitForWindowActive(m_window))
            return nullptr;
        return m_window;
    }
    QPlainTextEdit* textBox() { return m_window->findChild<QPlainTextEdit*>("txtDisclaimer"); }

private slots:
    void cleanup() { delete m_window; }

    void showsTheDisclaimer()
    {
        QVERIFY(open());
        QCOMPARE(m_window->windowTitle(), u"About VELK"_qs);
        QCOMPARE(m_window->size(), QSize(388, 463));
        QCOMPARE(textBox()->geometry(), QRect(20, 236, 348, 168));
        QVERIFY(textBox()->isReadOnly());
        QCOMPARE(textBox()->toPlainText(), u"Fixture disclaimer line one.\n\nLine three."_qs);
        QCOMPARE(QApplication::focusWidget(), textBox());
        QCOMPARE(m_window->findChild<PictureButton*>("imgOK")->geometry(),
                 QRect(132, 420, 123, 27));
    }

    void keysInTheTextBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("Down") << int(Qt::Key_Down) << false;
        QTest::newRow("a letter") << int(Qt::Key_A) << false;
    }
    void keysInTheTextBox()
    {
        QFETCH(int, key);
        QFETCH(bool, closes);
        QVERIFY(open());
        // The disclaimer box must hold the keys, or the row would be testing some other widget.
        QCOMPARE(ProgramInput::keyTarget(), textBox());
        QVERIFY(ProgramInput::keyPress(Qt::Key(key)));
        QCOMPARE(m_window->isVisible(), !closes);
        // A closing key hides the box at once, but the pointer clears only later, so QTRY keeps
        // checking until it does.
        if (closes)
            QTRY_VERIFY(m_window.isNull());
    }

    void okClosesAndReopeningReadsAgain()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("data");
        QFile file(dir.filePath("data/disclaimer.dat"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Old text\r\n");
        file.close();
        // The temporary folder holds no background or OK picture, so each opening warns once for
        // each of them.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("about_background.gif"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ok.gif"));
        QVERIFY(open(dir.path()));
        QCOMPARE(textBox()->toPlainText(), u"Old text"_qs);
        // Rewritten while the first box is still open, so only the reopened box can show "New
        // text".
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("New text\r\n");
        file.close();
        QTest::mouseClick(m_window->findChild<PictureButton*>("imgOK"), Qt::LeftButton);
        QTRY_VERIFY(m_window.isNull());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("about_background.gif"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ok.gif"));
        QVERIFY(open(dir.path()));
        QCOMPARE(textBox()->toPlainText(), u"New text"_qs);
    }

    void missingDisclaimerStillOpens()
    {
        QTemporaryDir dir;
        // Three warnings of any text are expected, since the folder holds neither the disclaimer
        // file nor the two pictures.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("."));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("."));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("."));
        QVERIFY(open(dir.path()));
        QCOMPARE(textBox()->toPlainText(), MissingDisclaimerNotice());
    }
};

QTEST_MAIN(tst_AboutBox)
#include "tst_aboutbox.moc"
