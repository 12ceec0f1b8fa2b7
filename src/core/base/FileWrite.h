#pragma once

#include <QByteArray>
#include <QString>

// Writing a file the person named, in a folder where someone else may have put something first
// (a shared folder, /tmp): the name itself is written, never the file that a link there points
// to; only a regular file is written or replaced, so that nothing blocks on a FIFO or writes to a
// device; and a new file is the person's alone (0600 on Unix, whatever the umask).
struct FileWrite {
    enum class Status {
        Written,
        Exists,     // a regular file of that name is there and was to be kept
        NotRegular, // a link, a FIFO, a folder, a device or a socket is there
        Failed,
    };
    Status status = Status::Failed;
    // What is there for NotRegular ("a symbolic link"), the system's words for Failed.
    QString error;
};

enum class ExistingFile { Keep, Replace };

// Writes `bytes` as the file `path`. An existing regular file is kept (Exists) or, with Replace,
// a new file takes its place whole: a reader sees the old file or the new one, never half.
FileWrite writeNewFile(const QString& path, const QByteArray& bytes, ExistingFile existing);

// Writes `bytes` to the standard output as they are, line ends untranslated.
FileWrite writeStandardOutput(const QByteArray& bytes);

// VELK's own folders and files are the person's alone: folders 0700 and files 0600 on Unix,
// whatever the umask, and tightened when they are found wider. Where the system keeps a person's
// files private by other means (Windows) these only make the folder.

// Makes the folder and any missing parent; false with `error` said when it cannot.
bool makePrivateFolder(const QString& path, QString& error);
// Creates `path` empty when it does not exist, so that whatever writes it next (SQLite) finds it
// private and makes its own companions (journals) alike; tightens it when it does.
bool preparePrivateFile(const QString& path, QString& error);
// Tightens `path` when it exists; a missing file is nothing to do.
void keepPrivate(const QString& path);
