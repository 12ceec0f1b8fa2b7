// SetOption's rewrite of an options file of arbitrary bytes. Which option and value are
// written depends on the input's length, so that the file itself is the whole input.

#include "StoreFiles.h"

#include <cstdlib>
#include <optional>

namespace {

std::optional<QString> readOption(GetData& store, const QString& name)
{
    try {
        return store.GetOption(name);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

} // namespace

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

    QList<std::optional<QString>> before;
    for (const QString& option : fuzz::optionNames())
        before.append(readOption(store, option));
    try {
        store.SetOption(name, value);
    } catch (const RuntimeError&) {
        return 0;
    }
    // A saved file reads back: the option holds the new value, or, where the file had no
    // option of that name, what it held before; every other option is untouched.
    for (qsizetype i = 0; i < fuzz::optionNames().size(); ++i) {
        const QString& option = fuzz::optionNames()[i];
        const std::optional<QString> after = readOption(store, option);
        if (!after)
            std::abort();
        if (option == name ? (*after != value && after != before[i]) : after != before[i])
            std::abort();
    }
    return 0;
}
