#include "Disclaimer.h"

#include "base/Paths.h"
#include "content/XmlEncoding.h"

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
    QFile file(path);
    // A translation that cannot be shown gives way to the English text. (Paths are compared as
    // made: QFile gives its name back in Qt's form, not the system's.)
    const auto orEnglish = [&] {
        return path == english ? MissingDisclaimerNotice() : ReadDisclaimer(baseDir);
    };
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "VELK: the disclaimer" << file.fileName()
                             << "cannot be read:" << file.errorString();
        return orEnglish();
    }
    // Read one byte past the limit, so that a file that grows while it is read, or a device
    // that reports no size, is caught too.
    const QByteArray bytes = file.read(kMaxDisclaimerBytes + 1);
    if (bytes.size() > kMaxDisclaimerBytes) {
        qWarning().noquote() << "VELK: the disclaimer" << file.fileName()
                             << "cannot be read: it is larger than" << kMaxDisclaimerBytes
                             << "bytes";
        return orEnglish();
    }
    return DisclaimerText(bytes);
}
