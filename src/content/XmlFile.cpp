#include "XmlFile.h"
#include "XmlEncoding.h"
#include "XmlWellFormed.h"

#include <QCoreApplication>
#include <QFile>

#include <pugixml.hpp>

#include <algorithm>
#include <optional>

namespace {

// Kept: character data, CDATA, comments, processing instructions and the declaration, so that
// a rewrite of the options file loses nothing. Not kept, as in the classic DOM's default: runs
// of white space alone between elements, which are layout, not content. Never expanded: any
// entity beyond the five predefined ones; a file that declares entities is refused.
constexpr unsigned int kRewriteOptions = pugi::parse_default | pugi::parse_declaration |
                                         pugi::parse_doctype | pugi::parse_comments |
                                         pugi::parse_pi;
// A file that is only read keeps a value's single piece of text inside its element rather than
// in a node of its own: a third less memory and time on a large file.
constexpr unsigned int kReadOptions = kRewriteOptions | pugi::parse_embed_pcdata;

} // namespace

XmlLoad loadXmlFile(const QString& path, QByteArray& utf8, pugi::xml_document& document, XmlUse use)
{
    XmlLoad result;
    document.reset();
    utf8.clear();
    QFile file(path);
    if (!file.exists()) {
        result.missing = true;
        result.error = QCoreApplication::translate("GetData", "the file does not exist");
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    // No other reference to the text may live on: parsing in place would copy it first.
    utf8 = xmlAsUtf8(file.readAll());
    if (utf8.isEmpty()) {
        result.error = QCoreApplication::translate("GetData", "the file is empty");
        return result;
    }
    // The XML library accepts much that is not XML; such a file reads as a truncated one does.
    if (const std::optional<XmlFault> fault = findXmlFault(utf8)) {
        result.error = fault->message;
        result.errorLine = lineAt(utf8, fault->offset);
        utf8.clear();
        return result;
    }
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(
        utf8.data(), static_cast<size_t>(utf8.size()),
        use == XmlUse::Rewrite ? kRewriteOptions : kReadOptions, pugi::encoding_utf8);
    if (!parsed) {
        document.reset();
        result.error = QCoreApplication::translate("GetData", "not well-formed XML: %1")
                           .arg(QString::fromUtf8(parsed.description()));
        // Parsing in place has changed the text: count lines in a fresh copy.
        file.seek(0);
        result.errorLine = lineAt(xmlAsUtf8(file.readAll()), parsed.offset);
        return result;
    }
    return result;
}

int lineAt(const QByteArray& text, qsizetype offset)
{
    if (offset < 0)
        return 1;
    return 1 +
           static_cast<int>(QByteArrayView(text).first(std::min(offset, text.size())).count('\n'));
}
