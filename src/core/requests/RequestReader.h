#pragma once

#include "CommandLine.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// A request as a running VELK receives it from a later start: bytes in pieces as the socket
// brings them, up to the end of the first line. A request is a word, so a line longer than a
// few dozen bytes is not waited for: the connection is cut instead of buffered.
class RequestReader {
public:
    // The longest line taken, without its line end.
    static constexpr qsizetype kMaxLine = 64;

    enum class State {
        Reading, // no line end yet
        Done,    // a line has come: `request()` tells what it asks
        TooLong, // more than kMaxLine bytes without a line end
    };

    // Takes the next piece and tells the state after it. Once the state is no longer Reading,
    // further pieces change nothing.
    State take(QByteArrayView piece);
    State state() const { return m_state; }
    // How many more bytes are worth reading from the socket: what is read beyond them is
    // never looked at.
    qsizetype wanted() const;
    // Once Done: the request the line names, or nothing for a line that names none.
    std::optional<Request> request() const { return m_request; }

private:
    QByteArray m_line;
    State m_state = State::Reading;
    std::optional<Request> m_request;
};
