#pragma once

#include "CharacterModel.h"

#include <QString>

#include <memory>
#include <vector>

// Reading, checking and packing character files (the source description with its SVG files
// beside it, or the one packed file with the files embedded).

struct CharacterProblem {
    int line = 0;
    QString message;
};

struct CharacterReadResult {
    std::shared_ptr<const CharacterModel> model; // null when there are problems
    std::vector<CharacterProblem> problems;
};

// Reads and checks a whole character file; lists every problem found.
CharacterReadResult readCharacterFile(const QString& path);

// "file:line: message" for one problem of a file.
QString formatProblem(const QString& path, const CharacterProblem& problem);

// Loads a character file; raises a RuntimeError (FileNotFound when it is missing,
// CharacterError with the first problem's place otherwise).
std::shared_ptr<const CharacterModel> loadCharacterFile(const QString& path);

// Where a bare character file name is found: in the base folder, then in its `characters`
// folder. Empty when it is in neither.
QString findCharacterFile(const QString& baseDir, const QString& fileName);

// Packs the source folder (character.xml and the files it names) into one file. Returns the
// problems that stopped it, with `problemFile` set to the file they refer to.
std::vector<CharacterProblem> packCharacter(const QString& sourceDir, const QString& outFile,
                                            QString* problemFile = nullptr);
