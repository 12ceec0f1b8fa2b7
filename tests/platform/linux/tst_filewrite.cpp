/*
 * Tests the file helpers from FileWrite: writeNewFile, makePrivateFolder, preparePrivateFile and
 * keepPrivate. Each test reads the results straight from the file system through lstat. It sets
 * the process umask where modes matter and builds its own regular files, links, FIFOs, sockets and
 * folders in a temporary directory. Then it calls a helper and checks the returned status, the
 * error text, the permission bits, the inodes and every entry left in the folder. Data-driven rows
 * pair each starting state with the mode expected afterwards.
 */
#include "Umask.h"

#include "core/base/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// ExistingFile is a QTest data column and must be storable in a QVariant, so it has to be declared
// as a meta-type.
Q_DECLARE_METATYPE(FileWrite::Status)
Q_DECLARE_METATYPE(ExistingFile)

namespace {

// lstat reports the entry itself, so a symbolic link gives its own link mode, not the mode of its
// target. A failed lstat gives 0, which no real entry has, because the type bits are never all
// zero.
mode_t modeOf(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode;
}

// Compares which file sits behind a name. A file put in place under the name gets a new inode,
// while an existing hard link keeps the old one.
ino_t inodeOf(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_ino;
}

// A file that cannot be opened yields a marker text, which never equals any expected contents, not
// even the empty contents of a new file.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The file is created with the umask applied. The chmod afterwards sets exactly the mode the row
// asks for.
void writeBytes(const QString& path, const QByteArray& bytes, mode_t mode)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// A listening Unix socket at `path`; the descriptor stays open until the test ends.
int bindSocket(const QString& path)
{
    // bind creates the socket entry at path. The name is cut to leave room for the terminating
    // zero, which the zeroed address already holds.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(),
                std::min<std::size_t>(name.size(), sizeof address.sun_path - 1));
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return fd;
}

} // namespace

class TestFileWrite : public QObject {
    Q_OBJECT

private slots:
    void newFileIsThePersonsAlone_data();
    void newFileIsThePersonsAlone();
    void onlyARegularFileIsWritten_data();
    void onlyARegularFileIsWritten();
    void existingFileIsKeptOrReplacedWhole();
    void privateFolder_data();
    void privateFolder();
    void privateFile_data();
    void privateFile();
    void fifoIsNoPrivateFile();
};

void TestFileWrite::newFileIsThePersonsAlone_data()
{
    QTest::addColumn<int>("mask");
    QTest::newRow("umask 0") << 0;
    QTest::newRow("umask 022") << 022;
    QTest::newRow("umask 077") << 077;
}

void TestFileWrite::newFileIsThePersonsAlone()
{
    QFETCH(int, mask);
    // The rows 0, 022 and 077 show that the new file gets 0600 whatever the umask would allow.
    const Umask umask{mode_t(mask)};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.csv"));
    const FileWrite written = writeNewFile(path, "a,b\r\n", ExistingFile::Keep);
    QCOMPARE(written.status, FileWrite::Status::Written);
    QCOMPARE(contents(path), QByteArray("a,b\r\n"));
    // Masking with 07777 drops the file-type bits and keeps only the permission bits.
    QCOMPARE(modeOf(path) & 07777, mode_t(0600));
    // Hidden is included so that a leftover dot-named temporary file would appear in the list and
    // fail the comparison.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("history.csv")});
}

void TestFileWrite::onlyARegularFileIsWritten_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<ExistingFile>("existing");
    QTest::addColumn<QString>("said");
    // Every kind runs once with Keep and once with Replace, giving twelve rows, for example "fifo,
    // replaced".
    for (const auto& [existing, name] :
         {std::pair{ExistingFile::Keep, "kept"}, std::pair{ExistingFile::Replace, "replaced"}}) {
        const auto row = [&](const char* kind, const char* said) {
            QTest::addRow("%s, %s", kind, name)
                << QString::fromLatin1(kind) << existing << QString::fromLatin1(said);
        };
        row("link to the person's file", "symbolic link");
        row("link to nowhere", "symbolic link");
        row("fifo", "FIFO");
        row("folder", "folder");
        row("device", "device");
        row("socket", "socket");
    }
}

