/*
 * Decides whether UTF-8 text is well-formed XML before the XML library parses it, and reports the
 * first fault as a byte offset and a message. Scanner first checks that every byte belongs to an
 * allowed character, then walks the prolog, an optional document type declaration, the root
 * element and what follows it, moving one cursor forward through the text. Nesting is tracked on a
 * stack of open element names held as views into the caller's bytes, so the text must outlive the
 * scan. Any fault throws Stop out of the whole pass; findXmlFault catches it and adds the
 * not-well-formed prefix unless the file was refused for declaring entities.
 */
#include "XmlWellFormed.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

bool inRange(char32_t c, char32_t first, char32_t last)
{
    return c >= first && c <= last;
}

// The code points a name may begin with; digits, '-' and '.' are left to isNameChar, so "a1" is a
// name but "1a" is not.
bool isNameStart(char32_t c)
{
    return c == ':' || c == '_' || inRange(c, 'A', 'Z') || inRange(c, 'a', 'z') ||
           inRange(c, 0xC0, 0xD6) || inRange(c, 0xD8, 0xF6) || inRange(c, 0xF8, 0x2FF) ||
           inRange(c, 0x370, 0x37D) || inRange(c, 0x37F, 0x1FFF) || inRange(c, 0x200C, 0x200D) ||
           inRange(c, 0x2070, 0x218F) || inRange(c, 0x2C00, 0x2FEF) || inRange(c, 0x3001, 0xD7FF) ||
           inRange(c, 0xF900, 0xFDCF) || inRange(c, 0xFDF0, 0xFFFD) || inRange(c, 0x10000, 0xEFFFF);
}

bool isNameChar(char32_t c)
{
    return isNameStart(c) || c == '-' || c == '.' || inRange(c, '0', '9') || c == 0xB7 ||
           inRange(c, 0x300, 0x36F) || inRange(c, 0x203F, 0x2040);
}

// Only the four XML white-space characters; form feed and vertical tab do not count as space here.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Bytes are cast to unsigned char so that a byte of 0x80 or above is not negative and fails the
// letter and digit ranges; tab is not among the allowed characters.
bool isPubidChar(char c)
{
    return c == ' ' || c == '\r' || c == '\n' || inRange(static_cast<unsigned char>(c), 'a', 'z') ||
           inRange(static_cast<unsigned char>(c), 'A', 'Z') ||
           inRange(static_cast<unsigned char>(c), '0', '9') ||
           std::string_view("-'()+,./:=?;!*#@$_%").find(c) != std::string_view::npos;
}

// Carries the first fault out of the scan; offset counts bytes from the start of the text.
struct Stop {
    qsizetype offset;
    QString message;
    // Well-formed, but VELK will not read it.
    bool refused = false;
};

// One pass over the text, without recursion: a deeply nested file costs a stack of names, not
// the program's call stack.
class Scanner {
public:
    // Views the caller's bytes without copying them.
    explicit Scanner(QByteArrayView text)
        : m_text(text.data(), static_cast<size_t>(text.size()))
    {}

