#include "frmGettingStarted.h"

#include "ScreenPictures.h"
#include "ViewerFonts.h"
#include "core/screens/Disclaimer.h"
#include "core/screens/IntroPageTexts.h"

#include "core/base/PlatformServices.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The house font at the largest size, from the one given down, at which the text fits.
QFont fittingFont(QFont font, const QString& text, int width)
{
    while (font.pointSizeF() > 6.0 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

} // namespace

frmGettingStarted::frmGettingStarted(const QString& baseDir, SettingsStore& settings,
                                     const QString& language, QWidget* parent)
    : PagedViewer(tr("VELK - Getting Started"), baseDir, language, parent)
    , m_settings(settings)
{
    // A missing page picture leaves that page plain (LoadPicture warns on standard error).
    for (int page = 0; page < PageCount; ++page)
        m_imgBackground[page] = LoadPicture(m_baseDir, pagePictureName(page), m_language);
    m_pageTexts = ReadIntroPageTexts(m_baseDir, m_language);
    buildControls();
}

frmGettingStarted::~frmGettingStarted() = default;

QString frmGettingStarted::pagePictureName(int intPage)
{
    return QStringLiteral("intro_page%1.gif").arg(intPage + 1);
}

void frmGettingStarted::buildControls()
{
    // Created first so that it is first in the tab order and holds the focus at opening.
    addHiddenKeyReceiver();

    m_lblTitle = new QLabel(this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setGeometry(8, 3, 177, 17);
    m_lblTitle->setFont(viewerFont(8.25, true));
    // Light text in the desktop's window colour, on the dark strip of the page pictures.
    QPalette titleColours = m_lblTitle->palette();
    titleColours.setColor(QPalette::WindowText, palette().color(QPalette::Window));
    m_lblTitle->setPalette(titleColours);

    m_chkShow = new QCheckBox(this);
    m_chkShow->setObjectName(QStringLiteral("chkShow"));
    m_chkShow->setGeometry(24, 437, 13, 13);
    m_chkShow->setChecked(true);
    // The box shows no caption of its own; the label beside it says what it does.
    m_chkShow->setAccessibleName(tr("Show this screen when VELK starts up"));
    QPalette white = m_chkShow->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_chkShow->setPalette(white);
    m_chkShow->setAutoFillBackground(true);
    // Once clicked, the box keeps the keys: Qt's check box would pass the focus on with an
    // arrow key, and the key's release would then page from the hidden receiver.
    m_chkShow->installEventFilter(this);

    // A plain label with no buddy: a click on the text leaves the box as it is.
    m_lblCheckbox = new QLabel(tr("Show this screen when VELK starts up"), this);
    m_lblCheckbox->setObjectName(QStringLiteral("lblCheckbox"));
    m_lblCheckbox->setGeometry(42, 435, 220, 17);
    m_lblCheckbox->setFont(fittingFont(viewerFont(9, false), m_lblCheckbox->text(), 220));

    m_txtDisclaimer = new QPlainTextEdit(this);
    m_txtDisclaimer->setObjectName(QStringLiteral("txtDisclaimer"));
    m_txtDisclaimer->setGeometry(24, 150, 478, 260);
    m_txtDisclaimer->setFont(disclaimerFont());
    m_txtDisclaimer->setReadOnly(true);
    m_txtDisclaimer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtDisclaimer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtDisclaimer->setTabChangesFocus(true);
    m_txtDisclaimer->setAccessibleName(tr("Disclaimer"));

    setTabOrder(txtHidden, m_chkShow);
    setTabOrder(m_chkShow, m_txtDisclaimer);

    addPagingButtons({QPoint(268, 432), QPoint(393, 432), QPoint(393, 432),
                      QStringLiteral("intro_previous"), QStringLiteral("intro_next"),
                      QStringLiteral("intro_finish"), LastPage::FinishShown});
}

void frmGettingStarted::InitForm()
{
    startPaging(PageCount);
    LoadDisclaimer();
    show();
    activateWindow();
}

void frmGettingStarted::LoadDisclaimer()
{
    // A missing file shows a notice in the box instead of ending the program.
    m_txtDisclaimer->setPlainText(ReadDisclaimer(m_baseDir, m_language));
}

void frmGettingStarted::ShowPage()
{
    const int page = intPage();
    m_lblTitle->setText(tr("Step %1 of %2").arg(page + 1).arg(PageCount));
    update();
    // The page picture carries the page's words; the window's description says them.
    setAccessibleDescription(page < m_pageTexts.size() ? m_pageTexts.at(page) : QString());
    m_txtDisclaimer->setVisible(page == 1);
    m_chkShow->setVisible(page == 0);
    m_lblCheckbox->setVisible(page == 0);
}

void frmGettingStarted::imgClose_Click()
{
    if (!m_chkShow->isChecked())
        m_settings.writeSetting(QStringLiteral("VELK"), QStringLiteral("settings"),
                                QStringLiteral("New User"), QStringLiteral("False"));
    close();
}

// Qt's check box passes the focus on with an arrow key; here Left and Right page, as they do
// from the hidden receiver, and Up and Down do nothing. Their releases, and Esc, travel up to
// the window.
bool frmGettingStarted::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_chkShow && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            pagingKeys().keyDown(*key);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmGettingStarted::paintEvent(QPaintEvent*)
{
    paintBackground(*this, m_imgBackground[intPage()]);
}
