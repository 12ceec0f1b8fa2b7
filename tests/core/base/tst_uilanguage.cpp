/*
 * Checks three language functions: chooseLanguage picks a code from an option string and the
 * desktop's ordered list, languageCode cuts a locale or BCP 47 tag down to its language part, and
 * availableLanguages adds the languages whose translation files sit in an installation's
 * translations folder. The first two run as data-driven tests: a _data slot adds rows of named
 * columns, and the slot of the same name fetches one row at a time.
 */
#include "core/base/UiLanguage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Which language VELK speaks: the option first, then the desktop's list in order, English when
// neither names a language VELK is translated into.
class tst_UiLanguage : public QObject {
    Q_OBJECT

private slots:
    void choosesLanguage_data();
    void choosesLanguage();
    void readsLanguageCodes_data();
    void readsLanguageCodes();
    void installationAddsLanguages();
};

void tst_UiLanguage::choosesLanguage_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<QString>("expected");

    QTest::newRow("German desktop") << "" << QStringList{"de-DE", "de"} << "de";
    QTest::newRow("French of Canada") << "" << QStringList{"fr-CA"} << "fr";
    QTest::newRow("Spanish of Mexico") << "" << QStringList{"es-MX", "es"} << "es";
    QTest::newRow("English desktop") << "" << QStringList{"en-GB", "en"} << "en";
    QTest::newRow("unknown language") << "" << QStringList{"pt-BR", "pt"} << "en";
    QTest::newRow("an unknown first falls back to the next")
        << "" << QStringList{"pt", "de"} << "de";
    QTest::newRow("English before German") << "" << QStringList{"en", "de"} << "en";
    QTest::newRow("C locale") << "" << QStringList{"C"} << "en";
    QTest::newRow("no desktop language") << "" << QStringList{} << "en";
    QTest::newRow("option over the desktop") << "fr" << QStringList{"de-DE"} << "fr";
    // The option is cut down the way languageCode cuts "de_DE.UTF-8" to "de", so "es_ES.UTF-8"
    // counts as "es".
    QTest::newRow("option as a locale name") << "es_ES.UTF-8" << QStringList{"de"} << "es";
    QTest::newRow("option in capitals") << "DE" << QStringList{"en"} << "de";
    QTest::newRow("option English over a German desktop") << "en" << QStringList{"de"} << "en";
    // An option that is set but names no translated language ends the search, so the desktop's
    // "de" is never looked at.
    QTest::newRow("unknown option is English, not the desktop's")
        << "pt" << QStringList{"de"} << "en";
    // White space alone counts as no option, unlike "pt" above, so the desktop's list decides.
    QTest::newRow("blank option follows the desktop") << "  " << QStringList{"es"} << "es";
    QTest::newRow("option that names no language") << "--" << QStringList{"de"} << "en";
}

void tst_UiLanguage::choosesLanguage()
{
    QFETCH(QString, option);
    QFETCH(QStringList, desktop);
    QFETCH(QString, expected);
    QCOMPARE(chooseLanguage(option, desktop), expected);
}

void tst_UiLanguage::readsLanguageCodes_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("expected");
    // The code is what stands before "_", ".", "@" or "-", kept whole whether it has two or three
    // letters ("ast"); C, POSIX and C.UTF-8 give no code at all.
    QTest::newRow("locale name") << "de_DE.UTF-8"
                                 << "de";
    QTest::newRow("with modifier") << "fr_FR@euro"
                                   << "fr";
    QTest::newRow("BCP 47") << "es-419"
                            << "es";
    QTest::newRow("three letters") << "ast_ES"
                                   << "ast";
    QTest::newRow("C") << "C"
                       << "";
    QTest::newRow("POSIX") << "POSIX"
                           << "";
    QTest::newRow("C.UTF-8") << "C.UTF-8"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_UiLanguage::readsLanguageCodes()
{
    QFETCH(QString, tag);
    QFETCH(QString, expected);
    QCOMPARE(languageCode(tag), expected);
}

// An organisation adds a language with one file in the installation folder.
void tst_UiLanguage::installationAddsLanguages()
{
    // QTemporaryDir deletes the folder and every file made in it when the test returns.
    QTemporaryDir base;
    QVERIFY(QDir(base.path()).mkpath(QStringLiteral("translations")));
    // Of these names only velk_pt.qm adds to the expected list: the English, regional and nameless
    // velk files, another prefix and a .txt extension bring nothing new.
    for (const char* name : {"velk_pt.qm", "velk_de.qm", "velk_en.qm", "velk_pt_BR.qm", "velk_.qm",
                             "other_it.qm", "velk_nl.txt"}) {
        QFile file(base.filePath(QStringLiteral("translations/") + QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QStringList available = availableLanguages(base.path());
    // pt follows de, fr and es, and English is absent even though velk_en.qm exists.
    QCOMPARE(available, (QStringList{"de", "fr", "es", "pt"}));
    // With pt available, the desktop's "pt-BR" now gives "pt", where the same desktop gave English
    // in choosesLanguage, which passes no available list.
    QCOMPARE(chooseLanguage({}, {"pt-BR", "pt"}, available), u"pt"_qs);
    // A folder that does not exist leaves only what translatedLanguages() returns.
    QCOMPARE(availableLanguages(base.filePath(QStringLiteral("nowhere"))), translatedLanguages());
}

// Runs the slots under a QCoreApplication with no GUI; the .moc include supplies the meta-object
// code for the Q_OBJECT class declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_UiLanguage)
#include "tst_uilanguage.moc"
