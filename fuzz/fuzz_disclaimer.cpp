// The disclaimer reader on any bytes: line ends, encodings, byte order marks.

#include "FuzzSupport.h"
#include "core/screens/Disclaimer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (fuzz::silenceQt(), true);
    (void)quiet;
    const QByteArray input = fuzz::bytes(data, size);
    const QString text = DisclaimerText(input);
    // Every CR is part of a line end, and line ends become "\n": none survives.
    if (text.contains(QLatin1Char('\r')))
        std::abort();
    // Read from the file it is the same text.
    fuzz::writeFile(fuzz::scratchPath(QStringLiteral("data/disclaimer.dat")), input);
    if (ReadDisclaimer(fuzz::scratch().path()) != text)
        std::abort();
    return 0;
}
