#pragma once

#include <QByteArray>
#include <QString>

// Runs what VELK runs at start-up on a content folder and describes the outcome as one JSON
// document: the lists, the three options, every message box text in order and the error
// that stopped loading, if one did.
class ContentDumper {
public:
    // `userOptionsFile`, when given, is a user's options file, read before the installation's.
    explicit ContentDumper(QString baseDir, QString userOptionsFile = {});

    // The JSON text; `failed` tells whether loading stopped on an error.
    QByteArray dump(bool& failed) const;

private:
    QString m_baseDir;
    QString m_userOptionsFile;
};
