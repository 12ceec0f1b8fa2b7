/*
 * A fixed 526×471 window that pages through numbered pages with Previous, Next and Close or Finish
 * picture buttons, plus helpers that lay out a page's labels and a note button. A caller sets the
 * background, may add the hidden key receiver, then adds the buttons and starts paging. intCurrent
 * runs from 1 to m_pageCount, and each step that lands on a page calls showPage. Key presses reach
 * one PagingKeys object, both from the window and from the hidden receiver.
 */
#include "PagedViewer.h"

#include "FixedWindow.h"
#include "ScreenPictures.h"
#include "ViewerFonts.h"
#include "WindowPlacement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

PagedViewer::PagedViewer(const QString& caption, const QString& baseDir, const QString& language,
                         QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_baseDir(baseDir)
    , m_language(language)
{
    // The viewer deletes itself when closed, so a pointer to it must not be used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    setFixedWindowFrame(*this, QSize(526, 471));
    centreWhenShown(*this);
}

PagedViewer::~PagedViewer() = default;

void PagedViewer::setBackground(const QString& fileName)
{
    m_background = LoadPicture(m_baseDir, fileName, m_language);
}

QLineEdit* PagedViewer::addHiddenKeyReceiver()
{
    // Its rectangle lies below the 471-pixel-high client area, so it can take the keys without
    // being seen.
    txtHidden = makeHiddenKeyReceiver(this, QRect(32, 500, 10, 19));
    return txtHidden;
}

void PagedViewer::addPagingButtons(const ButtonLayout& layout)
{
    m_lastPage = layout.lastPage;
    // In FinishShown mode the closing button becomes Finish and stays hidden until the last page,
    // where it takes the place of Next.
    const bool finishes = m_lastPage == LastPage::FinishShown;
    imgPrev = makeViewerButton(this, "imgPrev", layout.previous);
    imgPrev->setPictures(m_baseDir, layout.previousPictures, true, m_language);
    imgNext = makeViewerButton(this, "imgNext", layout.next);
    imgNext->setPictures(m_baseDir, layout.nextPictures, !finishes, m_language);
    imgClose = makeViewerButton(this, finishes ? "imgFinish" : "imgClose", layout.closing);
    imgClose->setPictures(m_baseDir, layout.closingPictures, false, m_language);
    if (finishes)
        imgClose->hide();
    imgPrev->setAccessibleName(tr("Previous"));
    imgNext->setAccessibleName(tr("Next"));
    imgClose->setAccessibleName(finishes ? tr("Finish") : tr("Close"));

    connect(imgPrev, &PictureButton::clicked, this, &PagedViewer::imgPrev_Click);
    connect(imgNext, &PictureButton::clicked, this, &PagedViewer::imgNext_Click);
    connect(imgClose, &PictureButton::clicked, this, [this] { imgClose_Click(); });

    m_keys = std::make_unique<PagingKeys>(imgPrev, imgNext, [this] { imgClose_Click(); });
    // Next acts while it is shown where Finish takes its place on the last page, since it is
    // hidden there rather than greyed. Esc closes on every page, Finish shown or not.
    if (finishes)
        m_keys->setCanActTests([this] { return imgPrev->isEnabled(); },
                               [this] { return !imgNext->isHidden(); });
    // The filter is installed only if addHiddenKeyReceiver ran first, so that call must come
    // before this one.
    if (txtHidden != nullptr)
        txtHidden->installEventFilter(new KeyReceiverFilter(*m_keys, this));
}

void PagedViewer::startPaging(int pageCount)
{
    m_pageCount = pageCount;
    // Paging starts on page 1 with Previous greyed. With a page count of 1, the last page counts
    // as reached at once.
    intCurrent = 1;
    SetPrevGrey(true);
    lastPageReached(!(intCurrent < m_pageCount));
    showPage();
}

void PagedViewer::SetNextGrey(bool blnGrey)
{
    imgNext->SetGrey(blnGrey);
}

void PagedViewer::SetPrevGrey(bool blnGrey)
{
    imgPrev->SetGrey(blnGrey);
}

void PagedViewer::ShowFinish(bool blnShow)
{
    // Next and Finish swap, so only one of them shows at a time.
    imgNext->setVisible(!blnShow);
    imgClose->setVisible(blnShow);
}

void PagedViewer::lastPageReached(bool reached)
{
    // How the last page shows depends on the mode: Finish replaces Next in one mode, and Next is
    // greyed in the other.
    if (m_lastPage == LastPage::FinishShown)
        ShowFinish(reached);
    else
        SetNextGrey(reached);
}

void PagedViewer::imgNext_Click()
{
    SetPrevGrey(false);
    ++intCurrent;
    // With 3 pages, stepping from page 2 to 3 marks the last page and then shows page 3.
    if (intCurrent < m_pageCount) {
        showPage();
    } else {
        lastPageReached(true);
        if (intCurrent == m_pageCount)
            showPage();
    }
}

void PagedViewer::imgPrev_Click()
{
    // Any step back leaves the last page, so its marking is undone first. Stepping from page 2 to
    // 1 greys Previous and then shows page 1.
    lastPageReached(false);
    --intCurrent;
    if (intCurrent > 1) {
        showPage();
    } else {
        SetPrevGrey(true);
        if (intCurrent == 1)
            showPage();
    }
}

void PagedViewer::imgClose_Click()
{
    close();
}

void PagedViewer::paintEvent(QPaintEvent*)
{
    paintBackground(*this, m_background);
}

// The keys that the control with the focus has no use for reach the window: Esc from any
// control, and the arrows from those that do not step with them (a check box, a list box
// and a text box step with Up and Down). So Esc closes and the arrows page whichever control
// the person last clicked.
void PagedViewer::keyPressEvent(QKeyEvent* event)
{
    // keyDown reports whether it took the key. Any other key goes on to the QWidget handling.
    if (!m_keys->keyDown(*event))
        QWidget::keyPressEvent(event);
}

void PagedViewer::keyReleaseEvent(QKeyEvent* event)
{
    // Releases take the same route as presses, so PagingKeys sees both halves of a key it took.
    if (!m_keys->keyUp(*event))
        QWidget::keyReleaseEvent(event);
}

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

} // namespace

