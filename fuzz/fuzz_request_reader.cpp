// The running VELK's reader of requests on any bytes, taken in pieces as the socket brings
// them: the first byte of the input chooses how the rest is cut.

#include "FuzzSupport.h"
#include "core/requests/RequestReader.h"

#include <algorithm>

namespace {

// What the reader must make of the whole input, by the plain rule: the first line, if it ends
// within the longest line, names the request.
struct Expected {
    RequestReader::State state;
    std::optional<Request> request;
};

Expected expected(const QByteArray& input)
{
    const qsizetype end = input.indexOf('\n');
    if (end >= 0 && end <= RequestReader::kMaxLine)
        return {RequestReader::State::Done,
                requestFromWireName(QString::fromUtf8(input.first(end).trimmed()))};
    if (end < 0 && input.size() <= RequestReader::kMaxLine)
        return {RequestReader::State::Reading, std::nullopt};
    return {RequestReader::State::TooLong, std::nullopt};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (fuzz::silenceQt(), true);
    (void)quiet;
    if (size == 0)
        return 0;
    // Piece sizes from 1 to 16 bytes, or the reader's whole want at once when the byte is 0.
    const unsigned cut = data[0] % 17;
    const QByteArray input = fuzz::bytes(data + 1, size - 1);

    RequestReader reader;
    qsizetype offset = 0;
    qsizetype taken = 0;
    while (offset < input.size() && reader.state() == RequestReader::State::Reading) {
        const qsizetype wanted = reader.wanted();
        if (wanted <= 0 || wanted > RequestReader::kMaxLine + 1)
            std::abort();
        const qsizetype length = std::min<qsizetype>(
            cut == 0 ? wanted : std::min<qsizetype>(cut, wanted), input.size() - offset);
        reader.take(QByteArrayView(input).sliced(offset, length));
        offset += length;
        taken += length;
    }
    // The reader never needs more than one line and a byte.
    if (taken > RequestReader::kMaxLine + 1)
        std::abort();
    const Expected want = expected(input);
    if (reader.state() != want.state || reader.request() != want.request)
        std::abort();
    // Once finished, more bytes change nothing.
    if (reader.state() != RequestReader::State::Reading) {
        reader.take("about\n");
        if (reader.state() != want.state || reader.request() != want.request)
            std::abort();
    }
    return 0;
}
