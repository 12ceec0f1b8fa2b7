#include "Translations.h"

#include "core/base/UiLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString translationResource(const QString& language)
{
    return QStringLiteral(":/i18n/velk_%1.qm").arg(language);
}

bool installTranslations(QCoreApplication& application, const QString& language,
                         const QString& baseDir)
{
    if (language == kSourceLanguage)
        return true;
    auto* own = new QTranslator(&application);
    if (!own->load(installedTranslationFile(baseDir, language)) &&
        !own->load(translationResource(language))) {
        delete own;
        return false;
    }
    application.installTranslator(own);
    // Qt's own texts come from the system's Qt; without them the standard buttons stay
    // English and the rest of VELK is still translated.
    auto* qt = new QTranslator(&application);
    if (qt->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(qt);
    else
        delete qt;
    return true;
}