// Lays out one page's labels in the client coordinates of the fixed window: a bold title, a name
// strip across the full width, wrapped instructions on the left, and a picture on the right named
// by the caller.
ViewerPage addViewerPage(QWidget* window, const char* pictureName, double textPointSize)
{
    ViewerPage page;
    page.lblTitle = makeLabel(window, "lblTitle", QRect(8, 3, 177, 17));
    page.lblTitle->setFont(viewerFont(8.25, true));

    page.imgName = makeLabel(window, "imgName", QRect(0, 18, 526, 56));

    page.lblInstructions = makeLabel(window, "lblInstructions", QRect(16, 88, 241, 273));
    page.lblInstructions->setFont(viewerFont(textPointSize, false));
    page.lblInstructions->setWordWrap(true);
    page.lblInstructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    page.picture = makeLabel(window, pictureName, QRect(277, 85, 237, 358));
    // The picture is stretched to 237×358 whatever its own size.
    page.picture->setScaledContents(true);
    return page;
}

NotePicture* addViewerNote(QWidget* window, QWidget* picture, const QString& baseDir,
                           const QString& notePicture, const QString& language,
                           std::function<void()> showAbout)
{
    auto* note = new NotePicture(window);
    note->setObjectName(QStringLiteral("imgDisclaimer"));
    // Sits in the strip under the picture, whose bottom edge is at 443.
    note->setGeometry(275, 447, 241, 21);
    note->setNotePictures(baseDir, notePicture, QStringLiteral("note_over.gif"), language);
    note->putBackOver(window, picture);
    // The handler belongs to the window, so it ends with it. An empty showAbout makes a click do
    // nothing.
    QObject::connect(note, &PictureButton::clicked, window, [showAbout = std::move(showAbout)] {
        if (showAbout)
            showAbout();
    });
    return note;
}
