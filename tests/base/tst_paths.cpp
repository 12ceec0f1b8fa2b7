#include "base/Paths.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Where VELK looks for its files, in every layout it is started from: a build folder, a copied
// installation folder, a system-wide install, and a start where no folder holds the data.
class tst_Paths : public QObject {
    Q_OBJECT

private slots:
    void findsInstallationFolder_data();
    void findsInstallationFolder();
};

void tst_Paths::findsInstallationFolder_data()
{
    // Folders are relative to a scratch root; "data" entries say which of them hold content.
    QTest::addColumn<QStringList>("dataFolders");
    QTest::addColumn<QString>("working");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("expected");

    QTest::newRow("working folder holds the data")
        << QStringList{"build/velk", "usr/share/velk"} << "build/velk" << "usr/bin"
        << "build/velk";
    QTest::newRow("working folder wins over the program's")
        << QStringList{"work", "prog"} << "work" << "prog" << "work";
    QTest::newRow("program folder when the working folder has none")
        << QStringList{"prog"} << "home" << "prog" << "prog";
    QTest::newRow("system-wide install from the home folder")
        << QStringList{"usr/share/velk"} << "home" << "usr/bin" << "usr/share/velk";
    QTest::newRow("program folder before the shared folder")
        << QStringList{"usr/bin", "usr/share/velk"} << "home" << "usr/bin" << "usr/bin";
    QTest::newRow("nothing holds the data: the working folder, for the report")
        << QStringList{} << "home" << "usr/bin" << "home";
}

void tst_Paths::findsInstallationFolder()
{
    QFETCH(QStringList, dataFolders);
    QFETCH(QString, working);
    QFETCH(QString, program);
    QFETCH(QString, expected);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    for (const QString& folder : {working, program})
        QVERIFY(dir.mkpath(folder));
    for (const QString& folder : dataFolders)
        QVERIFY(dir.mkpath(folder + QStringLiteral("/data")));

    QCOMPARE(findInstallationFolder(dir.filePath(working), dir.filePath(program)),
             QDir::cleanPath(dir.filePath(expected)));
}

QTEST_GUILESS_MAIN(tst_Paths)
#include "tst_paths.moc"
