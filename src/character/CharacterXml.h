#pragma once

#include "CharacterFile.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>

#include <vector>

// Reading: a character description as a tree of elements, each remembering its line, so that
// every later check can say where the problem is.

struct XmlElement {
    QString name;
    QXmlStreamAttributes attributes;
    int line = 0;
    std::vector<XmlElement> children;
    QString text; // only embedded files have text

    bool has(const QString& attribute) const { return attributes.hasAttribute(attribute); }
    QString value(const QString& attribute) const { return attributes.value(attribute).toString(); }
};

// Builds the element tree of a document; false with the parser's problem when it is not
// well-formed.
bool parseCharacterXml(const QByteArray& data, XmlElement& root, CharacterProblem& error);
