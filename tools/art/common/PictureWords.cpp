/*
 * Loads the words lettered into pictures from tab-separated text files. `readFile` turns one UTF-8
 * file into a key-to-text table. `read` loads the English table and then lets a translation
 * overwrite only the keys English already has. `text` looks a key up and throws when it is absent.
 */
#include "PictureWords.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <stdexcept>

namespace velk::art {

namespace {

[[noreturn]] void fail(const QString& path, int line, const QString& what)
{
    throw std::runtime_error(
        QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what).toStdString());
}

QHash<QString, QString> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, 0, QStringLiteral("cannot be read"));
    QHash<QString, QString> texts;
    int lineNo = 0;
    // Lines are split on the newline character alone; a trailing carriage return is dropped by the
    // trims below.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        ++lineNo;
        // A comment needs '#' in the very first column; an indented '#' is read as a key line.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        const QString key = line.left(tab).trimmed();
        const QString text = line.mid(tab + 1).trimmed();
        // With no tab at all, `indexOf` gives -1 and this check fails; a tab at position 0 means
        // an empty key.
        if (tab <= 0 || key.isEmpty() || text.isEmpty())
            fail(path, lineNo, QStringLiteral("expected a key, a tab and a text"));
        if (texts.contains(key))
            fail(path, lineNo, QStringLiteral("the key %1 comes twice").arg(key));
        // The two characters backslash and n become a real line break.
        texts.insert(key, QString(text).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    }
    return texts;
}

} // namespace

PictureWords PictureWords::read(const QString& artDir, const QString& language)
{
    const QDir pictures(QDir(artDir).filePath(QStringLiteral("pictures")));
    PictureWords words;
    words.m_texts = readFile(pictures.filePath(QStringLiteral("words.txt")));
    if (language.isEmpty())
        return words;
    const QString path = pictures.filePath(language + QStringLiteral("/words.txt"));
    const auto translated = readFile(path);
    // The translation file must exist once a language is given, since `readFile` throws otherwise.
    // Keys it leaves out keep their English text.
    for (auto it = translated.begin(); it != translated.end(); ++it) {
        if (!words.m_texts.contains(it.key()))
            fail(path, 0, QStringLiteral("the key %1 is not in the English words").arg(it.key()));
        words.m_texts.insert(it.key(), it.value());
    }
    return words;
}

QString PictureWords::text(const QString& key) const
{
    const auto it = m_texts.find(key);
    if (it == m_texts.end())
        throw std::runtime_error("no picture words for " + key.toStdString());
    return *it;
}

} // namespace velk::art
