#pragma once

#include "CharacterFile.h"

#include <QByteArray>
#include <QString>

// Validating: checks a character description completely against the format and builds its
// model. A description with an <embedded> element takes its files from there; one without
// reads them from the folder of `path`.
CharacterReadResult validateCharacter(const QString& path, const QByteArray& data);
