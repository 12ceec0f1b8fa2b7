// The store's four list loaders, each given the same arbitrary bytes as its file.

#include "StoreFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (fuzz::silenceQt(), true);
    (void)quiet;
    const QByteArray input = fuzz::bytes(data, size);
    for (const char* file : {"exercise.xml", "reminder.xml", "workstation.xml", "animations.xml"})
        fuzz::writeDataFile(file, input);
    fuzz::NoMessages messages;
    GetData store(fuzz::scratch().path(), messages);
    // A value that does not convert is a run-time error, which the program reports.
    try {
        store.LoadExercises();
    } catch (const RuntimeError&) {
    }
    try {
        store.LoadReminders();
    } catch (const RuntimeError&) {
    }
    try {
        store.LoadSetupSteps();
    } catch (const RuntimeError&) {
    }
    try {
        store.LoadAnimations();
    } catch (const RuntimeError&) {
    }
    return 0;
}
