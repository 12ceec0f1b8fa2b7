#include "RequestReader.h"

RequestReader::State RequestReader::take(QByteArrayView piece)
{
    if (m_state != State::Reading)
        return m_state;
    const qsizetype end = piece.indexOf('\n');
    const QByteArrayView line = end < 0 ? piece : piece.first(end);
    if (m_line.size() + line.size() > kMaxLine) {
        m_state = State::TooLong;
        m_line.clear();
        return m_state;
    }
    m_line.append(line.data(), line.size());
    if (end < 0)
        return m_state;
    m_state = State::Done;
    // A line end of CR LF is as good as LF.
    m_request = requestFromWireName(QString::fromUtf8(m_line.trimmed()));
    m_line.clear();
    return m_state;
}

qsizetype RequestReader::wanted() const
{
    // One byte past the longest line: enough to see either its end or that it is too long.
    return m_state == State::Reading ? kMaxLine + 1 - m_line.size() : 0;
}
