/*
 * Opens each screen in English and then in a chosen language, gathers every text it shows or gives
 * to assistive technology, and reports three kinds of fault: texts cut by their controls, English
 * words left in a translation, and one-line texts lying over a sibling's. initTestCase stores the
 * screen openers by name, and the data function pairs every name with four language codes. In each
 * row, speak must install the language before look opens the screen. The English pass runs first
 * because its texts, keyed by widget path, are what the translation is compared with. closeScreen
 * removes each screen before the next one opens.
 */
#include "Fakes.h"
#include "RecordingMain.h"

#include "core/content/GetData.h"
#include "database/History.h"
#include "ui/screens/frmAbout.h"
#include "ui/screens/frmExercise.h"
#include "ui/screens/frmGettingStarted.h"
#include "ui/screens/frmOptions.h"
#include "ui/screens/frmSetup.h"
#include "ui/screens/frmWeek.h"
#include "ui/shell/SysTray.h"
#include "ui/shell/Translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>

// Every screen in every language VELK speaks, with the program's real pictures and fonts:
// each text fits its control, no two texts overlap, and no English is left on a translated
// screen. A picture of each screen is kept for a person to look at.

namespace {

// Texts that come from the content files rather than the program: the content's own checks
// measure them, and they are in English until the content is translated.
const QSet<QString> kContentControls = {
    QStringLiteral("lblInstructions"),
    QStringLiteral("txtDisclaimer"),
};
// Descriptions that say what a content picture shows, in the content's words.
const QSet<QString> kContentDescriptions = {
    QStringLiteral("imgName"),
    QStringLiteral("imgExercise"),
    QStringLiteral("imgStep"),
    QStringLiteral("frmGettingStarted"),
};

// Words that are the same in English and the language: names, and words both languages share.
const QMap<QString, QSet<QString>> kSharedWords = {
    {QStringLiteral("de"),
     {"VELK", "Merlin", "OK", "Esc", "TimeInterval", "HistoryDays", "OptionValue"}},
    {QStringLiteral("fr"),
     {"VELK", "Merlin", "OK", "Esc", "TimeInterval", "HistoryDays", "OptionValue", "Options",
      "options", "Minutes", "minutes", "option", "page", "Permission"}},
    {QStringLiteral("es"),
     {"VELK", "Merlin", "OK", "Esc", "TimeInterval", "HistoryDays", "OptionValue"}},
};

// One text a person sees (or hears, through assistive technology), named by where it is.
struct ShownText {
    // The key that pairs a translated text with its English one: nameOf's path, a colon and the
    // kind of text, for example a path ending in ":tip" or ":item3".
    QString where;
    QString text;
    // Not owned: it points into the open screen and dangles once closeScreen deletes that screen.
    const QWidget* widget;
};

// Builds the path from the top ancestor down, joined by '/'. An object without a name is called by
// its class name and its index among its parent's children (0 when it has no parent), so an
// unnamed label that is its parent's fourth child becomes "QLabel3". The keys of the two passes
// match only while both build the same widget tree in the same order.
QString nameOf(const QWidget* widget)
{
    QStringList path;
    for (const QObject* o = widget; o; o = o->parent())
        path.prepend(o->objectName().isEmpty()
                         ? QString::fromLatin1(o->metaObject()->className()) +
                               QString::number(o->parent() ? o->parent()->children().indexOf(
                                                                 const_cast<QObject*>(o))
                                                           : 0)
                         : o->objectName());
    return path.join(u'/');
}

// Collects the texts of the window and of every descendant visible within it. Each widget gives
// its window title if it is a window, its accessible name, description and tooltip, and then the
// text of its own kind: a label's text, a button's text, a group box's title, each combo box item,
// each menu action, and a message box's texts. Controls listed in kContentControls give nothing at
// all.
QList<ShownText> shownTexts(const QWidget* window)
{
    QList<ShownText> texts;
    const auto add = [&texts](const QWidget* w, const QString& what, const QString& text) {
        // Empty or whitespace-only texts are dropped, so a control with no tooltip adds no ":tip"
        // entry.
        if (!text.trimmed().isEmpty())
            texts.append({nameOf(w) + u':' + what, text, w});
    };
    // The window goes first, then its descendants at every depth, in the order findChildren
    // returns them.
    QList<const QWidget*> widgets{window};
    for (const QWidget* w : window->findChildren<QWidget*>())
        widgets.append(w);
    for (const QWidget* w : widgets) {
        // The window itself is always examined; a hidden child, or one under a hidden parent, is
        // left out.
        if (!w->isVisibleTo(window) && w != window)
            continue;
        if (kContentControls.contains(w->objectName()))
            continue;
        if (w->isWindow())
            add(w, QStringLiteral("title"), w->windowTitle());
        add(w, QStringLiteral("name"), w->accessibleName());
        // Skipped when either the object name or the class name is a content description, so a
        // frmGettingStarted window's own description is never collected.
        if (!kContentDescriptions.contains(w->objectName()) &&
            !kContentDescriptions.contains(QString::fromLatin1(w->metaObject()->className())))
            add(w, QStringLiteral("description"), w->accessibleDescription());
        add(w, QStringLiteral("tip"), w->toolTip());
        if (auto* label = qobject_cast<const QLabel*>(w))
            add(w, QStringLiteral("text"), label->text());
        if (auto* button = qobject_cast<const QAbstractButton*>(w))
            add(w, QStringLiteral("text"), button->text());
        if (auto* group = qobject_cast<const QGroupBox*>(w))
            add(w, QStringLiteral("text"), group->title());
        // Each item gets its own key, ":item0", ":item1" and so on, which clipping measures
        // against the combo box's edit field.
        if (auto* box = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < box->count(); ++i)
                add(w, QStringLiteral("item%1").arg(i), box->itemText(i));
        }
        if (auto* menu = qobject_cast<const QMenu*>(w)) {
            // The index counts separators too, so the other actions keep their keys; separators
            // themselves have no text and are skipped.
            for (const QAction* action : menu->actions())
                if (!action->isSeparator())
                    add(w,
                        u"action:"_qs + action->objectName() +
                            QString::number(menu->actions().indexOf(action)),
                        action->text());
        }
        if (auto* box = qobject_cast<const QMessageBox*>(w)) {
            add(w, QStringLiteral("message"), box->text());
            add(w, QStringLiteral("informative"), box->informativeText());
        }
    }
    return texts;
}

