// SetOption's rewrite of an options file of arbitrary bytes. Which option and value are
// written depends on the input's length, so that the file itself is the whole input.

#include "StoreFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (fuzz::silenceQt(), true);
    (void)quiet;
    static const QStringList values = {QStringLiteral("45"), QStringLiteral("True"),
                                       QStringLiteral("a <b> & \"c\" ]]> \u00e9\U0001F600"),
                                       QString()};
    fuzz::writeDataFile("options.xml", fuzz::bytes(data, size));
    fuzz::NoMessages messages;
    GetData store(fuzz::scratch().path(), messages);
    const QString& name = fuzz::optionNames()[qsizetype(size % 4)];
    const QString& value = values[qsizetype(size / 4 % 4)];
    try {
        store.SetOption(name, value);
        // What was written is read back.
        store.GetOption(name);
    } catch (const RuntimeError&) {
    }
    return 0;
}
