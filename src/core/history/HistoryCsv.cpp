/*
 * Builds CSV text for the history: a fixed header, then one row per event ending in CRLF. Times
 * carry their UTC offset, and free-text fields are quoted only when they need to be.
 */
#include "HistoryCsv.h"

#include <QStringList>

#include <cstdlib>

namespace {

QString csvField(const QString& text)
{
    // Quotes a field only when it holds a comma, a quote or a line break, and doubles inner
    // quotes: say "hi" becomes "say ""hi""".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QString historyCsvHeader()
{
    return QStringLiteral("time,event,detail,origin,due,seconds\r\n");
}

QString isoTimeWithOffset(const QDateTime& time)
{
    if (!time.isValid())
        return {};
    const int offset = time.offsetFromUtc();
    // The sign comes from the offset and the digits from its magnitude: -19800 seconds is 330
    // minutes, written "-05:30".
    const int minutes = std::abs(offset) / 60;
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString historyCsvRow(const HistoryEvent& event)
{
    const QStringList fields{isoTimeWithOffset(event.at),  historyKindName(event.kind),
                             csvField(event.detail),       csvField(event.origin),
                             isoTimeWithOffset(event.due), QString::number(event.seconds)};
    return fields.join(u',') + QStringLiteral("\r\n");
}
