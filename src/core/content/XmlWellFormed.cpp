/*
 * Checks a UTF-8 text with expat before any other reader sees it. findXmlFault builds a Gate over
 * the bytes, which registers its callbacks and feeds expat the text in chunks. The callbacks track
 * nesting depth, the open element names, whether a document type names an external subset and
 * whether the root has begun; the first refusal they raise is stored and stops the parser. When
 * expat fails on its own, its error code and the bytes at its position are turned into a worded
 * fault. The result is that fault's byte offset and message, or nothing when the text passes.
 */
#include "XmlWellFormed.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool inRange(char32_t c, char32_t first, char32_t last)
{
    return c >= first && c <= last;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The name at `offset`: up to the first byte that ends a name in markup.
std::string_view nameAt(std::string_view text, size_t offset)
{
    if (offset >= text.size())
        return {};
    // A name ends at white space, '=', '/', '>', ';', '&', '<' or a quote, so in "&nbsp; x" the
    // name at offset 1 is "nbsp". An offset at or past the end gives an empty name.
    const size_t end = text.find_first_of(" \t\r\n=/>;&<\"'", offset);
    return text.substr(offset, (end == std::string_view::npos ? text.size() : end) - offset);
}

QString toQString(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Reads the text with expat and keeps the first fault. Expat checks well-formedness; the
// handlers add the rules that are VELK's own, and word the faults that name something.
class Gate {
public:
    // The text is only viewed, not copied: the caller's bytes must outlive the Gate. The parser
    // may be null when expat cannot create it, which check() reports.
    Gate(QByteArrayView text, XmlBounds bounds)
        : m_text(text.data(), static_cast<size_t>(text.size()))
        , m_bounds(bounds)
        // Whatever the declaration says, the text has been made UTF-8 before it comes here.
        , m_parser(XML_ParserCreate("UTF-8"))
    {}
    ~Gate() { XML_ParserFree(m_parser); }
    // Copies are refused because two Gates would share one parser and both free it.
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    std::optional<XmlFault> check()
    {
        if (!m_parser)
            return XmlFault{0, QStringLiteral("the XML reader could not start")};
        // The user data lets the static callbacks reach this Gate through of(). Every handler is
        // set before the first XML_Parse.
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &Gate::onStart, &Gate::onEnd);
        XML_SetXmlDeclHandler(m_parser, &Gate::onXmlDeclaration);
        XML_SetStartDoctypeDeclHandler(m_parser, &Gate::onDoctype);
        XML_SetEntityDeclHandler(m_parser, &Gate::onEntityDeclaration);
        XML_SetSkippedEntityHandler(m_parser, &Gate::onSkippedEntity);
        // Parameter entity references are followed only so that expat reports those that are
        // not declared; the external subset they might come from is never read.
        XML_SetParamEntityParsing(m_parser, XML_PARAM_ENTITY_PARSING_ALWAYS);
        XML_SetExternalEntityRefHandler(m_parser, &Gate::onExternalEntity);

        size_t done = 0;
        // XML_Parse takes an int length, so a longer text goes in pieces of at most INT_MAX / 2
        // bytes. An empty text still makes one call with length 0 and last true, so expat reports
        // that it has no root.
        constexpr size_t kChunk = INT_MAX / 2;
        do {
            const size_t length = std::min(kChunk, m_text.size() - done);
            const bool last = done + length == m_text.size();
            // A handler's stop makes XML_Parse fail too, so the stored fault, which carries VELK's
            // wording, takes precedence over expat's own error.
            if (XML_Parse(m_parser, m_text.data() + done, static_cast<int>(length), last) !=
                XML_STATUS_OK)
                return m_fault ? m_fault : expatFault();
            done += length;
        } while (done < m_text.size());
        return std::nullopt;
    }

private:
    static Gate& of(void* data) { return *static_cast<Gate*>(data); }

    size_t here() const
    {
        // Expat counts this index from the start of the whole text across all chunks; -1, when
        // there is no current event, becomes 0.
        return static_cast<size_t>(std::max<XML_Index>(XML_GetCurrentByteIndex(m_parser), 0));
    }

    // Ends the reading at the current event; well-formed but refused unless `malformed`.
    void stop(const QString& message, bool malformed = false)
    {
        // Only the first fault counts; a later call leaves both the fault and the parser alone.
        if (m_fault)
            return;
        m_fault = XmlFault{static_cast<qsizetype>(here()),
                           malformed ? QStringLiteral("not well-formed XML: ") + message : message};
        // XML_FALSE makes the stop final, so XML_Parse returns an error and check() returns the
        // stored fault.
        XML_StopParser(m_parser, XML_FALSE);
    }

    static void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        Gate& gate = of(data);
        const XmlBounds& bounds = gate.m_bounds;
        // Depth is raised before the test, so the root is 1; with a bound of 32, the 33rd nested
        // start tag is refused.
        ++gate.m_depth;
        gate.m_seenRoot = true;
        if (bounds.depth > 0 && gate.m_depth > bounds.depth)
            return gate.stop(QStringLiteral("elements are nested more than %1 deep, deeper than "
                                            "VELK reads")
                                 .arg(bounds.depth));
        // Expat counts names and values as separate entries, so halving gives attributes: 6
        // entries are 3 attributes.
        const int count = XML_GetSpecifiedAttributeCount(gate.m_parser) / 2;
        if (bounds.attributes > 0 && count > bounds.attributes)
            return gate.stop(QStringLiteral("element %1 has %2 attributes, more than the %3 VELK "
                                            "reads")
                                 .arg(QString::fromUtf8(name))
                                 .arg(count)
                                 .arg(bounds.attributes));
        // The tag is scanned only when an external subset exists, the case in which expat lets an
        // unknown reference in an attribute value pass.
        if (gate.m_externalSubset)
            gate.checkReferencesInTag();
        // The open names word a mismatched end tag; their strings are reused, not remade.
        if (gate.m_open.size() < size_t(gate.m_depth))
            gate.m_open.emplace_back();
        // The slot for this depth is overwritten rather than reallocated, so m_open grows only as
        // deep as the text ever nests.
        gate.m_open[size_t(gate.m_depth) - 1].assign(name);
        (void)attributes;
    }

    // Only the depth drops. The name stays in m_open until a later start tag at that depth
    // replaces it.
    static void XMLCALL onEnd(void* data, const XML_Char*) { --of(data).m_depth; }

    static void XMLCALL onXmlDeclaration(void* data, const XML_Char* version, const XML_Char*, int)
    {
        // Only the document's own declaration has a version; XML 1.x only.
        if (!version)
            return;
        const std::string_view v(version);
        // A version passes only as "1." followed by at least one digit: "1.0" and "1.1" pass; "1."
        // and "2.0" are refused.
        if (v.size() < 3 || v.substr(0, 2) != "1." ||
            !std::all_of(v.begin() + 2, v.end(), [](char c) { return c >= '0' && c <= '9'; }))
            of(data).stop(QStringLiteral("the XML version must read 1.0"), true);
    }

    static void XMLCALL onDoctype(void* data, const XML_Char*, const XML_Char* systemId,
                                  const XML_Char*, int)
    {
        // A system identifier means an external subset that is never read. A document type without
        // one leaves the flag false.
        of(data).m_externalSubset = systemId != nullptr;
    }

    static void XMLCALL onEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                            const XML_Char*, const XML_Char*, const XML_Char*,
                                            const XML_Char*)
    {
        // Any entity declaration, general or parameter, refuses the file. It is not marked
        // malformed, so the message has no "not well-formed XML" prefix.
        of(data).stop(QStringLiteral("the file declares entities, which VELK does not read"));
    }

    // A reference to an entity that is not declared here, which only the unread external
    // subset could declare.
    static void XMLCALL onSkippedEntity(void* data, const XML_Char* name, int parameter)
    {
        // A non-zero `parameter` means a %name; reference.
        if (parameter)
            of(data).stop(QStringLiteral("a reference to a parameter entity that is not declared"),
                          true);
        else
            of(data).stop(QStringLiteral("a reference to the undeclared entity &%1;")
                              .arg(QString::fromUtf8(name)),
                          true);
    }

    static int XMLCALL onExternalEntity(XML_Parser, const XML_Char*, const XML_Char*,
                                        const XML_Char*, const XML_Char*)
    {
        // Reports success without opening anything, so neither the external subset nor an external
        // entity is read, and parsing goes on.
        return XML_STATUS_OK;
    }

    // Expat drops a reference in an attribute value to an entity it does not know when an
    // external subset might declare it; here such a reference is refused as in content. In a
    // tag, '&' always begins a reference.
    void checkReferencesInTag()
    {
        // Inside the start handler, the current index and byte count span the whole start tag in
        // m_text; a negative count becomes 0.
        const size_t start = here();
        const auto count = static_cast<size_t>(std::max(XML_GetCurrentByteCount(m_parser), 0));
        const std::string_view tag = m_text.substr(start, count);
        for (size_t at = tag.find('&'); at != std::string_view::npos; at = tag.find('&', at + 1)) {
            const std::string_view entity = nameAt(tag, at + 1);
            // An empty name, and the five predefined entities, pass. Any other name after '&'
            // stops the parse as a malformed reference to an undeclared entity.
            if (entity.empty() || entity == "lt" || entity == "gt" || entity == "amp" ||
                entity == "apos" || entity == "quot")
                continue;
            return stop(
                QStringLiteral("a reference to the undeclared entity &%1;").arg(toQString(entity)),
                true);
        }
    }

    // Expat's own fault, in VELK's words where the fault names something.
    XmlFault expatFault() const
    {
        // The position is clamped to the text's length so that substr cannot throw.
        const size_t at = std::min(here(), m_text.size());
        const std::string_view rest = m_text.substr(at);
        QString message;
        switch (XML_GetErrorCode(m_parser)) {
        case XML_ERROR_NO_ELEMENTS:
            message = QStringLiteral("the file has no root element");
            break;
        case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
            // Tells the cases apart by the bytes at expat's position. "<a/><b/>" leaves "<b/>": a
            // '<' followed by a name that starts with neither '!' nor '?' is a second root.
            // "<a/>x" is text after the root.
            if (rest.substr(0, 9) == "<!DOCTYPE")
                message = QStringLiteral("a document type declaration after the root element");
            else if (rest.size() > 1 && rest[0] == '<' && !nameAt(rest, 1).empty() &&
                     rest[1] != '!' && rest[1] != '?')
                message = QStringLiteral("a second root element");
            else
                message = QStringLiteral("text or markup after the root element");
            break;
        case XML_ERROR_TAG_MISMATCH: {
            // Expat stops at the end tag's name.
            const QString end = toQString(nameAt(m_text, at));
            // The open element has not been ended yet, so m_open[m_depth - 1] is the start tag the
            // end tag failed to match. For "<a><b></a>", the depth is 2 and m_open is {a, b}, so
            // the message names b. At depth 0 no start tag is open.
            message = m_depth > 0 && size_t(m_depth) <= m_open.size()
                          ? QStringLiteral("end tag %1 does not match start tag %2")
                                .arg(end, QString::fromStdString(m_open[size_t(m_depth) - 1]))
                          : QStringLiteral("end tag %1 matches no start tag").arg(end);
            break;
        }
        case XML_ERROR_DUPLICATE_ATTRIBUTE:
            message = QStringLiteral("attribute %1 appears twice in one tag")
                          .arg(toQString(nameAt(m_text, at)));
            break;
        case XML_ERROR_UNDEFINED_ENTITY:
            // Plus one skips the '&' at expat's position to reach the name.
            message = QStringLiteral("a reference to the undeclared entity &%1;")
                          .arg(toQString(nameAt(m_text, at + 1)));
            break;
        case XML_ERROR_BAD_CHAR_REF:
            message = QStringLiteral("a character reference to a character XML does not allow");
            break;
        case XML_ERROR_UNCLOSED_TOKEN:
        case XML_ERROR_PARTIAL_CHAR:
            message = QStringLiteral("the file ends inside markup");
            break;
        case XML_ERROR_UNCLOSED_CDATA_SECTION:
            message = QStringLiteral("a CDATA section that is never closed");
            break;
        case XML_ERROR_MISPLACED_XML_PI:
            message = QStringLiteral("an XML declaration that is not at the very start of the "
                                     "file");
            break;
        case XML_ERROR_XML_DECL:
            message = QStringLiteral("the XML declaration holds something other than version, "
                                     "encoding and standalone, in that order");
            break;
        case XML_ERROR_INVALID_TOKEN:
            message = invalidToken(m_text.substr(0, at), rest);
            break;
        case XML_ERROR_SYNTAX:
            // Whether a start tag has been seen separates faults in the prolog from faults in or
            // after the content.
            message = m_seenRoot ? QStringLiteral("markup that XML does not allow here")
                                 : QStringLiteral("text or markup before the root element, or a "
                                                  "malformed document type declaration");
            break;
        case XML_ERROR_AMPLIFICATION_LIMIT_BREACH:
            // Reported as the declared-entity refusal, without the malformed prefix.
            return {static_cast<qsizetype>(at),
                    QStringLiteral("the file declares entities, which VELK does not read")};
        default:
            message = QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(m_parser)));
            break;
        }
        return {static_cast<qsizetype>(at), QStringLiteral("not well-formed XML: ") + message};
    }

    // Expat stops at or just after the start of the token that holds the fault: a character
    // there that XML does not allow says the most, else what comes just before.
    static QString invalidToken(std::string_view before, std::string_view rest)
    {
        const auto endsWith = [&](std::string_view s) {
            return before.size() >= s.size() && before.substr(before.size() - s.size()) == s;
        };
        // At most 64 bytes from the position are inspected. A control byte other than tab, LF or
        // CR is named first, so byte 0x01 gives "U+0001". Next comes a byte of 0x80 or above whose
        // following bytes do not decode; only then are the bytes around the position matched.
        const std::string_view token = rest.substr(0, std::min<size_t>(rest.size(), 64));
        for (size_t i = 0; i < token.size(); ++i) {
            const auto byte = static_cast<unsigned char>(token[i]);
            if (byte < 0x20 && !isSpace(static_cast<char>(byte)))
                return QStringLiteral("control character U+%1, which XML does not allow")
                    .arg(uint(byte), 4, 16, QLatin1Char('0'));
            if (byte >= 0x80) {
                const QString decoded = QString::fromUtf8(
                    token.data() + i, qsizetype(std::min<size_t>(4, token.size() - i)));
                // A lone byte such as 0xE9 decodes to the replacement character, which marks the
                // bytes as not UTF-8.
                if (decoded.isEmpty() || decoded.at(0) == QChar::ReplacementCharacter)
                    return QStringLiteral("bytes that are not UTF-8 text");
            }
        }
        // Matches "<!-- a -- b -->", whether expat stops just after the "--" or on it.
        if (endsWith("--") || endsWith("-- ") || rest.substr(0, 2) == "--")
            return QStringLiteral("'--' inside a comment");
        if (endsWith("]]") || rest.substr(0, 3) == "]]>")
            return QStringLiteral("']]>' in text");
        if (endsWith("<"))
            return QStringLiteral("'<' that begins no tag (write &lt;)");
        if (endsWith("&#") || endsWith("&"))
            return QStringLiteral("a malformed reference");
        if (!rest.empty() && rest[0] == '&')
            return QStringLiteral("'&' that begins no reference (write &amp;)");
        if (!rest.empty() && rest[0] == '<')
            return QStringLiteral("'<' that begins no tag (write &lt;)");
        return QStringLiteral("a character or markup that XML does not allow here");
    }

    // Views the caller's bytes; expat positions index into it directly.
    std::string_view m_text;
    XmlBounds m_bounds;
    XML_Parser m_parser;
    std::optional<XmlFault> m_fault;
    int m_depth = 0;
    // Index depth - 1 holds the name of the open element at that depth.
    std::vector<std::string> m_open;
    // Set by onDoctype; it decides whether onStart scans tags for references.
    bool m_externalSubset = false;
    // Set by the first start tag and never cleared, so a syntax fault after the root is worded as
    // one in content.
    bool m_seenRoot = false;
};

} // namespace

bool isXmlChar(char32_t c)
{
    // Tab, LF and CR are the only controls below 0x20 that are allowed. Surrogates from 0xD800 to
    // 0xDFFF, and 0xFFFE and 0xFFFF, are excluded, so 0x1 and 0xFFFE are false and 0x10000 is
    // true.
    return c == 0x9 || c == 0xA || c == 0xD || inRange(c, 0x20, 0xD7FF) ||
           inRange(c, 0xE000, 0xFFFD) || inRange(c, 0x10000, 0x10FFFF);
}

std::optional<XmlFault> findXmlFault(QByteArrayView utf8, XmlBounds bounds)
{
    // The temporary Gate lives until check() returns, so the parser is freed before the result
    // leaves, and the bytes need only live for this call.
    return Gate(utf8, bounds).check();
}
