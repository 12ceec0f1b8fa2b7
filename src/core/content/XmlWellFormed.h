#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Where a text first breaks the rules of well-formed XML 1.0, or a rule of VELK's own, and
// which rule, in words ("not well-formed XML: ..." for the former).
struct XmlFault {
    qsizetype offset = 0;
    QString message;
};

// How much structure a reader accepts; 0 leaves a bound open.
struct XmlBounds {
    int depth = 0;      // elements inside one another, the root counting as 1
    int attributes = 0; // on one element
};

// The gate every XML file from outside passes before it is read: checks UTF-8 text against the
// well-formedness rules of XML 1.0 (characters, names, tags that match, one root element,
// unique attributes, references to known entities only) and against VELK's own, stricter
// ones: a version other than 1.x, a document type that declares entities and a reference to
// an entity that only an external document type could declare are refused, as is anything
// beyond `bounds`. VELK never expands entities beyond the five predefined ones.
std::optional<XmlFault> findXmlFault(QByteArrayView utf8, XmlBounds bounds = {});

// Whether a code point may appear in an XML 1.0 document.
bool isXmlChar(char32_t c);