    void document()
    {
        checkCharacters();
        // The byte order mark is skipped only after checkCharacters, which accepts its three bytes
        // as one allowed character.
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF")
            m_pos = 3;
        // The declaration needs space or '?' after "<?xml", so "<?xml-stylesheet ...?>" goes to
        // misc as an ordinary processing instruction; a file holding only "<?xml" sees '\0' at
        // m_pos + 5, reads no declaration and stops in misc, where the target xml is refused.
        if (at("<?xml") && (isSpace(byteAt(m_pos + 5)) || byteAt(m_pos + 5) == '?'))
            declaration();
        misc();
        if (at("<!DOCTYPE")) {
            doctype();
            misc();
            // Only one document type declaration is allowed, and only before the root.
            if (at("<!DOCTYPE"))
                stop(m_pos, "a second document type declaration");
        }
        if (atEnd())
            stop(m_pos, "the file has no root element");
        // The root must open with '<' and a name-start character; stray text or any other markup
        // here is a fault.
        if (peek() != '<' || !startsName(m_pos + 1))
            stop(m_pos, "text or markup before the root element");
        element();
        misc();
        // After the root only space, comments and processing instructions may appear; each case
        // below only picks the message for what comes next.
        if (atEnd())
            return;
        if (at("<!DOCTYPE"))
            stop(m_pos, "a document type declaration after the root element");
        if (peek() == '<' && startsName(m_pos + 1))
            stop(m_pos, "a second root element");
        stop(m_pos, "text or markup after the root element");
    }

private:
    // Both overloads throw, so code after a failed check never runs and every later step can rely
    // on the checks before it.
    [[noreturn]] static void stop(size_t offset, const QString& message)
    {
        throw Stop{static_cast<qsizetype>(offset), message};
    }
    [[noreturn]] static void stop(size_t offset, const char* message)
    {
        stop(offset, QString::fromUtf8(message));
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    // Returns '\0' past the end, so look-aheads such as m_pos + 5 never read outside the text.
    char byteAt(size_t i) const { return i < m_text.size() ? m_text[i] : '\0'; }
    // NUL is no XML character, so after checkCharacters() it marks the end alone.
    char peek() const { return byteAt(m_pos); }
    // substr clamps at the end, so a remainder shorter than s compares unequal.
    bool at(std::string_view s) const { return m_text.substr(m_pos, s.size()) == s; }

    void expect(std::string_view s, const char* message)
    {
        if (!at(s))
            stop(m_pos, message);
        m_pos += s.size();
    }

    // Returns whether any space was consumed, which is how requireSpace and startTag enforce the
    // space the grammar demands.
    bool skipSpace()
    {
        const size_t start = m_pos;
        while (isSpace(peek()))
            ++m_pos;
        return m_pos > start;
    }

    void requireSpace(const char* message)
    {
        if (!skipSpace())
            stop(m_pos, message);
    }

    // The code point at `i` and its length in bytes; the text is known to be valid UTF-8.
    char32_t decode(size_t i, int& length) const
    {
        const auto b = static_cast<unsigned char>(byteAt(i));
        if (b < 0x80) {
            length = 1;
            return b;
        }
        length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        // 0x7F >> length keeps the lead byte's payload bits: lead 0xC3 gives length 2 and 0x03,
        // and with continuation 0xA9 the result is (0x03 << 6) | 0x29 = 0xE9.
        char32_t c = b & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(byteAt(i + k)) & 0x3F);
        return c;
    }

    bool startsName(size_t i) const
    {
        int length = 0;
        // The bound is checked before decoding, so startsName(m_pos + 1) at the last byte is
        // simply false.
        return i < m_text.size() && isNameStart(decode(i, length));
    }

    // Returns a view into the text; the message lets each caller word its own fault.
    std::string_view name(const char* message = "a name was expected here")
    {
        const size_t start = m_pos;
        int length = 0;
        if (atEnd() || !isNameStart(decode(m_pos, length)))
            stop(m_pos, message);
        m_pos += length;
        while (!atEnd() && isNameChar(decode(m_pos, length)))
            m_pos += length;
        return m_text.substr(start, m_pos - start);
    }

