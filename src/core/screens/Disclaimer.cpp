#include "Disclaimer.h"

#include "core/base/FileRead.h"
#include "core/base/Paths.h"
#include "core/content/XmlEncoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringConverter>
#include <QStringList>
#include <QtDebug>

namespace {

QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Older files come in the Windows ANSI code page.
    return QString::fromUtf8(fromWindows1252(bytes));
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    QString line;
    bool open = false; // characters read since the last line ending
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            lines << line;
            line.clear();
            open = false;
        } else {
            line += c;
            open = true;
        }
    }
    if (open)
        lines << line;
    return lines;
}

} // namespace

QString DisclaimerText(const QByteArray& bytes)
{
    QString text;
    for (const QString& line : splitLines(decode(bytes))) {
        if (text.isEmpty())
            text = line;
        else
            text += u'\n' + line;
    }
    return text;
}

QString MissingDisclaimerNotice()
{
    return QCoreApplication::translate(
        "Disclaimer", "The disclaimer file data/disclaimer.dat is missing or cannot be read.");
}

QString ReadDisclaimer(const QString& baseDir, const QString& language)
{
    const QString english = resolvePath(baseDir, QStringLiteral("data\\disclaimer.dat"));
    const QString path = localizedPath(baseDir, QStringLiteral("data\\disclaimer.dat"), language);
    // A translation that cannot be shown gives way to the English text.
    const auto orEnglish = [&] {
        return path == english ? MissingDisclaimerNotice() : ReadDisclaimer(baseDir);
    };
    // Only a regular file is read, so that a FIFO or a device in its place cannot hold the
    // introduction or the about box.
    const FileRead file = readRegularFile(path, kMaxDisclaimerBytes);
    if (file.status != FileRead::Status::Read) {
        qWarning().noquote() << "VELK: the disclaimer" << path << "cannot be read:" << file.error;
        return orEnglish();
    }
    const QByteArray& bytes = file.bytes;
    return DisclaimerText(bytes);
}
