#pragma once

#include <QByteArray>
#include <QString>

namespace pugi {
class xml_document;
} // namespace pugi

// How the store reads a file, shared with velk-content so that both see a file alike.
struct XmlLoad {
    bool missing = false;
    // Empty when the file was read; otherwise why the document stayed empty.
    QString error;
    // The line at which reading stopped, or 0 when the whole file is at fault.
    int errorLine = 0;
};

// A file that will be written back keeps its text in the form that writing expects.
enum class XmlUse { Read, Rewrite };

// Reads the file at `path` into `document`, which stays empty when the file is missing,
// empty, not well-formed or declares entities. `utf8` receives the text that was parsed
// (UTF-8 whatever the file's encoding) and must outlive `document`: it is parsed in place.
XmlLoad loadXmlFile(const QString& path, QByteArray& utf8, pugi::xml_document& document,
                    XmlUse use = XmlUse::Read);

// The 1-based line of a byte offset in a text.
int lineAt(const QByteArray& text, qsizetype offset);
