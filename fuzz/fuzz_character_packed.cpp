// The character loader on a packed file of arbitrary bytes, in a folder of its own, so that
// every picture has to come out of its <embedded> element.

#include "CharacterFuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    (void)argc;
    fuzz::startGuiApplication((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::checkModel(validateCharacter(fuzz::scratchPath(QStringLiteral("alone/Merlin.acs")),
                                       fuzz::bytes(data, size)));
    return 0;
}
