// GetOption on an options file of arbitrary bytes.

#include "StoreFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The handler is installed once, on the first input, since a static's initializer runs only
    // once.
    static const bool quiet = (fuzz::silenceQt(), true);
    (void)quiet;
    fuzz::writeDataFile("options.xml", fuzz::bytes(data, size));
    fuzz::NoMessages messages;
    GetData store(fuzz::scratch().path(), messages);
    for (const QString& name : fuzz::optionNames()) {
        // Run-time errors from a bad file are expected and swallowed; any other exception escapes
        // to the fuzzer.
        try {
            store.GetOption(name);
        } catch (const RuntimeError&) {
        }
    }
    return 0;
}
