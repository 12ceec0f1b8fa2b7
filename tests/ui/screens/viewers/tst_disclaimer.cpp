/*
 * Tests how the disclaimer is read. DisclaimerText turns raw bytes into the shown text by its line
 * rules and encodings. ReadDisclaimer reads data/disclaimer.dat under a base folder on every call.
 * It falls back to MissingDisclaimerNotice with a warning when the file is missing, too large, or
 * not a regular file. The file tests build that folder in a temporary directory.
 */
#include "core/screens/Disclaimer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class tst_Disclaimer : public QObject {
    Q_OBJECT

private:
    // Opening with WriteOnly replaces the old contents, so each call leaves exactly these bytes.
    // The file closes when the QFile goes out of scope, before the test reads it.
    static void writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
    {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        QFile file(dir.filePath(QStringLiteral("data/disclaimer.dat")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void lineRules_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Leading empty lines and one final ending are dropped, while empty lines in the middle
        // stay. CR, LF and CR LF each end a line, and a CR followed by CR LF counts as two
        // endings. For example, "A\r\n\r\n" gives "A" plus an empty last line, shown as "A\n".
        QTest::newRow("empty file") << QByteArray() << QString();
        QTest::newRow("one line, no ending") << QByteArray("A") << "A";
        QTest::newRow("final CR LF adds no line") << QByteArray("A\r\nB\r\n") << "A\nB";
        QTest::newRow("leading empty lines, empty line in the middle")
            << QByteArray("\r\n\r\nA\r\n\r\nB") << "A\n\nB";
        QTest::newRow("empty last line shows") << QByteArray("A\r\n\r\n") << "A\n";
        QTest::newRow("CR alone ends a line") << QByteArray("A\rB\r") << "A\nB";
        QTest::newRow("LF alone ends a line") << QByteArray("A\nB\n\nC") << "A\nB\n\nC";
        QTest::newRow("CR then CR LF is two endings") << QByteArray("A\r\r\nB") << "A\n\nB";
        QTest::newRow("only empty lines") << QByteArray("\r\n\r\n\r\n") << QString();
        QTest::newRow("spaces are text") << QByteArray("  \r\nA") << "  \nA";
    }
    void lineRules()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DisclaimerText(bytes), text);
    }

    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The same text appears once as UTF-8 and once in the ANSI code page. Bytes that are not
        // valid UTF-8 fall back to the code page, and a leading byte order mark is dropped.
        QTest::newRow("UTF-8") << QByteArray("Caf\xc3\xa9 \xe2\x80\x94 ok") << u"Café — ok"_qs;
        QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xef\xbb\xbf"
                                                                  "A")
                                                    << "A";
        QTest::newRow("ANSI code page") << QByteArray("Caf\xe9 \x97 ok") << u"Café — ok"_qs;
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DisclaimerText(bytes), text);
    }

    void readsTheFileAfreshAtEveryCall()
    {
        QTemporaryDir dir;
        // Two reads of the same folder: nothing is kept between calls, so the second read sees the
        // new text.
        writeFile(dir, "First\r\n");
        QCOMPARE(ReadDisclaimer(dir.path()), u"First"_qs);
        writeFile(dir, "Changed\r\n");
        QCOMPARE(ReadDisclaimer(dir.path()), u"Changed"_qs);
    }

    void missingFileGivesNoticeAndWarning()
    {
        QTemporaryDir dir;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("disclaimer.*cannot be read"));
        QCOMPARE(ReadDisclaimer(dir.path()), MissingDisclaimerNotice());
    }

    void sizeLimit_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("shown");
        // A file of exactly kMaxDisclaimerBytes is still shown; one byte more gives the notice.
        QTest::newRow("at the limit") << kMaxDisclaimerBytes << true;
        QTest::newRow("one byte over") << kMaxDisclaimerBytes + 1 << false;
        QTest::newRow("far over") << 16 * kMaxDisclaimerBytes << false;
    }

    void sizeLimit()
    {
        QFETCH(qsizetype, size);
        QFETCH(bool, shown);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("data")));
        QFile file(dir.filePath(QStringLiteral("data/disclaimer.dat")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(size)); // a hole reads as NUL characters, cheap to write
        file.close();
        // Over the limit, the warning also says the file has "more than" the limit.
        if (!shown)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("disclaimer.*cannot be read.*more than"));
        const QString text = ReadDisclaimer(dir.path());
        QCOMPARE(text == MissingDisclaimerNotice(), !shown);
        if (shown)
            QCOMPARE(text.size(), size);
    }

    // Something that is not a file in the disclaimer's place gives the notice at once; a FIFO
    // with no writer would otherwise hold the introduction in open() for ever.
    void notRegularFilesGiveTheNotice_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << u"fifo"_qs;
        QTest::newRow("folder") << u"folder"_qs;
    }
    void notRegularFilesGiveTheNotice()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("data")));
        const QString path = dir.filePath(QStringLiteral("data/disclaimer.dat"));
        if (kind == u"fifo") {
#ifdef Q_OS_WIN
            QSKIP("Windows has no FIFOs in the file system");
#else
            // mkfifo returns 0 once the FIFO exists, with read and write for the owner.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
        } else {
            // A folder created at the disclaimer file's own path.
            QVERIFY(QDir().mkpath(path));
        }
        // Both kinds warn "not a regular file" and return the notice without waiting on the path.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("disclaimer.*not a regular file"));
        QCOMPARE(ReadDisclaimer(dir.path()), MissingDisclaimerNotice());
    }
};

QTEST_GUILESS_MAIN(tst_Disclaimer)
#include "tst_disclaimer.moc"
