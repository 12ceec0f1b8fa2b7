/*
 * Converts embedded file text to bytes and back. unpackFile decodes Base64 and, for zlib-base64,
 * inflates the result through inflateBlock. inflateBlock reads the declared length first and
 * refuses an oversized file before allocating for it. packFiles does the reverse with qCompress at
 * level 9, whose output is the length-prefixed block that inflateBlock reads, then Base64.
 */
#include "CharacterPacking.h"

#include <QtEndian>

#include <zlib.h>

namespace {

// The size is 0 and tooLarge is false, so callers report the problem text instead of a size.
UnpackedFile damaged(const QString& path)
{
    return {{}, QStringLiteral("embedded file \"%1\" is damaged").arg(path), 0, false};
}

// Inflates a Qt compressed block (4-byte big-endian length, then a zlib stream) into exactly
// the length it declares; a stream that ends early or runs on is damaged.
UnpackedFile inflateBlock(const QString& path, const QByteArray& block, qint64 limit)
{
    if (block.size() < 4)
        return damaged(path);
    const qint64 declared = qFromBigEndian<quint32>(block.constData());
    // The declared size is checked before any allocation. For example, a header declaring 3 MiB
    // against a 2 MiB limit returns tooLarge without inflating.
    if (declared > limit)
        return {{}, {}, declared, true};
    // One byte more than declared, so that a stream longer than it says shows.
    QByteArray data(declared + 1, Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return damaged(path);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.constData() + 4));
    stream.avail_in = static_cast<uInt>(block.size() - 4);
    stream.next_out = reinterpret_cast<Bytef*>(data.data());
    stream.avail_out = static_cast<uInt>(data.size());
    const int result = inflate(&stream, Z_FINISH);
    // The stream must end and produce exactly the declared count. Because the buffer is one byte
    // larger, a stream that produces more than declared fills it without ending and fails.
    const bool whole = result == Z_STREAM_END && qint64(stream.total_out) == declared;
    inflateEnd(&stream);
    if (!whole)
        return damaged(path);
    data.truncate(declared);
    return {data, {}, declared, false};
}

} // namespace

UnpackedFile unpackFile(const QString& path, const QString& encoding, const QByteArray& text,
                        qint64 limit)
{
    // Decoding happens before the encoding is checked. A zlib-base64 file with empty text unpacks
    // to empty data with no problem.
    const QByteArray decoded = QByteArray::fromBase64(text);
    if (encoding == QLatin1String("zlib-base64")) {
        if (text.isEmpty())
            return {};
        return inflateBlock(path, decoded, limit);
    }
    if (encoding != QLatin1String("base64"))
        return {{}, QStringLiteral("<file>: unknown encoding \"%1\"").arg(encoding), 0, false};
    // Plain Base64 is decoded in full before its size is compared with the limit.
    if (decoded.size() > limit)
        return {{}, {}, decoded.size(), true};
    return {decoded, {}, decoded.size(), false};
}

QByteArray packFiles(const std::vector<std::pair<QString, QByteArray>>& files)
{
    QByteArray embedded = "<embedded>\n";
    for (const auto& [path, contents] : files)
        embedded += "  <file path=\"" + path.toHtmlEscaped().toUtf8() +
                    "\" encoding=\"zlib-base64\">" + qCompress(contents, 9).toBase64() +
                    "</file>\n";
    embedded += "</embedded>\n";
    return embedded;
}