    // Every byte must belong to a UTF-8 sequence for a character that XML allows.
    void checkCharacters() const
    {
        const auto* p = reinterpret_cast<const unsigned char*>(m_text.data());
        const size_t n = m_text.size();
        for (size_t i = 0; i < n;) {
            const unsigned char b = p[i];
            if (b < 0x80) {
                // Refuses ASCII controls other than tab, LF and CR, NUL among them, which is what
                // lets peek() treat '\0' as the end.
                if (!isXmlChar(b))
                    stop(i, QStringLiteral("control character U+%1, which XML does not allow")
                                .arg(int(b), 4, 16, QLatin1Char('0')));
                ++i;
                continue;
            }
            size_t length = 0;
            char32_t c = 0;
            char32_t least = 0;
            // The lead byte selects the sequence length and the least code point that length may
            // encode; a stray continuation byte or a lead of 0xF8 or above reaches the else
            // branch.
            if ((b & 0xE0) == 0xC0) {
                length = 2;
                c = b & 0x1F;
                least = 0x80;
            } else if ((b & 0xF0) == 0xE0) {
                length = 3;
                c = b & 0x0F;
                least = 0x800;
            } else if ((b & 0xF8) == 0xF0) {
                length = 4;
                c = b & 0x07;
                least = 0x10000;
            } else {
                stop(i, "bytes that are not UTF-8 text");
            }
            // A sequence cut off by the end of the text.
            if (i + length > n)
                stop(i, "bytes that are not UTF-8 text");
            for (size_t k = 1; k < length; ++k) {
                if ((p[i + k] & 0xC0) != 0x80)
                    stop(i, "bytes that are not UTF-8 text");
                c = (c << 6) | (p[i + k] & 0x3F);
            }
            // least refuses overlong forms: C0 80 decodes to 0, under 0x80. isXmlChar refuses
            // surrogates and values past 0x10FFFF: ED A0 80 decodes to 0xD800.
            if (c < least || !isXmlChar(c))
                stop(i, QStringLiteral("character U+%1, which XML does not allow")
                            .arg(uint(c), 4, 16, QLatin1Char('0')));
            i += length;
        }
    }

    // No escapes apply: the value ends at the first matching quote, so the other kind of quote may
    // appear inside, and the returned view leaves out both quotes.
    std::string_view quoted(const char* message)
    {
        const char quote = peek();
        if (quote != '"' && quote != '\'')
            stop(m_pos, message);
        const size_t end = m_text.find(quote, m_pos + 1);
        if (end == std::string_view::npos)
            stop(m_pos, "a quoted value that is never closed");
        const std::string_view value = m_text.substr(m_pos + 1, end - m_pos - 1);
        m_pos = end + 1;
        return value;
    }

    void equals()
    {
        // Space is allowed on both sides, as in version = '1.0'.
        skipSpace();
        expect("=", "'=' was expected here");
        skipSpace();
    }

