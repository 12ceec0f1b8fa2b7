#include "XmlFile.h"
#include "XmlEncoding.h"
#include "XmlWellFormed.h"

#include "core/base/FileRead.h"

#include <QCoreApplication>

#include <pugixml.hpp>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Kept: character data, CDATA, comments, processing instructions and the declaration. Never
// expanded: any entity beyond the five predefined ones; a file that declares entities is
// refused. Runs of white space alone between elements are layout, not content: a file that is
// only read drops them, as the classic DOM does, and keeps a value's single piece of text inside
// its element rather than in a node of its own (a third less memory and time on a large file).
constexpr unsigned int kReadOptions = pugi::parse_default | pugi::parse_declaration |
                                      pugi::parse_doctype | pugi::parse_comments | pugi::parse_pi |
                                      pugi::parse_embed_pcdata;
// A file that will be written back keeps its layout too, so that it is written as it was read
// but for the changed values: never re-indented, it cannot grow on a save.
constexpr unsigned int kRewriteOptions = pugi::parse_default | pugi::parse_declaration |
                                         pugi::parse_doctype | pugi::parse_comments |
                                         pugi::parse_pi | pugi::parse_ws_pcdata;

class ByteArrayWriter : public pugi::xml_writer {
public:
    explicit ByteArrayWriter(QByteArray& out)
        : m_out(out)
    {}
    void write(const void* data, size_t size) override
    {
        m_out.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }

private:
    QByteArray& m_out;
};

} // namespace

XmlLoad loadXmlFile(const QString& path, QByteArray& utf8, pugi::xml_document& document, XmlUse use)
{
    XmlLoad result;
    document.reset();
    utf8.clear();
    FileRead file = readRegularFile(path, StoreLimits::fileBytes);
    if (file.status != FileRead::Status::Read) {
        result.missing = file.status == FileRead::Status::Missing;
        result.error = file.error;
        return result;
    }
    // No other reference to the text may live on: parsing in place would copy it first.
    utf8 = xmlAsUtf8(std::exchange(file.bytes, {}));
    if (utf8.isEmpty()) {
        result.error = QCoreApplication::translate("GetData", "the file is empty");
        return result;
    }
    // The XML library accepts much that is not XML; such a file reads as a truncated one does.
    if (const std::optional<XmlFault> fault = findXmlFault(utf8, {StoreLimits::depth, 0})) {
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
        const FileRead again = readRegularFile(path, StoreLimits::fileBytes);
        result.errorLine = lineAt(xmlAsUtf8(again.bytes), parsed.offset);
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

QByteArray saveXml(pugi::xml_document& document)
{
    QByteArray out;
    ByteArrayWriter writer(out);
    // The nodes around the root element each get a line; inside it the text is written as it
    // was read, its layout included.
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_pcdata)
            continue;
        node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
        out += '\n';
    }
    return out;
}
