// The character loader on a source description of arbitrary bytes. The part pictures of the
// test sample and of Merlin are copied into folders of their own; a description named Merlin
// is read in Merlin's folder, any other in the sample's, so that the pictures they name load.

#include "CharacterFuzz.h"

#if !defined(VELK_SAMPLE_PARTS) || !defined(VELK_MERLIN_PARTS)
#error "VELK_SAMPLE_PARTS and VELK_MERLIN_PARTS must name the folders of part pictures"
#endif

namespace {

void copyPictures(const QString& from, const QString& to)
{
    for (const QFileInfo& file : QDir(from).entryInfoList({QStringLiteral("*.svg")})) {
        QFile in(file.filePath());
        if (in.open(QIODevice::ReadOnly))
            fuzz::writeFile(fuzz::scratchPath(to + file.fileName()), in.readAll());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    (void)argc;
    fuzz::startGuiApplication((*argv)[0]);
    copyPictures(QStringLiteral(VELK_SAMPLE_PARTS), QStringLiteral("sample/parts/"));
    copyPictures(QStringLiteral(VELK_MERLIN_PARTS), QStringLiteral("merlin/parts/"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QString folder =
        input.contains("name=\"Merlin\"") ? QStringLiteral("merlin/") : QStringLiteral("sample/");
    fuzz::checkModel(validateCharacter(fuzz::scratchPath(folder + "character.xml"), input));
    return 0;
}