void TestFileWrite::onlyARegularFileIsWritten()
{
    QFETCH(QString, kind);
    QFETCH(ExistingFile, existing);
    QFETCH(QString, said);
    QTemporaryDir dir;
    // The person's own file elsewhere, which a link planted in a shared folder points to.
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    writeBytes(notes, "my notes", 0644);
    const QString missing = dir.filePath(QStringLiteral("not-there"));
    QDir(dir.path()).mkdir(QStringLiteral("shared"));
    QString path = dir.filePath(QStringLiteral("shared/export.csv"));
    // Stays -1 unless the socket row binds one, which decides whether it is closed after the call.
    int socket = -1;
    // Puts the chosen kind of non-regular entry at the export path. The device row uses the
    // existing /dev/null instead.
    if (kind == QLatin1String("link to the person's file"))
        QCOMPARE(::symlink(QFile::encodeName(notes).constData(), QFile::encodeName(path)), 0);
    else if (kind == QLatin1String("link to nowhere"))
        QCOMPARE(::symlink(QFile::encodeName(missing).constData(), QFile::encodeName(path)), 0);
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (kind == QLatin1String("device"))
        path = QStringLiteral("/dev/null");
    else
        socket = bindSocket(path);
    // Reading the mode before the call confirms the entry exists. Comparing it afterwards shows
    // the write left its permissions untouched.
    const mode_t before = modeOf(path);
    QVERIFY(before != 0);

    // A FIFO without a reader would hold an open for writing for ever: the write returns.
    const FileWrite written = writeNewFile(path, "time,event\r\n", existing);
    // The socket is closed only after the call, so it is still bound while writeNewFile looks at
    // it.
    if (socket >= 0)
        ::close(socket);
    QCOMPARE(written.status, FileWrite::Status::NotRegular);
    QVERIFY2(written.error.contains(said), qPrintable(written.error));
    QCOMPARE(modeOf(path), before);
    QCOMPARE(contents(notes), QByteArray("my notes"));
    // Writing through the dangling link must not create its target.
    QVERIFY(!QFile::exists(missing));
    // Nothing is left beside it, not even a half-written file.
    const QStringList left =
        QDir(dir.filePath(QStringLiteral("shared")))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // The shared folder keeps only the planted entry. In the device row nothing was planted there,
    // so it is empty.
    QCOMPARE(left.size(), kind == QLatin1String("device") ? 0 : 1);
}

