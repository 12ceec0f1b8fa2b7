#include "UiLanguage.h"

#include "Paths.h"

#include <QDir>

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
    // Two or three letters, then the end or one of the marks that may follow them.
    const QString text = tag.trimmed();
    qsizetype letters = 0;
    while (letters < text.size() && letters < 4 &&
           ((text[letters] >= u'a' && text[letters] <= u'z') ||
            (text[letters] >= u'A' && text[letters] <= u'Z')))
        ++letters;
    if (letters < 2 || letters > 3)
        return {};
    if (letters < text.size() && !QStringView(u"-_.@").contains(text[letters]))
        return {};
    return text.left(letters).toLower();
}

QString chooseLanguage(const QString& option, const QStringList& desktopLanguages,
                       const QStringList& available)
{
    if (!option.trimmed().isEmpty()) {
        const QString code = languageCode(option);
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
