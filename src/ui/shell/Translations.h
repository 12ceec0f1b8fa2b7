#pragma once

#include <QString>

class QCoreApplication;

// Installs VELK's own translation into `language` ("de") and Qt's, which words the standard
// buttons of message boxes. English needs none: it is the source of every text. An
// installation folder's translations/velk_<language>.qm comes before the built-in one, so that
// an organisation can add a language or reword one. Returns false when no translation into
// the language is found, and then installs nothing.
bool installTranslations(QCoreApplication& application, const QString& language,
                         const QString& baseDir);

// The resource that holds VELK's own translation into `language`.
QString translationResource(const QString& language);
