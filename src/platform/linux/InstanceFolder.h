#pragma once

#include <QString>

#include <sys/types.h>

// The folder where one user's VELK keeps its lock and the socket through which later starts
// reach it. Only a folder that nobody else can enter will do: another user who could put a
// socket there could stop VELK from starting or read what it is asked.
struct InstanceFolder {
    // Empty when no private folder could be found or made.
    QString path;
    // Why a folder was refused, for the message; empty when the first choice served.
    QString problem;
};

// Empty when `path` is a folder of `owner` alone: a folder itself (not a link to one), owned
// by `owner`, with no permission for its group or for others. Otherwise what is wrong.
QString privateFolderProblem(const QString& path, uid_t owner);

// The runtime folder (XDG_RUNTIME_DIR) when it is private to `owner`; else the folder
// "velk-<uid>" in `temporaryFolder`, made with mode 0700 when it does not exist and checked
// in the same way, so that one planted there by someone else is refused.
InstanceFolder findInstanceFolder(const QString& runtimeFolder, const QString& temporaryFolder,
                                  uid_t owner);