    void declaration()
    {
        m_pos += 5;
        requireSpace("the XML declaration must name its version");
        expect("version", "the XML declaration must name its version first");
        equals();
        const size_t versionAt = m_pos;
        const std::string_view version = quoted("the version must be quoted");
        // Accepts "1." followed by one or more digits, so "1.0" and "1.1" pass while "1." and
        // "2.0" stop.
        if (version.size() < 3 || version.substr(0, 2) != "1." ||
            !std::all_of(version.begin() + 2, version.end(),
                         [](char c) { return c >= '0' && c <= '9'; }))
            stop(versionAt, "the XML version must read 1.0");
        // Each optional part is looked for only after white space, which also holds the parts to
        // the order version, encoding, standalone.
        bool space = skipSpace();
        if (space && at("encoding")) {
            m_pos += 8;
            equals();
            const size_t encodingAt = m_pos;
            const std::string_view encoding = quoted("the encoding must be quoted");
            // An encoding name starts with a letter and goes on with letters, digits, '.', '_' or
            // '-': "UTF-8" passes, "8bit" stops.
            const bool valid = !encoding.empty() &&
                               ((encoding[0] >= 'A' && encoding[0] <= 'Z') ||
                                (encoding[0] >= 'a' && encoding[0] <= 'z')) &&
                               std::all_of(encoding.begin(), encoding.end(), [](char c) {
                                   return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                          (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                                          c == '-';
                               });
            if (!valid)
                stop(encodingAt, "the encoding name is not valid");
            space = skipSpace();
        }
        if (space && at("standalone")) {
            m_pos += 10;
            equals();
            const size_t standaloneAt = m_pos;
            const std::string_view standalone = quoted("standalone must be quoted");
            if (standalone != "yes" && standalone != "no")
                stop(standaloneAt, "standalone must be yes or no");
            skipSpace();
        }
        expect("?>", "the XML declaration holds something other than version, encoding and "
                     "standalone, in that order");
    }

    // Consumes space, comments and processing instructions until something else, which is left at
    // the cursor for the caller.
    void misc()
    {
        for (;;) {
            skipSpace();
            if (at("<!--"))
                comment();
            else if (at("<?"))
                processingInstruction();
            else
                return;
        }
    }

    void comment()
    {
        const size_t start = m_pos;
        m_pos += 4;
        // The first "--" must be the closing one: in "<!-- a -- b -->" the scan stops at the inner
        // dashes.
        const size_t dashes = m_text.find("--", m_pos);
        if (dashes == std::string_view::npos)
            stop(start, "a comment that is never closed");
        if (byteAt(dashes + 2) != '>')
            stop(dashes, "'--' inside a comment");
        m_pos = dashes + 3;
    }

    void processingInstruction()
    {
        const size_t start = m_pos;
        m_pos += 2;
        const std::string_view target = name();
        // The target xml is reserved in any case; | 0x20 folds ASCII upper case to lower for the
        // comparison.
        if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' &&
            (target[2] | 0x20) == 'l')
            stop(start, "an XML declaration that is not at the very start of the file");
        // A target may end the instruction at once, as in "<?go?>"; otherwise white space must
        // separate it from its text, which runs to the first "?>".
        if (at("?>")) {
            m_pos += 2;
            return;
        }
        requireSpace("a processing instruction's name must be followed by white space");
        const size_t end = m_text.find("?>", m_pos);
        if (end == std::string_view::npos)
            stop(start, "a processing instruction that is never closed");
        m_pos = end + 2;
    }

    void doctype()
    {
        m_pos += 9;
        requireSpace("white space must follow <!DOCTYPE");
        name();
        bool space = skipSpace();
        // The external identifier is optional; PUBLIC needs a public identifier and white space
        // before the system identifier that SYSTEM takes alone.
        if (space && (at("SYSTEM") || at("PUBLIC"))) {
            const bool isPublic = at("PUBLIC");
            m_pos += 6;
            requireSpace("white space must follow SYSTEM or PUBLIC");
            if (isPublic) {
                const size_t idAt = m_pos;
                const std::string_view id = quoted("the public identifier must be quoted");
                if (!std::all_of(id.begin(), id.end(), isPubidChar))
                    stop(idAt, "a character that a public identifier may not hold");
                requireSpace("white space must follow the public identifier");
            }
            quoted("the system identifier must be quoted");
            skipSpace();
        }
        if (peek() == '[') {
            ++m_pos;
            internalSubset();
            // internalSubset returns only with the cursor on ']', so this steps over it.
            ++m_pos; // the ']'
            skipSpace();
        }
        expect(">", "the document type declaration is not closed with '>'");
    }

    void internalSubset()
    {
        for (;;) {
            skipSpace();
            if (peek() == ']')
                return;
            if (atEnd())
                stop(m_pos, "the document type declaration is never closed");
            if (at("<!--"))
                comment();
            else if (at("<?"))
                processingInstruction();
            else if (peek() == '%')
                stop(m_pos, "a reference to a parameter entity that is not declared");
            else if (at("<!ENTITY"))
                throw Stop{static_cast<qsizetype>(m_pos),
                           QStringLiteral("the file declares entities, which VELK does not read"),
                           true};
            else if (at("<!ELEMENT") || at("<!ATTLIST") || at("<!NOTATION"))
                markupDeclaration();
            else
                stop(m_pos, "something other than a declaration in the document type "
                            "declaration");
        }
    }

