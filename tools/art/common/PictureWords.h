#pragma once

#include <QHash>
#include <QString>

namespace velk::art {

// The words lettered into the pictures, in one language. pictures/words.txt holds the English
// ones; pictures/<language>/words.txt the translation, whose missing keys stay English.
class PictureWords {
public:
    // Raises std::runtime_error naming file and line at a fault, and for a key in the
    // translation that English does not have (a typo would otherwise go unseen).
    static PictureWords read(const QString& artDir, const QString& language = {});

    // The text of `key`, with "\n" turned into a line break; raises for an unknown key.
    QString text(const QString& key) const;

private:
    QHash<QString, QString> m_texts;
};

} // namespace velk::art
