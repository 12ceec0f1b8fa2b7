// velk-content: shows how VELK reads a content folder (dump) and what is wrong in it (check).

#include "ContentChecker.h"
#include "ContentDumper.h"

#include "core/base/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

namespace {

constexpr const char* kUsage =
    "usage: velk-content dump [--user FILE] [DIR]\n"
    "       velk-content check [--user FILE] [DIR]\n"
    "DIR is an installation folder holding data/ and images/ (default: the current folder, or\n"
    "       the installed one when the current folder holds no data/).\n"
    "--user FILE names a user's options file (~/.config/VELK/options.xml), which VELK reads\n"
    "       before the installation's data/options.xml.\n"
    "dump   runs what VELK runs at start-up and prints the outcome as JSON;\n"
    "       exit status 1 when loading stops on an error.\n"
    "check  prints every problem as file:line: message; exit status 1 when there are errors.\n";

// Writes exactly text.size() bytes, so the output needs no terminating zero.
void write(std::FILE* stream, const QByteArray& text)
{
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stream);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString userFile;
    // --user is taken only after the command and only with a following word: dump --user u.xml d
    // leaves dump d. Elsewhere it stays in args and the check below rejects it.
    const qsizetype user = args.indexOf(QStringLiteral("--user"));
    if (user >= 1 && user + 1 < args.size()) {
        userFile = args[user + 1];
        args.remove(user, 2);
    }
    // Status 2 marks a usage error: no command, an unknown command, more than one DIR, a stray
    // --user, or a FILE that begins with a dash.
    if (args.isEmpty() || args.size() > 2 || args.contains(QStringLiteral("--user")) ||
        userFile.startsWith(u'-') ||
        (args[0] != QLatin1String("dump") && args[0] != QLatin1String("check"))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Without DIR, the installation VELK itself would use when started here. An empty base is
    // the current folder, and file names in the output stay short.
    QString dir;
    if (args.size() > 1) {
        dir = args[1];
    } else {
        const QString found = installationFolder();
        if (found != QDir::currentPath())
            dir = found;
    }

    if (args[0] == QLatin1String("dump")) {
        bool failed = false;
        // The JSON is written even when loading failed; only the exit status tells the two apart.
        write(stdout, ContentDumper(dir, userFile).dump(failed));
        return failed ? 1 : 0;
    }

    int errors = 0;
    int warnings = 0;
    // Each finding goes to stdout as its own line and is counted as an error or a warning by its
    // flag.
    for (const ContentChecker::Finding& finding : ContentChecker(dir, userFile).check()) {
        write(stdout, finding.text().toUtf8() + '\n');
        (finding.error ? errors : warnings)++;
    }
    // The totals go to stderr, and only when something was found, so a clean folder prints nothing
    // at all.
    if (errors + warnings > 0)
        write(stderr,
              QStringLiteral("%1 error(s), %2 warning(s)\n").arg(errors).arg(warnings).toUtf8());
    // Warnings alone still exit with 0.
    return errors > 0 ? 1 : 0;
}