    // An element, attribute-list or notation declaration: only what could break the document
    // is checked, as VELK does not validate.
    void markupDeclaration()
    {
        const size_t start = m_pos;
        // Skips "<!" so that name() reads the keyword ELEMENT, ATTLIST or NOTATION.
        m_pos += 2;
        const bool attributes = at("ATTLIST");
        name();
        for (;;) {
            const char c = peek();
            if (atEnd())
                stop(start, "a declaration that is never closed");
            if (c == '>') {
                ++m_pos;
                return;
            }
            if (c == '<')
                stop(m_pos, "'<' inside a declaration");
            if (c == '%')
                stop(m_pos, "a reference to a parameter entity that is not declared");
            // Quoted literals are stepped over whole, so a '>' inside quotes does not close the
            // declaration; in an ATTLIST they are checked as attribute values, references
            // included.
            if (c == '"' || c == '\'') {
                if (attributes)
                    attributeValue();
                else
                    quoted("");
                continue;
            }
            ++m_pos;
        }
    }

    void reference()
    {
        const size_t start = m_pos;
        ++m_pos;
        if (peek() == '#') {
            ++m_pos;
            // Only a lowercase 'x' marks hexadecimal; "&#X41;" stops as malformed because 'X' is
            // no digit.
            const bool hex = peek() == 'x';
            if (hex)
                ++m_pos;
            char32_t value = 0;
            size_t digits = 0;
            for (;; ++m_pos, ++digits) {
                const char c = peek();
                int digit = -1;
                if (c >= '0' && c <= '9')
                    digit = c - '0';
                else if (hex && c >= 'a' && c <= 'f')
                    digit = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F')
                    digit = c - 'A' + 10;
                if (digit < 0)
                    break;
                // Past the last code point the value no longer matters: it is refused.
                value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(digit), 0x110000);
            }
            if (digits == 0 || peek() != ';')
                stop(start, "a malformed character reference");
            ++m_pos;
            // "&#x41;" gives 0x41 and passes; "&#0;" and the clamped 0x110000 of a reference such
            // as "&#99999999999;" both stop here.
            if (!isXmlChar(value))
                stop(start, "a character reference to a character XML does not allow");
            return;
        }
        // Named references are limited to the five predefined entities, since no entity
        // declaration is ever accepted.
        const std::string_view entity = name("'&' that begins no reference (write &amp;)");
        if (peek() != ';')
            stop(start, "'&' that begins no reference (write &amp;)");
        ++m_pos;
        if (entity != "lt" && entity != "gt" && entity != "amp" && entity != "apos" &&
            entity != "quot")
            stop(start, QStringLiteral("a reference to the undeclared entity &%1;")
                            .arg(QString::fromUtf8(entity.data(), qsizetype(entity.size()))));
    }

    // '<' is refused, each '&' must begin a valid reference, and the other kind of quote may
    // appear inside.
    void attributeValue()
    {
        const char quote = peek();
        if (quote != '"' && quote != '\'')
            stop(m_pos, "an attribute value must be quoted");
        const size_t start = m_pos;
        ++m_pos;
        for (;;) {
            const char c = peek();
            if (atEnd())
                stop(start, "an attribute value that is never closed");
            if (c == quote) {
                ++m_pos;
                return;
            }
            if (c == '<')
                stop(m_pos, "'<' inside an attribute value (write &lt;)");
            if (c == '&')
                reference();
            else
                ++m_pos;
        }
    }

    // Reads a start tag; pushes its name when the element has content to follow.
    void startTag()
    {
        const size_t start = m_pos;
        ++m_pos;
        const std::string_view element = name();
        // Attribute names are gathered per tag, as views into the text, for the duplicate check
        // after the loop.
        m_attributes.clear();
        for (;;) {
            const bool space = skipSpace();
            // A self-closing tag pushes nothing, so an empty root such as <a/> ends element() at
            // once.
            if (at("/>")) {
                m_pos += 2;
                break;
            }
            if (peek() == '>') {
                ++m_pos;
                m_open.push_back(element);
                break;
            }
            if (atEnd())
                stop(start, "a tag that is never closed");
            // White space must come before each attribute: in <a x="1"y="2"> the scan stops at y.
            if (!space)
                stop(m_pos, "attributes must be separated by white space");
            m_attributes.push_back(name());
            equals();
            attributeValue();
        }
        if (m_attributes.size() > 1) {
            // Sorting puts equal names side by side: x, y, x becomes x, x, y and adjacent_find
            // finds the pair.
            std::sort(m_attributes.begin(), m_attributes.end());
            const auto twice = std::adjacent_find(m_attributes.begin(), m_attributes.end());
            if (twice != m_attributes.end())
                stop(start, QStringLiteral("attribute %1 appears twice in one tag")
                                .arg(QString::fromUtf8(twice->data(), qsizetype(twice->size()))));
        }
    }

    void element()
    {
        startTag();
        // Runs until the root's end tag empties the stack; child elements are pushed by startTag
        // instead of handled by recursion.
        while (!m_open.empty()) {
            const char c = peek();
            if (atEnd())
                stop(m_pos, QStringLiteral("the file ends inside element %1")
                                .arg(QString::fromUtf8(m_open.back().data(),
                                                       qsizetype(m_open.back().size()))));
            if (c == '&') {
                reference();
            } else if (c != '<') {
                characterData();
            } else if (at("</")) {
                const size_t start = m_pos;
                m_pos += 2;
                const std::string_view closing = name();
                skipSpace();
                expect(">", "an end tag that is not closed with '>'");
                // Names compare byte for byte, so </A> does not close <a>.
                if (closing != m_open.back())
                    stop(start,
                         QStringLiteral("end tag %1 does not match start tag %2")
                             .arg(QString::fromUtf8(closing.data(), qsizetype(closing.size())),
                                  QString::fromUtf8(m_open.back().data(),
                                                    qsizetype(m_open.back().size()))));
                m_open.pop_back();
            } else if (at("<!--")) {
                comment();
            } else if (at("<![CDATA[")) {
                // CDATA content is not examined beyond its end marker, the first "]]>".
                const size_t end = m_text.find("]]>", m_pos + 9);
                if (end == std::string_view::npos)
                    stop(m_pos, "a CDATA section that is never closed");
                m_pos = end + 3;
            } else if (at("<?")) {
                processingInstruction();
            } else if (startsName(m_pos + 1)) {
                startTag();
            } else {
                stop(m_pos, "'<' that begins no tag (write &lt;)");
            }
        }
    }

    // Runs to the next '<' or '&', refusing "]]>", which may only close a CDATA section.
    void characterData()
    {
        while (!atEnd()) {
            const char c = peek();
            if (c == '<' || c == '&')
                return;
            if (c == ']' && at("]]>"))
                stop(m_pos, "']]>' in text");
            ++m_pos;
        }
    }

    std::string_view m_text;
    size_t m_pos = 0;
    // Names of the elements whose end tag is still due, innermost last.
    std::vector<std::string_view> m_open;
    // Scratch list for one start tag's attribute names, cleared at each tag.
    std::vector<std::string_view> m_attributes;
};

} // namespace

// Tab, LF, CR and the ranges that leave out the other controls, the surrogates and 0xFFFE and
// 0xFFFF.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || inRange(c, 0x20, 0xD7FF) ||
           inRange(c, 0xE000, 0xFFFD) || inRange(c, 0x10000, 0x10FFFF);
}

// Returns nothing for well-formed text; the Scanner lives only for this call, so its views of utf8
// cannot outlive the caller's bytes.
std::optional<XmlFault> findXmlFault(QByteArrayView utf8)
{
    try {
        Scanner(utf8).document();
    } catch (const Stop& s) {
        return XmlFault{s.offset, s.refused ? s.message
                                            : QStringLiteral("not well-formed XML: ") + s.message};
    }
    return std::nullopt;
}
