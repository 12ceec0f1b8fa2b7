#include "core/base/FileWrite.h"

#include "SystemError.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

FileWrite outcome(FileWrite::Status status, const QString& error = {})
{
    FileWrite result;
    result.status = status;
    result.error = error;
    return result;
}

// Writes and closes `file`, which this process has just made; the file is removed when anything
// fails, so that no half is left behind.
FileWrite fill(HANDLE file, const std::wstring& name, const QByteArray& bytes)
{
    qsizetype done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        DWORD n = 0;
        const DWORD wanted = DWORD(std::min<qsizetype>(bytes.size() - done, 1 << 30));
        ok = WriteFile(file, bytes.constData() + done, wanted, &n, nullptr) != 0;
        done += n;
    }
    ok = ok && FlushFileBuffers(file) != 0;
    const DWORD error = ok ? 0 : GetLastError();
    CloseHandle(file);
    if (!ok) {
        DeleteFileW(name.c_str());
        return outcome(FileWrite::Status::Failed, systemErrorText(error));
    }
    return outcome(FileWrite::Status::Written);
}

// A new file beside the old one, moved onto its name: the move replaces a link put there since
// the look, never its target.
FileWrite replace(const std::wstring& name, const QByteArray& bytes)
{
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::wstring temporary = name + L".velk-" + std::to_wstring(GetCurrentProcessId()) +
                                       L"-" + std::to_wstring(attempt);
        const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                continue;
            return outcome(FileWrite::Status::Failed, systemErrorText(error));
        }
        const FileWrite written = fill(file, temporary, bytes);
        if (written.status != FileWrite::Status::Written)
            return written;
        if (!MoveFileExW(temporary.c_str(), name.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = GetLastError();
            DeleteFileW(temporary.c_str());
            return outcome(FileWrite::Status::Failed, systemErrorText(error));
        }
        return written;
    }
    return outcome(FileWrite::Status::Failed, systemErrorText(ERROR_FILE_EXISTS));
}

} // namespace

FileWrite writeNewFile(const QString& path, const QByteArray& bytes, ExistingFile existing)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    for (int look = 0; look < 2; ++look) {
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            // A symbolic link or a junction is a reparse point.
            if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
                return outcome(FileWrite::Status::NotRegular,
                               QCoreApplication::translate("FileWrite", "a symbolic link"));
            if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                return outcome(FileWrite::Status::NotRegular,
                               QCoreApplication::translate("FileWrite", "a folder"));
            if (existing == ExistingFile::Keep)
                return outcome(FileWrite::Status::Exists);
            return replace(name, bytes);
        }
        const HANDLE file =
            CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                continue;
            return outcome(FileWrite::Status::Failed, systemErrorText(error));
        }
        // A device name (NUL, COM1) or a pipe opens as one.
        if (GetFileType(file) != FILE_TYPE_DISK) {
            CloseHandle(file);
            return outcome(FileWrite::Status::NotRegular,
                           QCoreApplication::translate("FileWrite", "a device"));
        }
        return fill(file, name, bytes);
    }
    return outcome(FileWrite::Status::Failed, systemErrorText(ERROR_FILE_EXISTS));
}

FileWrite writeStandardOutput(const QByteArray& bytes)
{
    std::fflush(stdout);
    // The bytes carry their own line ends; the text mode would add a carriage return to each.
    const int mode = _setmode(_fileno(stdout), _O_BINARY);
    const bool ok =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
        std::fflush(stdout) == 0;
    if (mode != -1)
        _setmode(_fileno(stdout), mode);
    if (!ok)
        return outcome(FileWrite::Status::Failed, systemErrorText(GetLastError()));
    return outcome(FileWrite::Status::Written);
}

// The person's profile folders are theirs alone by their inherited access rights.
bool makePrivateFolder(const QString& path, QString& error)
{
    if (QDir().mkpath(path))
        return true;
    error = QStringLiteral("cannot make the folder %1").arg(QDir::toNativeSeparators(path));
    return false;
}

bool preparePrivateFile(const QString&, QString&)
{
    return true;
}

void keepPrivate(const QString&) {}
