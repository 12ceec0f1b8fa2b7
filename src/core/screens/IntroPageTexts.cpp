/*
 * Turns the intro text into one string per page. Lines are trimmed, comment and art lines are
 * dropped, and consecutive text lines are joined into paragraphs, which blank lines, bullets and
 * headings close.
 */
#include "IntroPageTexts.h"

#include "core/base/Paths.h"

#include <QFile>
#include <QRegularExpression>

QStringList ReadIntroPageTexts(const QString& baseDir, const QString& language)
{
    QFile file(localizedPath(baseDir, QStringLiteral("images\\intro.txt"), language));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return IntroPageTexts(QString::fromUtf8(file.readAll()));
}

QStringList IntroPageTexts(const QString& text)
{
    static const QRegularExpression pageLine(QStringLiteral("^\\[page \\d+\\]$"));
    QStringList pages;
    QStringList lines; // of the page being read: heading first, then paragraphs
    QString paragraph;
    const auto closeParagraph = [&] {
        if (!paragraph.isEmpty())
            lines << paragraph;
        paragraph.clear();
    };
    const auto closePage = [&] {
        closeParagraph();
        // A page with no heading and no text adds no entry, so each later page moves down one
        // index.
        if (!lines.isEmpty())
            pages << lines.join(u'\n');
        lines.clear();
    };
    bool inPage = false;
    // Trimming also removes the CR of a CR LF line end. Lines before the first page marker are
    // ignored, and the marker's number is not used: pages come in file order.
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'#'))
            continue;
        if (pageLine.match(line).hasMatch()) {
            if (inPage)
                closePage();
            inPage = true;
            continue;
        }
        if (!inPage || line.startsWith(QLatin1String("art:")))
            continue;
        line.remove(QStringLiteral("**"));
        if (line.startsWith(QLatin1String("heading:"))) {
            closeParagraph();
            // Prepending puts the heading first even when it follows paragraphs: "[page 1]", "A",
            // "heading: Hi" gives "Hi\nA".
            lines.prepend(line.mid(8).trimmed());
        } else if (line.isEmpty()) {
            closeParagraph();
        } else if (line.startsWith(QLatin1String("- "))) {
            closeParagraph();
            paragraph = line;
        } else {
            paragraph += paragraph.isEmpty() ? line : u' ' + line;
        }
    }
    if (inPage)
        closePage();
    return pages;
}
