#pragma once

#include <QString>
#include <QStringList>

// The words on the introduction's page pictures, for those who cannot see them: a screen
// reader reads them as the description of the page on show.
//
// "images\intro.txt" below the base folder is the text the pages are drawn from: "[page N]"
// starts a page, "heading:" gives its heading, "art:" names its drawing (left out here), lines
// starting with "#" are comments, and "**" marks bold words (the marks are left out). Each
// page's text is its heading, then its paragraphs, one per line. A missing file gives none.
// With a language ("de"), "images\de\intro.txt" where it exists, the words of that language's
// page pictures.
QStringList ReadIntroPageTexts(const QString& baseDir, const QString& language = {});
QStringList IntroPageTexts(const QString& text);
