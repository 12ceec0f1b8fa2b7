// velk-character: packs, checks and renders character files.
//   velk-character pack <srcdir> <out.acs>
//   velk-character validate <file>
//   velk-character sheet <file> <out.png>

#include "ContactSheet.h"
#include "character/CharacterFile.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {

// Usage errors exit with 2, apart from the 1 that failed runs return.
int usage()
{
    std::fputs("usage: velk-character pack <srcdir> <out.acs>\n"
               "       velk-character validate <file>\n"
               "       velk-character sheet <file> <out.png>\n",
               stderr);
    return 2;
}

void printProblems(const QString& file, const std::vector<CharacterProblem>& problems)
{
    for (const CharacterProblem& problem : problems)
        std::fprintf(stderr, "%s:%d: %s\n", qPrintable(file), problem.line,
                     qPrintable(problem.message));
}

} // namespace

int main(int argc, char* argv[])
{
    // The tool runs in builds without a display: the offscreen platform renders just as well.
    QByteArrayList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << argv[i];
    // The platform is forced by adding "-platform offscreen" to the arguments. The pointers point
    // into `arguments`, which lives until `main` returns, and a null pointer ends the list as argv
    // requires.
    arguments << "-platform"
              << "offscreen";
    // `count` is passed by reference because QGuiApplication may change it as it takes the options
    // it understands.
    int count = int(arguments.size());
    std::vector<char*> pointers;
    for (QByteArray& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    QGuiApplication app(count, pointers.data());

    // `mid(1)` drops the program name, so args[0] is the command.
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("pack")) {
        QString file;
        // `packCharacter` reports in `file` which file the problems refer to.
        const auto problems = packCharacter(args[1], args[2], &file);
        printProblems(file, problems);
        return problems.empty() ? 0 : 1;
    }
    if (args.size() == 2 && args[0] == QLatin1String("validate")) {
        const CharacterReadResult result = readCharacterFile(args[1]);
        printProblems(args[1], result.problems);
        if (result.model)
            std::printf("%s: character \"%s\", %d parts, %d animations\n", qPrintable(args[1]),
                        qPrintable(result.model->name), int(result.model->parts.size()),
                        int(result.model->animations.size()));
        // Success depends on whether a model was read, so a file that still yields a model exits
        // with 0 even when problems were printed.
        return result.model ? 0 : 1;
    }
    if (args.size() == 3 && args[0] == QLatin1String("sheet")) {
        const CharacterReadResult result = readCharacterFile(args[1]);
        printProblems(args[1], result.problems);
        if (!result.model)
            return 1;
        // `save` picks the image format from the extension of the output name.
        if (!renderContactSheet(*result.model).save(args[2])) {
            std::fprintf(stderr, "%s: cannot be written\n", qPrintable(args[2]));
            return 1;
        }
        return 0;
    }
    return usage();
}
