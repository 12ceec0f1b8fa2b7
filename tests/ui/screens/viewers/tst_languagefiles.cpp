// The windows' files in the person's language: the pictures drawn in it, its disclaimer, the
// words of its title pictures and introduction pages, each English where the language has none.

#include "core/screens/Disclaimer.h"
#include "core/screens/IntroPageTexts.h"
#include "core/screens/PictureTitles.h"
#include "ui/screens/ScreenPictures.h"
#include "ui/screens/frmAbout.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A temporary folder laid out like an installation; each test builds its own, and QTemporaryDir
// removes it when the object is destroyed.
class Installation {
public:
    void write(const QString& file, const QByteArray& bytes) const
    {
        const QString path = m_dir.filePath(file);
        // QFile does not create folders, so the file's parent folders are made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        // A failed QVERIFY returns from this helper only; the calling test goes on.
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // A picture whose width tells which file was read.
    void picture(const QString& file, int width) const
    {
        const QString path = m_dir.filePath(file);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Only the width is compared, so the height is an arbitrary 4.
        QImage image(width, 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        QVERIFY(image.save(path, "PNG"));
    }
    QString base() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace

class tst_LanguageFiles : public QObject {
    Q_OBJECT

private slots:
    void pictureOfTheLanguage_data();
    void pictureOfTheLanguage();
    void disclaimerOfTheLanguage_data();
    void disclaimerOfTheLanguage();
    void titlesFallBackOneByOne();
    void introPagesOfTheLanguage();
    void aboutBoxShowsTheLanguage();
};

void tst_LanguageFiles::pictureOfTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("width");
    // English 10 (2x: 20 pixels), German 30 (2x: 60): the width tells the file.
    QTest::newRow("German") << "de" << 1.0 << 30;
    QTest::newRow("German at 2x") << "de" << 2.0 << 60;
    // The region variant de_CH has no folder of its own and expects the de picture.
    QTest::newRow("Swiss German: the German one") << "de_CH" << 1.0 << 30;
    QTest::newRow("French, not drawn: English") << "fr" << 1.0 << 10;
    QTest::newRow("French at 2x: English") << "fr" << 2.0 << 20;
    QTest::newRow("English") << "" << 1.0 << 10;
}

void tst_LanguageFiles::pictureOfTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(qreal, ratio);
    QFETCH(int, width);
    Installation folder;
    folder.picture(QStringLiteral("images/next.png"), 10);
    folder.picture(QStringLiteral("images/next@2x.png"), 20);
    folder.picture(QStringLiteral("images/de/next.png"), 30);
    folder.picture(QStringLiteral("images/de/next@2x.png"), 60);
    // A French folder without this picture: the English one, not an empty one.
    folder.picture(QStringLiteral("images/fr/other.png"), 99);
    // Arguments are installation folder, file name, language and device pixel ratio.
    const QPixmap picture = LoadPicture(folder.base(), QStringLiteral("next.png"), language, ratio);
    QCOMPARE(picture.width(), width);
}

void tst_LanguageFiles::disclaimerOfTheLanguage_data()
{
    QTest::addColumn<QByteArray>("translation"); // empty: no file
    QTest::addColumn<QString>("shown");
    // The trailing CR LF is expected to be dropped from what is shown.
    QTest::newRow("translated") << QByteArray("Haftung\r\n") << "Haftung";
    QTest::newRow("no translation") << QByteArray() << "Liability";
    QTest::newRow("a translation too large to show")
        << QByteArray(kMaxDisclaimerBytes + 1, 'x') << "Liability";
}

void tst_LanguageFiles::disclaimerOfTheLanguage()
{
    QFETCH(QByteArray, translation);
    QFETCH(QString, shown);
    Installation folder;
    folder.write(QStringLiteral("data/disclaimer.dat"), "Liability\r\n");
    // The "no translation" row writes no German file at all.
    if (!translation.isEmpty())
        folder.write(QStringLiteral("data/de/disclaimer.dat"), translation);
    QCOMPARE(ReadDisclaimer(folder.base(), QStringLiteral("de")), shown);
    // Without a language argument the English file is read, whatever German file exists.
    QCOMPARE(ReadDisclaimer(folder.base()), QStringLiteral("Liability"));
}

void tst_LanguageFiles::titlesFallBackOneByOne()
{
    Installation folder;
    // Each line is a picture file name, a tab, then its title.
    folder.write(QStringLiteral("images/titles.txt"), "a_title.gif\tNeck Tilt\n"
                                                      "b_title.gif\tChin Tuck\n");
    folder.write(QStringLiteral("images/de/titles.txt"), "a_title.gif\tKopf neigen\n");
    // The German file names only a_title.gif, so b_title.gif must fall back to its English title
    // alone.
    const PictureTitles titles = PictureTitles::read(folder.base(), QStringLiteral("de"));
    QCOMPARE(titles.titleOf(QStringLiteral("a_title.gif")), QStringLiteral("Kopf neigen"));
    QCOMPARE(titles.titleOf(QStringLiteral("b_title.gif")), QStringLiteral("Chin Tuck"));
    QCOMPARE(PictureTitles::read(folder.base()).titleOf(QStringLiteral("a_title.gif")),
             QStringLiteral("Neck Tilt"));
}

void tst_LanguageFiles::introPagesOfTheLanguage()
{
    Installation folder;
    // A page's heading line and body are expected to be joined by a newline into one string per
    // page.
    folder.write(QStringLiteral("images/intro.txt"), "[page 1]\nheading: Welcome\nHello.\n");
    folder.write(QStringLiteral("images/de/intro.txt"), "[page 1]\nheading: Willkommen\nHallo.\n");
    QCOMPARE(ReadIntroPageTexts(folder.base(), QStringLiteral("de")),
             QStringList{"Willkommen\nHallo."});
    // "es" has no folder, so the English pages are expected.
    QCOMPARE(ReadIntroPageTexts(folder.base(), QStringLiteral("es")),
             QStringList{"Welcome\nHello."});
}

void tst_LanguageFiles::aboutBoxShowsTheLanguage()
{
    // The window passes its language on to what it reads.
    Installation folder;
    folder.write(QStringLiteral("data/disclaimer.dat"), "Liability\r\n");
    folder.write(QStringLiteral("data/de/disclaimer.dat"), "Haftung\r\n");
    frmAbout about(folder.base(), QStringLiteral("de"));
    // findChild returns the first QPlainTextEdit among the window's descendants, or nullptr if
    // none exists.
    const auto* text = about.findChild<QPlainTextEdit*>();
    QVERIFY(text != nullptr);
    QCOMPARE(text->toPlainText(), QStringLiteral("Haftung"));
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(tst_LanguageFiles)
#include "tst_languagefiles.moc"