// The words of a text a person reads, without paths, file names and numbers.
QSet<QString> wordsOf(const QString& text)
{
    QSet<QString> words;
    static const QRegularExpression token(QStringLiteral("\\S+"));
    // Only runs of three or more letters count, so two-letter words such as "OK" or "of" can never
    // be reported.
    static const QRegularExpression word(QStringLiteral("[\\p{L}]{3,}"));
    // Whitespace splits the text into tokens. A token with '/', '\', '_' or a letter-dot-letter
    // run is a path, identifier or file name and gives no word. Example: "Saved to history.sqlite
    // in 5 s" yields only {"Saved"}, because "history.sqlite" is dropped and "to", "in", "5" and
    // "s" have fewer than three letters.
    for (const QRegularExpressionMatch& t : token.globalMatch(text)) {
        const QString piece = t.captured();
        if (piece.contains(u'/') || piece.contains(u'\\') || piece.contains(u'_') ||
            QRegularExpression(QStringLiteral("\\p{L}\\.\\p{L}")).match(piece).hasMatch())
            continue;
        for (const QRegularExpressionMatch& w : word.globalMatch(piece))
            words.insert(w.captured());
    }
    return words;
}

// The width a control leaves for its one-line text, or -1 when it draws none of its own.
int roomFor(const QWidget* w)
{
    // A label keeps only the width inside its frame and margins.
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->contentsRect().width();
    // A push button loses the style's button margin on both sides; for example, a 100-pixel button
    // with a 6-pixel margin leaves 88.
    if (auto* button = qobject_cast<const QPushButton*>(w))
        return button->width() - 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin);
    // A group box's title gets a fixed 16 pixels less than the box's width.
    if (auto* group = qobject_cast<const QGroupBox*>(w))
        return group->width() - 16;
    // A check box's text starts after the indicator and the spacing beside it.
    if (auto* box = qobject_cast<const QCheckBox*>(w))
        return box->width() - box->style()->pixelMetric(QStyle::PM_IndicatorWidth) -
               box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    // Combo boxes, radio buttons, tool buttons and every other widget end here. clipping measures
    // combo boxes on its own and skips the rest, and the overlap check leaves them out.
    return -1;
}

