#include "CharacterPacking.h"

UnpackedFile unpackFile(const QString& path, const QString& encoding, const QByteArray& text)
{
    QByteArray data = QByteArray::fromBase64(text);
    if (encoding == QLatin1String("zlib-base64")) {
        data = qUncompress(data);
        // qUncompress gives an empty array on bad data, so an empty result from non-empty text
        // counts as damage; empty text simply unpacks to nothing.
        if (data.isEmpty() && !text.isEmpty())
            return {{}, QStringLiteral("embedded file \"%1\" is damaged").arg(path)};
    } else if (encoding != QLatin1String("base64")) {
        return {{}, QStringLiteral("<file>: unknown encoding \"%1\"").arg(encoding)};
    }
    return {data, {}};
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
