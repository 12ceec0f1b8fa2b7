#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Where a text first breaks the rules of well-formed XML 1.0, and which rule, in words
// ("not well-formed XML: ...").
struct XmlFault {
    qsizetype offset = 0;
    QString message;
};

// Checks UTF-8 text against the well-formedness rules of XML 1.0: characters, names, tags that
// match, one root element, unique attributes, references to known entities only. The XML
// library that reads the files accepts much that is not XML; this is the gate in front of it,
// so that such a file reads as empty, as a truncated one does. A document type declaration
// that declares entities is refused too: VELK never expands them.
std::optional<XmlFault> findXmlFault(QByteArrayView utf8);

// Whether a code point may appear in an XML 1.0 document.
bool isXmlChar(char32_t c);