// Where a control draws its text, in its parent's coordinates: a one-line label's text placed
// as its alignment places it, any other control's whole rectangle.
QRect textRect(const ShownText& shown)
{
    const QWidget* w = shown.widget;
    auto* label = qobject_cast<const QLabel*>(w);
    // A wrapping label, or any widget that is not a label, is taken as its whole rectangle, which
    // is already in parent coordinates.
    if (!label || label->wordWrap())
        return w->geometry();
    const QFontMetrics metrics(w->font(), const_cast<QWidget*>(w));
    const QSize size(metrics.horizontalAdvance(shown.text), metrics.height());
    // The text's own size is placed inside the label's contents as its alignment and direction
    // place it, in the label's coordinates. For example, an 80-pixel text right-aligned in a
    // 200-pixel contents rectangle starting at 0 covers x 120 to 200.
    const QRect inside = QStyle::alignedRect(label->layoutDirection(), label->alignment(), size,
                                             label->contentsRect());
    // Shifting by the label's position puts the rectangle in the same frame as a sibling's
    // geometry().
    return inside.translated(label->pos());
}

// Where a text does not fit its control, what is wrong; empty when it fits.
QString clipping(const ShownText& shown)
{
    const QWidget* w = shown.widget;
    // Only ":text" and ":item" entries are measured; titles, names, descriptions, tooltips, menu
    // actions and message box texts are never checked for fit.
    if (!shown.where.endsWith(u":text") && !shown.where.contains(u":item"))
        return {};
    const QFontMetrics metrics(w->font(), const_cast<QWidget*>(w));
    if (auto* box = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        option.frame = box->hasFrame();
        option.subControls = QStyle::SC_All;
        // The field in which the closed combo box draws its current item, laid out by its style as
        // for a non-editable box, less one pixel on each side.
        const QRect field =
            box->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
                .adjusted(1, 0, -1, 0);
        // Every item must fit that one field in both height and width; for example, a 130-pixel
        // item in a 120-pixel field reports "needs 130 x 16 of 120 x 20".
        if (metrics.height() > field.height() ||
            metrics.horizontalAdvance(shown.text) > field.width())
            return QStringLiteral("needs %1 x %2 of %3 x %4")
                .arg(metrics.horizontalAdvance(shown.text))
                .arg(metrics.height())
                .arg(field.width())
                .arg(field.height());
        return {};
    }
    auto* label = qobject_cast<const QLabel*>(w);
    if (label && label->wordWrap()) {
        const QRect room = label->contentsRect();
        // The width is held to the label's and the height is left nearly unbounded, so the result
        // is the wrapped text's real height; a single word wider than the label still makes the
        // needed width exceed the room.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, shown.text);
        if (needed.width() > room.width() || needed.height() > room.height())
            return QStringLiteral("needs %1 x %2 of %3 x %4")
                .arg(needed.width())
                .arg(needed.height())
                .arg(room.width())
                .arg(room.height());
        return {};
    }
    // Other one-line controls compare the text's advance width with roomFor; a control with no
    // room measure is not checked.
    const int room = roomFor(w);
    if (room < 0)
        return {};
    const int needed = metrics.horizontalAdvance(shown.text);
    if (needed > room)
        return QStringLiteral("needs %1 of %2 pixels").arg(needed).arg(room);
    // A one-line label may be one pixel shorter than its font's line height before the text counts
    // as cut.
    if (label && metrics.height() > label->contentsRect().height() + 1)
        return QStringLiteral("needs %1 pixels of height, has %2")
            .arg(metrics.height())
            .arg(label->contentsRect().height());
    return {};
}

} // namespace

// Each row of textsFitAndAreTranslated opens one screen twice. The members hold what must outlive
// a single opener call: the openers themselves, the installed translators, and the folders and
// history that some screens read.
class tst_TranslatedScreens : public QObject {
    Q_OBJECT

private:
    using Opener = std::function<QWidget*(RecordingMain&, GetData&, RecordingMessageBox&)>;
    // Maps each screen name to its opener; filled in initTestCase and read by the data function
    // for row names. An opener may return a child, such as a menu or message box, when that is the
    // widget to examine.
    QMap<QString, Opener> m_screens;
    // Translators currently installed and owned here; speak removes and deletes them before
    // installing new ones.
    QList<QTranslator*> m_installed;
    // Held as a member so the folder outlives the opener; each new opening replaces it, which also
    // removes the previous folder.
    std::unique_ptr<QTemporaryDir> m_optionsFolder;
    std::unique_ptr<QTemporaryDir> m_historyFolder;
    FakeClock m_clock;
    std::unique_ptr<History> m_history;
    // The language code handed to the screens that take one; speak sets it before each look.
    QString m_language;

