#include "frmGettingStarted.h"

#include "core/screens/Disclaimer.h"
#include "FixedWindow.h"
#include "core/screens/IntroPageTexts.h"
#include "PictureButton.h"
#include "ScreenPictures.h"
#include "ViewerFonts.h"
#include "WindowPlacement.h"

#include "core/base/PlatformServices.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

PictureButton* makeButton(QWidget* parent, const char* name, QPoint place)
{
    auto* button = new PictureButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(QRect(place, QSize(123, 27)));
    return button;
}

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
    : QWidget(parent, Qt::Window)
    , m_baseDir(baseDir)
    , m_language(language)
    , m_settings(settings)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("VELK - Getting Started"));
    setFixedWindowFrame(*this, QSize(526, 471));
    centreWhenShown(*this);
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
    m_txtHidden = makeHiddenKeyReceiver(this, QRect(32, 500, 10, 19));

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

    setTabOrder(m_txtHidden, m_chkShow);
    setTabOrder(m_chkShow, m_txtDisclaimer);

    m_imgPrev = makeButton(this, "imgPrev", QPoint(268, 432));
    m_imgPrev->setPictures(m_baseDir, QStringLiteral("intro_previous"), true, m_language);
    m_imgNext = makeButton(this, "imgNext", QPoint(393, 432));
    m_imgNext->setPictures(m_baseDir, QStringLiteral("intro_next"), false, m_language);
    m_imgFinish = makeButton(this, "imgFinish", QPoint(393, 432));
    m_imgFinish->setPictures(m_baseDir, QStringLiteral("intro_finish"), false, m_language);
    m_imgFinish->hide();
    m_imgPrev->setAccessibleName(tr("Previous"));
    m_imgNext->setAccessibleName(tr("Next"));
    m_imgFinish->setAccessibleName(tr("Finish"));

    connect(m_imgNext, &PictureButton::clicked, this, &frmGettingStarted::imgNext_Click);
    connect(m_imgPrev, &PictureButton::clicked, this, &frmGettingStarted::imgPrev_Click);
    connect(m_imgFinish, &PictureButton::clicked, this, &frmGettingStarted::imgFinish_Click);

    // Previous acts while it is enabled; Next while it is shown, since on the last page it
    // is hidden rather than greyed. Esc finishes on every page, Finish shown or not.
    m_keys = std::make_unique<PagingKeys>(m_imgPrev, m_imgNext, [this] { imgFinish_Click(); });
    m_keys->setCanActTests([this] { return m_imgPrev->isEnabled(); },
                           [this] { return !m_imgNext->isHidden(); });
    m_txtHidden->installEventFilter(new KeyReceiverFilter(*m_keys, this));
}

void frmGettingStarted::InitForm()
{
    SetPrevGrey(true);
    m_intPage = 0;
    ShowPage();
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
    m_lblTitle->setText(tr("Step %1 of %2").arg(m_intPage + 1).arg(PageCount));
    update();
    // The page picture carries the page's words; the window's description says them.
    setAccessibleDescription(m_intPage < m_pageTexts.size() ? m_pageTexts.at(m_intPage)
                                                            : QString());
    m_txtDisclaimer->setVisible(m_intPage == 1);
    m_chkShow->setVisible(m_intPage == 0);
    m_lblCheckbox->setVisible(m_intPage == 0);
}

void frmGettingStarted::ShowFinish(bool blnShow)
{
    m_imgNext->setVisible(!blnShow);
    m_imgFinish->setVisible(blnShow);
}

void frmGettingStarted::SetPrevGrey(bool blnGrey)
{
    m_imgPrev->SetGrey(blnGrey);
}

void frmGettingStarted::imgNext_Click()
{
    SetPrevGrey(false);
    ++m_intPage;
    if (m_intPage < PageCount - 1) {
        ShowPage();
    } else {
        ShowFinish(true);
        if (m_intPage == PageCount - 1)
            ShowPage();
    }
}

void frmGettingStarted::imgPrev_Click()
{
    ShowFinish(false);
    --m_intPage;
    if (m_intPage > 0) {
        ShowPage();
    } else {
        SetPrevGrey(true);
        if (m_intPage == 0)
            ShowPage();
    }
}

void frmGettingStarted::imgFinish_Click()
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
            m_keys->keyDown(*key);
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

// The keys that the control with the focus has no use for: Esc finishes from any of them, and
// the arrows page from the check box and from the disclaimer, which scrolls with Up and Down.
void frmGettingStarted::keyPressEvent(QKeyEvent* event)
{
    if (!m_keys->keyDown(*event))
        QWidget::keyPressEvent(event);
}

void frmGettingStarted::keyReleaseEvent(QKeyEvent* event)
{
    if (!m_keys->keyUp(*event))
        QWidget::keyReleaseEvent(event);
}

void frmGettingStarted::paintEvent(QPaintEvent*)
{
    paintBackground(*this, m_imgBackground[m_intPage]);
}
