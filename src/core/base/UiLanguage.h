#pragma once

#include <QString>
#include <QStringList>

// The language VELK speaks: the person's choice in the option "Language", or else the first of
// the desktop's languages that VELK is translated into. English is the source of every text
// and the answer whenever nothing else fits.

inline const QString kSourceLanguage = QStringLiteral("en");

// The languages VELK is translated into, besides English: those built into the program.
QStringList translatedLanguages();

// The file in an installation folder that holds an organisation's own translation of the
// program's texts into `language`: translations/velk_<language>.qm.
QString installedTranslationFile(const QString& baseDir, const QString& language);

// The built-in languages and those the installation folder adds with a file of its own.
QStringList availableLanguages(const QString& baseDir);

// The language part of a locale or language tag: "de" for "de_DE.UTF-8", "de-CH" or "DE";
// empty for "C", "POSIX" and text that names no language.
QString languageCode(const QString& tag);

// `option` is the option's value (empty: follow the desktop); `desktopLanguages` is the
// desktop's list in order of preference (QLocale::system().uiLanguages()); `available` the
// translated languages. The option names one language: when VELK does not speak it, English.
// The desktop's list is read in order, and its first language that VELK speaks (English
// included) wins; a list with none of them is English.
QString chooseLanguage(const QString& option, const QStringList& desktopLanguages,
                       const QStringList& available = translatedLanguages());
