/*
 * Checks how findInstallationFolder chooses among the working folder, the program's folder, a
 * folder named in the environment and the build's installation folder. Each row makes a scratch
 * tree under a temporary root and puts a data subfolder only in the folders meant to hold content.
 * The function's answer is compared with the expected folder as a cleaned absolute path. The rows
 * fix the order: a named folder wins even without data and is read relative to the working folder;
 * a working folder with data comes first only when the program runs from the build tree; otherwise
 * the program's folder comes before the shared folder, and it is also the answer when nothing
 * holds data.
 */
#include "base/Paths.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Where VELK looks for its files, in every layout it is started from: a system-wide install, a
// copied installation folder, the build, a folder the person names, and a start where no folder
// holds the data.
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
    QTest::addColumn<QString>("requested"); // the environment variable's value
    // Empty means no build tree: the test then passes a null QString instead of a path.
    QTest::addColumn<QString>("buildTree"); // the build's installation folder
    QTest::addColumn<QString>("expected");

    // The program is not in the build tree here, so the working folder's data is passed over for
    // the program's folder.
    QTest::newRow("installed: someone's data/ in the working folder is not read")
        << QStringList{"home", "prog"} << "home"
        << "prog"
        << ""
        << "build/velk"
        << "prog";
    QTest::newRow("system-wide install started in a folder with a data/")
        << QStringList{"home", "usr/share/velk"} << "home"
        << "usr/bin"
        << ""
        << "build/velk"
        << "usr/share/velk";
    QTest::newRow("program folder before the shared folder")
        << QStringList{"usr/bin", "usr/share/velk"} << "home"
        << "usr/bin"
        << ""
        << ""
        << "usr/bin";
    QTest::newRow("nothing holds the data: the program's folder, for the report")
        << QStringList{"home"} << "home"
        << "usr/bin"
        << ""
        << ""
        << "usr/bin";
    QTest::newRow("from the build: the working folder first")
        << QStringList{"work", "build/velk"} << "work"
        << "build/velk"
        << ""
        << "build/velk"
        << "work";
    QTest::newRow("from the build, the working folder without data")
        << QStringList{"build/velk"} << "work"
        << "build/velk"
        << ""
        << "build/velk"
        << "build/velk";
    // A named value such as "../mine" is resolved against the working folder "home", which gives
    // "mine" under the root.
    QTest::newRow("a folder the person names") << QStringList{"prog", "mine"} << "home"
                                               << "prog"
                                               << "../mine"
                                               << ""
                                               << "mine";
    QTest::newRow("the working folder, asked for") << QStringList{"prog", "home"} << "home"
                                                   << "prog"
                                                   << "."
                                                   << ""
                                                   << "home";
    // The named folder is returned though it holds no data, rather than falling back to the
    // program's folder.
    QTest::newRow("a named folder without data is still the one") << QStringList{"prog"} << "home"
                                                                  << "prog"
                                                                  << "../empty"
                                                                  << ""
                                                                  << "empty";
}

void tst_Paths::findsInstallationFolder()
{
    QFETCH(QStringList, dataFolders);
    QFETCH(QString, working);
    QFETCH(QString, program);
    QFETCH(QString, requested);
    QFETCH(QString, buildTree);
    QFETCH(QString, expected);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    // The working, program and build folders always exist, so rows differ only in which folders
    // have a data subfolder.
    for (const QString& folder : {working, program, QStringLiteral("build/velk")})
        QVERIFY(dir.mkpath(folder));
    for (const QString& folder : dataFolders)
        QVERIFY(dir.mkpath(folder + QStringLiteral("/data")));

    // The expected path goes through cleanPath, so the answer must already be resolved:
    // root/home/../mine has to come back as root/mine.
    QCOMPARE(findInstallationFolder(dir.filePath(working), dir.filePath(program), requested,
                                    buildTree.isEmpty() ? QString() : dir.filePath(buildTree)),
             QDir::cleanPath(dir.filePath(expected)));
}

QTEST_GUILESS_MAIN(tst_Paths)
#include "tst_paths.moc"
