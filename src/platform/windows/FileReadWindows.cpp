/*
 * Reads a whole regular file into memory, up to maxBytes, and reports Read, Missing, TooLarge or
 * Failed. The handle shares read, write and delete with other programs, so the file may change
 * while it is read. The size taken from the handle sets the first buffer. The loop then reads to
 * end of file, grows the buffer if the file grew, and refuses anything past maxBytes.
 */
#include "core/base/FileRead.h"

#include "SystemError.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <windows.h>

namespace {

FileRead failed(FileRead::Status status, const QString& error)
{
    FileRead result;
    result.status = status;
    result.error = error;
    return result;
}

// Closes the handle however the read ends.
struct Handle {
    HANDLE value;
    ~Handle()
    {
        if (value != INVALID_HANDLE_VALUE)
            CloseHandle(value);
    }
};

} // namespace

FileRead readRegularFile(const QString& path, qint64 maxBytes)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    // A folder cannot be opened without FILE_FLAG_BACKUP_SEMANTICS. What was opened is then
    // asked what it is: a pipe (\\.\pipe\...) or a device (NUL, CON, COM1) reads as missing.
    const Handle file{CreateFileW(name.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.value == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
            error == ERROR_INVALID_NAME)
            return failed(FileRead::Status::Missing, QStringLiteral("the file does not exist"));
        // Opening a folder fails with access denied, and asking Qt tells that case from a real
        // permission refusal.
        if (error == ERROR_ACCESS_DENIED && QFileInfo(path).isDir())
            return failed(FileRead::Status::Missing, QStringLiteral("it is not a regular file"));
        return failed(FileRead::Status::Failed, systemErrorText(error));
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file.value) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file.value, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return failed(FileRead::Status::Missing, QStringLiteral("it is not a regular file"));
    // The two 32-bit halves join into one size: high 1 and low 0 give 4294967296.
    const qint64 size = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > maxBytes)
        return failed(FileRead::Status::TooLarge,
                      QStringLiteral("the file has %1 bytes, more than the %2 VELK reads")
                          .arg(size)
                          .arg(maxBytes));
    FileRead result;
    result.status = FileRead::Status::Read;
    // One byte more than allowed tells a file that grew while it was read.
    result.bytes.resize(qsizetype(size) + 1);
    qsizetype done = 0;
    for (;;) {
        if (done == result.bytes.size()) {
            if (done > maxBytes)
                break;
            // Growth doubles and adds 4096, capped at maxBytes + 1. An empty file with maxBytes
            // 100000 grows 1, then 4098, then 12292.
            result.bytes.resize(std::min<qsizetype>(done * 2 + 4096, maxBytes + 1));
        }
        DWORD n = 0;
        // ReadFile takes a DWORD count, so each call asks for at most 1 GiB.
        const DWORD wanted = DWORD(std::min<qsizetype>(result.bytes.size() - done, 1 << 30));
        if (!ReadFile(file.value, result.bytes.data() + done, wanted, &n, nullptr))
            return failed(FileRead::Status::Failed, systemErrorText(GetLastError()));
        if (n == 0)
            break;
        done += n;
    }
    if (done > maxBytes)
        return failed(
            FileRead::Status::TooLarge,
            QStringLiteral("the file has more than the %1 bytes VELK reads").arg(maxBytes));
    result.bytes.truncate(done);
    return result;
}
