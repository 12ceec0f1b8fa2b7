/*
 * Builds indented JSON into one byte buffer, token by token. Each token first calls separate(),
 * which adds the comma and the newline indented two spaces per level; a key leaves a flag so its
 * value stays on the same line. Each begin needs its end, and each key exactly one value.
 */
#include "JsonWriter.h"

namespace {

QByteArray quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out.toUtf8();
}

} // namespace

void JsonWriter::newline()
{
    m_out += '\n';
    m_out += QByteArray(m_depth * 2, ' ');
}

void JsonWriter::separate()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_first)
        m_out += ',';
    // At depth 0 nothing is indented, so the top-level object starts at the buffer's first byte.
    if (m_depth > 0)
        newline();
    m_first = false;
}

void JsonWriter::beginObject()
{
    separate();
    m_out += '{';
    ++m_depth;
    m_first = true;
}

void JsonWriter::endObject()
{
    --m_depth;
    // An empty object stays {} on one line, since m_first is still set.
    if (!m_first)
        newline();
    m_out += '}';
    m_first = false;
    // Closing the top-level object ends the text with a newline.
    if (m_depth == 0)
        m_out += '\n';
}

void JsonWriter::beginArray(const char* name)
{
    if (name)
        key(name);
    separate();
    m_out += '[';
    ++m_depth;
    m_first = true;
}

void JsonWriter::endArray()
{
    --m_depth;
    if (!m_first)
        newline();
    m_out += ']';
    m_first = false;
}

void JsonWriter::key(const char* name)
{
    separate();
    m_out += quoted(QString::fromUtf8(name)) + ": ";
    m_afterKey = true;
}

void JsonWriter::value(const QString& text)
{
    separate();
    m_out += quoted(text);
}

void JsonWriter::value(qint64 number)
{
    separate();
    m_out += QByteArray::number(number);
}

void JsonWriter::null()
{
    separate();
    m_out += "null";
}

void JsonWriter::field(const char* name, const QString& text)
{
    key(name);
    value(text);
}

void JsonWriter::field(const char* name, qint64 number)
{
    key(name);
    value(number);
}
