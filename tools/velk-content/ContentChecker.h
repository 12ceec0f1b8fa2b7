#pragma once

#include <QList>
#include <QString>

// Everything wrong with a content folder at once, as a compiler reports: each finding names
// the file and line. Errors are what would stop VELK, show "NO NODE FOUND!" or leave a
// picture blank; warnings are allowed but probably not meant.
class ContentChecker {
public:
    struct Finding {
        QString file;
        int line = 0; // 0: the whole file
        bool error = true;
        QString message;

        // "file:line: error: message"
        QString text() const;
    };

    // `userOptionsFile`, when given, is a user's options file, read before the installation's.
    explicit ContentChecker(QString baseDir, QString userOptionsFile = {});

    QList<Finding> check() const;

private:
    QString m_baseDir;
    QString m_userOptionsFile;
};