    // Returns false only when the program's own translation for the language cannot be loaded;
    // "en" installs nothing, so the source texts show.
    bool speak(const QString& language)
    {
        m_language = language;
        // Each translator is removed from the application before it is deleted, so none stays
        // installed after being freed.
        for (QTranslator* t : std::as_const(m_installed)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        m_installed.clear();
        if (language == u"en")
            return true;
        auto* own = new QTranslator;
        if (!own->load(translationResource(language))) {
            delete own;
            return false;
        }
        m_installed.append(own);
        auto* qt = new QTranslator;
        // Qt's own translations are optional: without them, the texts Qt draws stay untranslated
        // and the test goes on.
        if (qt->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            m_installed.append(qt);
        else
            delete qt;
        // Installed only after the loads succeed, so a failed load of the program's translation
        // leaves no translator installed at all.
        for (QTranslator* t : std::as_const(m_installed))
            QCoreApplication::installTranslator(t);
        return true;
    }

    // The screen as a person sees it: opened, painted, with every text it shows.
    QList<ShownText> look(const QString& screen, QPointer<QWidget>& window, RecordingMain& main,
                          GetData& store, RecordingMessageBox& messages)
    {
        // The opener returns the widget to examine. A null result, or a window that is never
        // exposed, gives an empty list, which the English pass reports as a screen that did not
        // open.
        window = m_screens.value(screen)(main, store, messages);
        if (!window)
            return {};
        // Shown and waited for, so layouts have their final sizes before anything is measured.
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return {};
        return shownTexts(window);
    }

    void keepPicture(QWidget* window, const QString& language, const QString& screen)
    {
        // The folder comes from the environment if set, otherwise from the build's default.
        const QString folder =
            qEnvironmentVariable("VELK_TRANSLATED_SCREENS", QStringLiteral(VELK_SCREENSHOTS));
        QDir().mkpath(folder);
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        // Example: "de" and "options, not saved" at scale 1 become "de-options-not-saved-x1.png"
        // once spaces turn into dashes and commas are removed.
        QString name = QStringLiteral("%1-%2-x%3.png").arg(language, screen, scale);
        name.replace(u' ', u'-').remove(u',');
        window->grab().save(QDir(folder).filePath(name));
    }

    static void closeScreen(QPointer<QWidget>& window)
    {
        // The screen is already gone, or never opened: there is nothing to delete.
        if (!window)
            return;
        // A screen that belongs to another object, as the tray menu belongs to its tray, is ended
        // by deleting that owner; any other screen is deleted directly.
        if (auto* owner = window->property("owner").value<QObject*>())
            delete owner;
        else
            delete window.data();
        // Lets pending events run before the next screen opens.
        QTest::qWait(0);
    }

private slots:
    void initTestCase()
    {
        // The house font as the program has it: bundled beside it, registered at start-up.
        const QDir fonts(QStringLiteral(VELK_INSTALL_TREE "/fonts"));
        // Registered before any screen opens, so measurements use the same fonts as the program.
        for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(fonts.filePath(file));
        const QString base = QStringLiteral(VELK_INSTALL_TREE);

        // The tray's menu is popped up at a fixed point and examined on its own.
        m_screens[QStringLiteral("tray menu")] = [base](RecordingMain&, GetData&,
                                                        RecordingMessageBox&) -> QWidget* {
            auto* tray = new SysTray(base, QIcon());
            auto& menu = const_cast<QMenu&>(tray->menu());
            // The menu is the tray's own: closing the screen ends the tray.
            menu.setProperty("owner", QVariant::fromValue<QObject*>(tray));
            menu.popup(QPoint(10, 10));
            return &menu;
        };
        m_screens[QStringLiteral("exercise reminder")] =
            [this, base](RecordingMain& main, GetData& store, RecordingMessageBox&) -> QWidget* {
            // Static, so it stays alive after the opener returns; there is one per opener, shared
            // by both passes.
            static FakeRandom random;
            auto* window = new frmExercise(base, main, random, {}, m_language);
            window->ShowExercises(store.LoadExercises(), GetData::GetCategories(), true);
            return window;
        };
        m_screens[QStringLiteral("exercise browser")] =
            [this, base](RecordingMain& main, GetData& store, RecordingMessageBox&) -> QWidget* {
            static FakeRandom random;
            auto* window = new frmExercise(base, main, random, {}, m_language);
            window->ShowExercises(store.LoadExercises(), GetData::GetCategories(), false);
            return window;
        };
        m_screens[QStringLiteral("exercise browser, no exercises")] =
            [this, base](RecordingMain& main, GetData&, RecordingMessageBox&) -> QWidget* {
            static FakeRandom random;
            auto* window = new frmExercise(base, main, random, {}, m_language);
            window->ShowExercises({}, GetData::GetCategories(), false);
            return window;
        };
        m_screens[QStringLiteral("workstation setup")] =
            [this, base](RecordingMain&, GetData& store, RecordingMessageBox&) -> QWidget* {
            auto* window = new frmSetup(base, {}, m_language);
            window->ShowSetup(store.LoadSetupSteps());
            return window;
        };
        m_screens[QStringLiteral("workstation setup, no steps")] =
            [this, base](RecordingMain&, GetData&, RecordingMessageBox&) -> QWidget* {
            auto* window = new frmSetup(base, {}, m_language);
            window->ShowSetup({});
            return window;
        };
        // Page N is reached by clicking imgNext N - 1 times from the first page; page 1 needs no
        // click.
        for (int page = 1; page <= 6; ++page) {
            m_screens[QStringLiteral("introduction page %1").arg(page)] =
                [this, base, page](RecordingMain&, GetData&, RecordingMessageBox&) -> QWidget* {
                // All six openers come from the same lambda expression, so they share this one
                // settings object across every page and both passes.
                static MemorySettings settings;
                auto* window = new frmGettingStarted(base, settings, m_language);
                window->InitForm();
                for (int i = 1; i < page; ++i)
                    window->findChild<QAbstractButton*>(QStringLiteral("imgNext"))->click();
                return window;
            };
        }
        m_screens[QStringLiteral("about box")] = [this, base](RecordingMain&, GetData&,
                                                              RecordingMessageBox&) -> QWidget* {
            return new frmAbout(base, m_language);
        };
        m_screens[QStringLiteral("my week")] = [this, base](RecordingMain&, GetData&,
                                                            RecordingMessageBox&) -> QWidget* {
            // Each opening creates a new history in a new temporary folder.
            m_historyFolder = std::make_unique<QTemporaryDir>();
            m_history = std::make_unique<History>(
                m_historyFolder->filePath(QStringLiteral("history.sqlite")), m_clock);
            return new frmWeek(base, m_history.get(), m_clock, m_language);
        };
        m_screens[QStringLiteral("options")] = [](RecordingMain& main, GetData& store,
                                                  RecordingMessageBox&) -> QWidget* {
            // Opened on the test's own store, which reads the installed data.
            return new frmOptions(main, store);
        };
        m_screens[QStringLiteral("options, not saved")] =
            [this](RecordingMain& main, GetData&, RecordingMessageBox& messages) -> QWidget* {
            // A read-only options file: OK reports that nothing was saved.
            m_optionsFolder = std::make_unique<QTemporaryDir>();
            const QString data = m_optionsFolder->filePath(QStringLiteral("data"));
            QDir().mkpath(data);
            const QString file = QDir(data).filePath(QStringLiteral("options.xml"));
            QFile::copy(QStringLiteral(VELK_INSTALL_TREE "/data/options.xml"), file);
            QFile::setPermissions(file, QFile::ReadOwner);
            // Static, so the store outlives the opener while the dialog uses it; the next opening
            // replaces it and destroys the previous store.
            static std::unique_ptr<GetData> readOnly;
            readOnly = std::make_unique<GetData>(m_optionsFolder->path(), messages);
            auto* dialog = new frmOptions(main, *readOnly);
            dialog->show();
            dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            // The screen examined is the failure message box, found as a child of the dialog. If
            // OK shows none, the opener returns null and the English pass reports that the screen
            // did not open.
            return dialog->findChild<QMessageBox*>(QStringLiteral("msgSaveFailed"));
        };
    }

    // Switching back to English removes and deletes the test's translators.
    void cleanupTestCase() { speak(QStringLiteral("en")); }

    // Runs after initTestCase, so all 16 screens are known; with four languages that makes 64
    // rows, named for example "de, my week".
    void textsFitAndAreTranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("screen");
        for (const QString& language : {u"en"_qs, u"de"_qs, u"fr"_qs, u"es"_qs}) {
            for (const QString& screen : m_screens.keys())
                QTest::newRow(qPrintable(language + u", "_qs + screen)) << language << screen;
        }
    }

    void textsFitAndAreTranslated()
    {
        QFETCH(QString, language);
        QFETCH(QString, screen);
        RecordingMain main;
        RecordingMessageBox messages;
        // One store serves both passes; setLanguage below switches it before the translated pass.
        GetData store(QStringLiteral(VELK_INSTALL_TREE), messages);

        // The screen in English first: the source texts to compare with.
        QVERIFY(speak(QStringLiteral("en")));
        QPointer<QWidget> window;
        // English text by key. A key missing here, meaning a text only the translation shows, is
        // checked for fit but not for English.
        QMap<QString, QString> english;
        for (const ShownText& shown : look(screen, window, main, store, messages))
            english.insert(shown.where, shown.text);
        QVERIFY2(!english.isEmpty(), "the screen did not open");
        closeScreen(window);

        // Fails only when the program carries no translation for the language.
        QVERIFY2(speak(language), "no translation built into the program");
        // The content's words as the program reads them for a person of that language.
        if (language != u"en")
            store.setLanguage(language);
        const QList<ShownText> texts = look(screen, window, main, store, messages);
        QVERIFY(window);
        // The picture is taken of the widget's top-level window.
        keepPicture(window->window(), language, screen);

        QStringList faults;
        for (const ShownText& shown : texts) {
            // Fit is checked in every language, English included.
            const QString clipped = clipping(shown);
            if (!clipped.isEmpty())
                faults
                    << QStringLiteral("%1 \"%2\" is cut: %3").arg(shown.where, shown.text, clipped);
            // A translated text is checked for English only where the English pass had a text
            // under the same key.
            if (language == u"en" || !english.contains(shown.where))
                continue;
            const QSet<QString> shared = kSharedWords.value(language);
            // Words found in both versions of one text count as untranslated unless the language
            // lists them as shared. For example, English "Open options" and French "Ouvrir les
            // options" share "options", which the French list allows.
            QSet<QString> left = wordsOf(shown.text) & wordsOf(english.value(shown.where));
            left -= shared;
            if (!left.isEmpty())
                faults << QStringLiteral("%1 \"%2\" keeps English: %3")
                              .arg(shown.where, shown.text, QStringList(left.values()).join(u' '));
        }
        // Texts side by side in one window must not lie over each other.
        QList<ShownText> drawn;
        // Only texts that roomFor measures are compared: those of labels, push buttons, group
        // boxes and check boxes that are not windows.
        for (const ShownText& shown : texts) {
            if (shown.where.endsWith(u":text") && !shown.widget->isWindow() &&
                roomFor(shown.widget) >= 0)
                drawn.append(shown);
        }
        for (int i = 0; i < drawn.size(); ++i) {
            for (int j = i + 1; j < drawn.size(); ++j) {
                const QWidget* a = drawn[i].widget;
                const QWidget* b = drawn[j].widget;
                // Only siblings are compared, so a group box is never tested against the controls
                // inside it; since j starts after i, each pair is tested once.
                if (a->parentWidget() != b->parentWidget())
                    continue;
                if (textRect(drawn[i]).intersects(textRect(drawn[j])))
                    faults << QStringLiteral("%1 \"%2\" lies over %3 \"%4\"")
                                  .arg(nameOf(a), drawn[i].text, nameOf(b), drawn[j].text);
            }
        }
        closeScreen(window);
        // Duplicate lines are dropped before the single report.
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(tst_TranslatedScreens)
#include "tst_translatedscreens.moc"
