/*
 * Tests three lookups on real folders inside a QTemporaryDir: findInstallationFolder, which picks
 * the folder that holds the data; languageFolders, which turns a language tag into folder names;
 * and localizedPath, which picks a language's copy of a file. Each data function describes a
 * layout relative to the scratch root, and the test function builds that layout and compares the
 * result with the expected path under the same root.
 */
#include "core/base/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    void languageFolders_data();
    void languageFolders();
    void localizedPath_data();
    void localizedPath();
};

// The rows spell out the search order. A requested folder wins even without data, and it is
// resolved against the working folder ("../mine" from home is mine, "." is home). When the program
// runs from the build tree, the working folder is tried first if it holds data, then the build
// tree. Otherwise the program's folder is tried, then usr/share/velk for a program in usr/bin, and
// the working folder is not read. When none holds data, the program's folder is returned.
void tst_Paths::findsInstallationFolder_data()
{
    // Folders are relative to a scratch root; "data" entries say which of them hold content.
    QTest::addColumn<QStringList>("dataFolders");
    QTest::addColumn<QString>("working");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("requested"); // the environment variable's value
    QTest::addColumn<QString>("buildTree"); // the build's installation folder
    QTest::addColumn<QString>("expected");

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
    // The working, program and build folders always exist, so that only the data/ subfolder,
    // created just for the dataFolders entries, decides whether a folder holds content.
    for (const QString& folder : {working, program, QStringLiteral("build/velk")})
        QVERIFY(dir.mkpath(folder));
    for (const QString& folder : dataFolders)
        QVERIFY(dir.mkpath(folder + QStringLiteral("/data")));

    // An empty buildTree column becomes a null QString, meaning there is no build tree. The
    // expected path goes through cleanPath, so the function must return a normalized absolute
    // path.
    QCOMPARE(findInstallationFolder(dir.filePath(working), dir.filePath(program), requested,
                                    buildTree.isEmpty() ? QString() : dir.filePath(buildTree)),
             QDir::cleanPath(dir.filePath(expected)));
}

// The region form comes before the bare language. A dash becomes an underscore, an encoding suffix
// is dropped and the language is lowercased. English, an empty tag, C and anything that is not a
// language code give no folders. A region that is not valid is dropped and the language is kept,
// so a "../" never becomes part of a folder name.
void tst_Paths::languageFolders_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("folders");
    QTest::newRow("a language") << "de" << QStringList{"de"};
    QTest::newRow("with a region") << "de_AT" << QStringList{"de_AT", "de"};
    QTest::newRow("a tag with a dash") << "pt-BR" << QStringList{"pt_BR", "pt"};
    QTest::newRow("a locale with encoding") << "fr_CA.UTF-8" << QStringList{"fr_CA", "fr"};
    QTest::newRow("capitals") << "DE" << QStringList{"de"};
    QTest::newRow("English is the files themselves") << "en" << QStringList{};
    QTest::newRow("British English") << "en_GB" << QStringList{};
    QTest::newRow("no language") << "" << QStringList{};
    QTest::newRow("the C locale") << "C" << QStringList{};
    QTest::newRow("not a language code") << "../../etc" << QStringList{};
    QTest::newRow("a region that is no region") << "de_../x" << QStringList{"de"};
}

void tst_Paths::languageFolders()
{
    QFETCH(QString, language);
    QFETCH(QStringList, folders);
    QCOMPARE(::languageFolders(language), folders);
}

// The relative path is given with backslashes and the language folder goes just before the file
// name (images/de_AT/next.gif). Candidates are tried from region to language to the English file.
// A directory with the file's name does not count, and when nothing exists the English path is
// still returned.
void tst_Paths::localizedPath_data()
{
    QTest::addColumn<QStringList>("files"); // below the base folder
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected");
    const QStringList all{"images/next.gif", "images/de/next.gif", "images/de_AT/next.gif",
                          "User Manual.pdf", "de/User Manual.pdf"};
    QTest::newRow("the language's picture") << all << "de"
                                            << "images\\next.gif"
                                            << "images/de/next.gif";
    QTest::newRow("the region's before the language's") << all << "de_AT"
                                                        << "images\\next.gif"
                                                        << "images/de_AT/next.gif";
    QTest::newRow("a region without its own: the language's") << all << "de_CH"
                                                              << "images\\next.gif"
                                                              << "images/de/next.gif";
    QTest::newRow("a language without the file: English") << all << "fr"
                                                          << "images\\next.gif"
                                                          << "images/next.gif";
    QTest::newRow("English") << all << "en"
                             << "images\\next.gif"
                             << "images/next.gif";
    QTest::newRow("a file at the top") << all << "de"
                                       << "User Manual.pdf"
                                       << "de/User Manual.pdf";
    QTest::newRow("a folder of that name is no file")
        << QStringList{"images/next.gif", "images/de/next.gif/x"} << "de"
        << "images\\next.gif"
        << "images/next.gif";
    QTest::newRow("neither exists: the English path, for the report") << QStringList{} << "de"
                                                                      << "images\\next.gif"
                                                                      << "images/next.gif";
}

void tst_Paths::localizedPath()
{
    QFETCH(QStringList, files);
    QFETCH(QString, language);
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    QTemporaryDir root;
    const QDir dir(root.path());
    for (const QString& file : files) {
        // Creates the parent folders first, then an empty file by opening it for writing; only the
        // file's existence matters. For "images/de/next.gif/x" this makes next.gif a directory.
        QVERIFY(dir.mkpath(QFileInfo(dir.filePath(file)).path()));
        QFile out(dir.filePath(file));
        QVERIFY(out.open(QIODevice::WriteOnly));
    }
    // The result is turned into forward slashes, so a path built with native separators still
    // compares equal to QDir::filePath.
    QCOMPARE(QDir::fromNativeSeparators(::localizedPath(root.path(), relative, language)),
             dir.filePath(expected));
}

QTEST_GUILESS_MAIN(tst_Paths)
#include "tst_paths.moc"
