#pragma once

#include <QByteArray>
#include <QString>

namespace pugi {
class xml_document;
} // namespace pugi

// How large and deep a content or options file may be. The files need a few levels and hold
// at most 32767 items; a file beyond a bound reads as a malformed one does.
namespace StoreLimits {
inline constexpr qint64 fileBytes = 16 * 1024 * 1024;
inline constexpr int depth = 32;
} // namespace StoreLimits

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

// Reads the file at `path` into `document`, which stays empty when the file is missing (or not
// a regular file), empty, larger or deeper than StoreLimits allow, not well-formed or declares
// entities. `utf8` receives the text that was parsed
// (UTF-8 whatever the file's encoding) and must outlive `document`: it is parsed in place.
XmlLoad loadXmlFile(const QString& path, QByteArray& utf8, pugi::xml_document& document,
                    XmlUse use = XmlUse::Read);

// The 1-based line of a byte offset in a text.
int lineAt(const QByteArray& text, qsizetype offset);

// The document as UTF-8 text, written as it was read (a document read for a rewrite keeps its
// layout), one line for each node around the root element.
QByteArray saveXml(pugi::xml_document& document);
