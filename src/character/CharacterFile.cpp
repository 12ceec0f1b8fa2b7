/*
 * Turns character files on disk into checked models and packs a source folder into one file.
 * readCharacterFile reads the bytes and hands them to validateCharacter, and loadCharacterFile
 * wraps it, turning the first problem into a raised error. formatProblem builds the "file:line:
 * message" text. packCharacter validates the source description, reads every look and sound file
 * it names, and inserts an `<embedded>` element before the last `</character>`. It then writes the
 * result through QSaveFile.
 */
#include "CharacterFile.h"

#include "CharacterLimits.h"
#include "CharacterPacking.h"
#include "CharacterValidator.h"
#include "core/base/Paths.h"
#include "core/base/RuntimeError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {
const QString sourceDescription = QStringLiteral("character.xml");
} // namespace

CharacterReadResult readCharacterFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {nullptr, {{0, QStringLiteral("the file cannot be read")}}};
    // One byte beyond the limit is enough for the check to refuse an oversized file.
    return validateCharacter(path, file.read(CharacterLimits::fileBytes + 1));
}

QString formatProblem(const QString& path, const CharacterProblem& problem)
{
    return QStringLiteral("%1:%2: %3")
        .arg(QFileInfo(path).fileName())
        .arg(problem.line)
        .arg(problem.message);
}

std::shared_ptr<const CharacterModel> loadCharacterFile(const QString& path)
{
    // The existence check comes first, so a missing file raises FileNotFound rather than a
    // CharacterError about reading.
    if (!QFileInfo(path).isFile())
        raiseError(ErrorCode::FileNotFound, path,
                   QCoreApplication::translate("CharacterFile", "no character file"));
    CharacterReadResult result = readCharacterFile(path);
    // Only the first problem goes into the error.
    if (!result.model)
        raiseError(ErrorCode::CharacterError, path, formatProblem(path, result.problems.front()));
    return result.model;
}

QString findCharacterFile(const QString& baseDir, const QString& fileName)
{
    // The base folder comes before its characters subfolder, and the first candidate that is a
    // regular file wins.
    for (const QString& candidate :
         {resolvePath(baseDir, fileName),
          resolvePath(baseDir, QStringLiteral("characters\\") + fileName)})
        if (QFileInfo(candidate).isFile())
            return candidate;
    return {};
}

std::vector<CharacterProblem> packCharacter(const QString& sourceDir, const QString& outFile,
                                            QString* problemFile)
{
    const QString description = QDir(sourceDir).filePath(sourceDescription);
    // The problem file starts out as the description, because every problem until the output stage
    // is about it.
    if (problemFile)
        *problemFile = description;
    QFile in(description);
    if (!in.open(QIODevice::ReadOnly))
        return {{0, QStringLiteral("the file cannot be read")}};
    // This reads one byte past the limit, as readCharacterFile does, so validateCharacter can
    // refuse an oversized description.
    const QByteArray text = in.read(CharacterLimits::fileBytes + 1);
    CharacterReadResult result = validateCharacter(description, text);
    if (!result.model)
        return result.problems;
    // This is a plain byte search of the whole description, after validation has passed.
    if (text.contains("<embedded"))
        return {{0, QStringLiteral("a source description must not have <embedded>")}};

    // Every file once, in the order the description names them.
    QStringList files;
    for (const Part& part : result.model->parts)
        for (const Look& look : part.looks)
            if (!files.contains(look.file))
                files << look.file;
    for (const Animation& animation : result.model->animations)
        for (const SoundCue& cue : animation.sounds)
            if (!files.contains(cue.file))
                files << cue.file;

    std::vector<std::pair<QString, QByteArray>> contents;
    for (const QString& name : files) {
        QFile f(QDir(sourceDir).filePath(name));
        // Names are joined to sourceDir. One unreadable file stops packing before anything is
        // written.
        if (!f.open(QIODevice::ReadOnly))
            return {{0, QStringLiteral("file \"%1\" cannot be read").arg(name)}};
        contents.emplace_back(name, f.readAll());
    }
    const QByteArray embedded = packFiles(contents);
    // The last occurrence is used, and insert puts the embedded block just before it.
    const qsizetype close = text.lastIndexOf("</character>");
    if (close < 0)
        return {{0, QStringLiteral("no closing </character>")}};
    QByteArray packed = text;
    packed.insert(close, embedded);

    if (problemFile)
        *problemFile = outFile;
    // The size is checked after packing because compression changes it. A larger file would be
    // refused when read back.
    if (packed.size() > CharacterLimits::fileBytes)
        return {{0, QStringLiteral("the packed file would have %1 bytes, more than the %2 a "
                                   "character file may have")
                        .arg(packed.size())
                        .arg(CharacterLimits::fileBytes)}};
    QSaveFile out(outFile);
    // QSaveFile writes to a temporary file and replaces outFile only on commit, so a failure at
    // any step leaves an existing outFile unchanged.
    if (!out.open(QIODevice::WriteOnly) || out.write(packed) != packed.size() || !out.commit())
        return {{0, QStringLiteral("the file cannot be written")}};
    // An empty list means the packed file was written.
    return {};
}
