/*
 * Finds the interface languages and picks one. The available set is three built-in codes plus any
 * velk_<code>.qm in the translations folder. languageCode reduces locale names and tags to a
 * lowercase code. chooseLanguage matches the option, or else the desktop's list, against that set.
 */
#include "UiLanguage.h"

#include "Paths.h"

#include <QDir>
#include <QRegularExpression>

QStringList translatedLanguages()
{
    return {QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es")};
}

QString installedTranslationFile(const QString& baseDir, const QString& language)
{
    return resolvePath(baseDir, QStringLiteral("translations\\velk_%1.qm").arg(language));
}

QStringList availableLanguages(const QString& baseDir)
{
    QStringList languages = translatedLanguages();
    const QDir folder(resolvePath(baseDir, QStringLiteral("translations")));
    for (const QString& file : folder.entryList({QStringLiteral("velk_*.qm")}, QDir::Files)) {
        // mid(5) drops "velk_". "velk_pt_BR.qm" yields "pt" but is not named "velk_pt.qm", so it
        // is skipped.
        const QString code = languageCode(file.mid(5));
        if (!code.isEmpty() && code != kSourceLanguage && !languages.contains(code) &&
            file == QStringLiteral("velk_%1.qm").arg(code))
            languages.append(code);
    }
    return languages;
}

QString languageCode(const QString& tag)
{
    // language[_territory][.codeset][@modifier], or a BCP 47 tag with hyphens.
    static const QRegularExpression language(QStringLiteral("^([A-Za-z]{2,3})(?:[-_.@]|$)"));
    // "de_AT.UTF-8" and "de-AT" give "de"; "C" and "POSIX" give an empty code.
    const QRegularExpressionMatch match = language.match(tag.trimmed());
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

QString chooseLanguage(const QString& option, const QStringList& desktopLanguages,
                       const QStringList& available)
{
    if (!option.trimmed().isEmpty()) {
        const QString code = languageCode(option);
        // An unavailable option gives the source language without trying the desktop's list.
        return available.contains(code) ? code : kSourceLanguage;
    }
    // The desktop's list is in order of preference, as gettext reads LANGUAGE: "pt:de" falls
    // back to German, "en:de" asks for English first.
    for (const QString& tag : desktopLanguages) {
        const QString code = languageCode(tag);
        if (code == kSourceLanguage || available.contains(code))
            return code;
    }
    return kSourceLanguage;
}