void TestFileWrite::existingFileIsKeptOrReplacedWhole()
{
    // With umask 0, a result of 0600 can only come from writeNewFile setting the mode itself.
    const Umask umask(0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.csv"));
    writeBytes(path, "old", 0644);
    // A second name of the old file sees the old bytes still: the name was given a new file.
    const QString other = dir.filePath(QStringLiteral("other-name"));
    // Gives the old file a second name, so replacing history.csv can be told apart from rewriting
    // the old file in place.
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    const ino_t old = inodeOf(path);

    FileWrite written = writeNewFile(path, "new", ExistingFile::Keep);
    QCOMPARE(written.status, FileWrite::Status::Exists);
    QCOMPARE(contents(path), QByteArray("old"));

    written = writeNewFile(path, "new", ExistingFile::Replace);
    QCOMPARE(written.status, FileWrite::Status::Written);
    QCOMPARE(contents(path), QByteArray("new"));
    QCOMPARE(modeOf(path) & 07777, mode_t(0600));
    // A new inode together with "old" still under other-name shows that the name now points to a
    // new file.
    QVERIFY(inodeOf(path) != old);
    QCOMPARE(contents(other), QByteArray("old"));
    // Exactly the two names remain, so no temporary file is left after the replace.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral("history.csv"), QStringLiteral("other-name")}));
}

void TestFileWrite::privateFolder_data()
{
    // A row with 0 uses the nested path share/local/VELK, so two folder levels have to be made.
    QTest::addColumn<int>("found"); // the folder's mode before; 0: it is not there
    QTest::addColumn<int>("expected");
    QTest::newRow("made") << 0 << 0700;
    QTest::newRow("found open to all") << 0755 << 0700;
    QTest::newRow("found open to the group") << 0750 << 0700;
    QTest::newRow("found writable by all") << 0777 << 0700;
    QTest::newRow("found private") << 0700 << 0700;
    // Only others' rights are taken: what the person took from themselves stays taken.
    QTest::newRow("found read-only") << 0555 << 0500;
}

void TestFileWrite::privateFolder()
{
    QFETCH(int, found);
    QFETCH(int, expected);
    const Umask umask(0);
    QTemporaryDir dir;
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("share"))));
    // share is set to 0755 here and checked later to be unchanged, because it already existed.
    QCOMPARE(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("share"))).constData(), 0755),
             0);
    const QString folder =
        dir.filePath(found ? QStringLiteral("share/VELK") : QStringLiteral("share/local/VELK"));
    if (found) {
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(found)), 0);
    }
    QString error;
    QVERIFY2(makePrivateFolder(folder, error), qPrintable(error));
    QVERIFY(S_ISDIR(modeOf(folder)));
    // Only group and other bits are cleared. For example, 0555 loses its 055 and ends at 0500,
    // with the owner's write bit still missing.
    QCOMPARE(modeOf(folder) & 07777, mode_t(expected));
    // A folder that was there already is not VELK's to change; the ones it made are private.
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("share"))) & 07777, mode_t(0755));
    if (!found)
        QCOMPARE(modeOf(dir.filePath(QStringLiteral("share/local"))) & 07777, mode_t(0700));
    ::chmod(QFile::encodeName(folder).constData(), 0700);
}

void TestFileWrite::privateFile_data()
{
    QTest::addColumn<int>("found");    // the file's mode before; 0: it is not there
    // Picks which helper runs. keepPrivate returns nothing, so only preparePrivateFile's result is
    // checked.
    QTest::addColumn<bool>("prepare"); // preparePrivateFile, else keepPrivate
    QTest::addColumn<int>("expected"); // 0: still not there
    QTest::newRow("prepared, made") << 0 << true << 0600;
    QTest::newRow("prepared, found open") << 0644 << true << 0600;
    QTest::newRow("prepared, found writable by all") << 0666 << true << 0600;
    QTest::newRow("prepared, found read-only") << 0444 << true << 0400;
    QTest::newRow("kept, found open") << 0644 << false << 0600;
    QTest::newRow("kept, found private") << 0600 << false << 0600;
    // keepPrivate on a missing file must not create it.
    QTest::newRow("kept, missing") << 0 << false << 0;
}

void TestFileWrite::privateFile()
{
    QFETCH(int, found);
    QFETCH(bool, prepare);
    QFETCH(int, expected);
    const Umask umask(0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    if (found)
        writeBytes(path, "data", mode_t(found));
    QString error;
    if (prepare)
        QVERIFY2(preparePrivateFile(path, error), qPrintable(error));
    else
        keepPrivate(path);
    // An expected mode of 0 means the file must still be absent.
    if (!expected) {
        QVERIFY(!QFile::exists(path));
        return;
    }
    // A file found read-only at 0444 ends at 0400, not 0600.
    QCOMPARE(modeOf(path) & 07777, mode_t(expected));
    // What was there is kept as it was; a new file is empty.
    QCOMPARE(contents(path), found ? QByteArray("data") : QByteArray());
}

void TestFileWrite::fifoIsNoPrivateFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    // Makes a FIFO at the path where the database file would be.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    QString error;
    // preparePrivateFile must refuse the FIFO, give an error naming it, and leave it in place as a
    // FIFO.
    QVERIFY(!preparePrivateFile(path, error));
    QVERIFY2(error.contains(QLatin1String("FIFO")), qPrintable(error));
    QVERIFY(S_ISFIFO(modeOf(path)));
}

// Runs the tests without creating a GUI application, since none of them needs one.
QTEST_GUILESS_MAIN(TestFileWrite)
#include "tst_filewrite.moc"
