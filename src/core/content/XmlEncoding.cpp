/*
 * Turns an XML file's bytes into UTF-8 for the parser. A byte-order mark or a UTF-16/32 pattern
 * decides first; otherwise the encoding in the XML declaration decides, with Latin-1 and
 * Windows-1252 handled here and other names given to QStringDecoder.
 */
#include "XmlEncoding.h"

#include <QString>
#include <QStringDecoder>

#include <array>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; its five unused bytes keep their
// Latin-1 meaning, as browsers do.
constexpr std::array<char16_t, 32> kWindows1252{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The encoding named by the XML declaration at the start of `bytes`, in lower case, or empty.
QByteArray declaredEncoding(const QByteArray& bytes)
{
    // Only a declaration at the very first byte counts.
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    // A declaration not closed within the first 1024 bytes is ignored.
    if (end < 0 || end > 1024)
        return {};
    // encoding = "name" or 'name', spaces around the "=" allowed; plain code rather than a
    // regular expression, whose compiler the idle program would keep in memory.
    const QByteArrayView declaration(bytes.constData(), end);
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    };
    const auto isNameChar = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == ':' || c == '-';
    };
    // Tries every "encoding" in the declaration, skipping any not followed by "=" and a quote.
    for (qsizetype at = declaration.indexOf("encoding"); at >= 0;
         at = declaration.indexOf("encoding", at + 1)) {
        qsizetype i = at + 8;
        while (i < end && isSpace(declaration[i]))
            ++i;
        if (i >= end || declaration[i] != '=')
            continue;
        ++i;
        while (i < end && isSpace(declaration[i]))
            ++i;
        if (i >= end || (declaration[i] != '"' && declaration[i] != '\''))
            continue;
        const char quote = declaration[i++];
        const qsizetype first = i;
        while (i < end && isNameChar(declaration[i]))
            ++i;
        // The name must run up to the same quote it opened with; a space or other character inside
        // it rejects this occurrence.
        if (i < end && declaration[i] == quote)
            return declaration.sliced(first, i - first).toByteArray().toLower();
    }
    return {};
}

} // namespace

QByteArray fromWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Each byte becomes one character: bytes 0x80 to 0x9F come from the table at byte - 0x80,
        // and every other byte becomes the same code point.
        text[i] = (byte >= 0x80 && byte <= 0x9F) ? QChar(kWindows1252[byte - 0x80]) : QChar(byte);
    }
    return text.toUtf8();
}

QByteArray xmlAsUtf8(const QByteArray& fileBytes)
{
    // Qt finds byte-order marks and, from the expected '<', unmarked UTF-16 and UTF-32. UTF-8 goes
    // on so that its mark is cut below.
    const auto detected = QStringConverter::encodingForData(fileBytes, u'<');
    if (detected && *detected != QStringConverter::Utf8) {
        QStringDecoder decoder(*detected);
        return QString(decoder(fileBytes)).toUtf8();
    }
    if (fileBytes.startsWith("\xEF\xBB\xBF"))
        return fileBytes.mid(3);

    const QByteArray encoding = declaredEncoding(fileBytes);
    // No declaration, or an ASCII or UTF-8 one, leaves the bytes as they are, as XML reads them as
    // UTF-8 by default.
    if (encoding.isEmpty() || encoding == "utf-8" || encoding == "utf8" || encoding == "us-ascii" ||
        encoding == "ascii")
        return fileBytes;
    if (encoding == "iso-8859-1" || encoding == "iso8859-1" || encoding == "iso_8859-1" ||
        encoding == "latin1" || encoding == "latin-1" || encoding == "l1") {
        QStringDecoder decoder(QStringConverter::Latin1);
        return QString(decoder(fileBytes)).toUtf8();
    }
    if (encoding == "windows-1252" || encoding == "cp1252" || encoding == "x-cp1252")
        return fromWindows1252(fileBytes);
    QStringDecoder decoder(encoding.constData());
    // A name Qt cannot decode leaves the bytes unchanged for the parser.
    if (!decoder.isValid())
        return fileBytes;
    return QString(decoder(fileBytes)).toUtf8();
}
