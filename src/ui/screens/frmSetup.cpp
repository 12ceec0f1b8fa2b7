#include "frmSetup.h"

#include "FixedWindow.h"
#include "ScreenPictures.h"
#include "ViewerFonts.h"
#include "WindowPlacement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr double instructionsPointSize = 12.75;

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

} // namespace

frmSetup::frmSetup(const QString& baseDir, std::function<void()> showAbout, const QString& language,
                   QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_baseDir(baseDir)
    , m_language(language)
    , m_showAbout(std::move(showAbout))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("VELK - Workstation Setup"));
    setFixedWindowFrame(*this, QSize(526, 471));
    centreWhenShown(*this);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_background = LoadPicture(m_baseDir, QStringLiteral("setup_background.gif"), m_language);
    buildControls();
}

QString frmSetup::noStepsText()
{
    return tr("There are no setup steps to show.");
}

void frmSetup::buildControls()
{
    lblTitle = makeLabel(this, "lblTitle", QRect(8, 3, 177, 17));
    lblTitle->setFont(viewerFont(8.25, true));

    imgName = makeLabel(this, "imgName", QRect(0, 18, 526, 56));

    lblInstructions = makeLabel(this, "lblInstructions", QRect(16, 88, 241, 273));
    lblInstructions->setFont(viewerFont(instructionsPointSize, false));
    lblInstructions->setWordWrap(true);
    lblInstructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    imgStep = makeLabel(this, "imgStep", QRect(277, 85, 237, 358));
    imgStep->setScaledContents(true);
    imgName->setAccessibleName(tr("Step title"));
    imgStep->setAccessibleName(tr("Step picture"));

    imgPrev = makeViewerButton(this, "imgPrev", QPoint(10, 376));
    imgPrev->setPictures(m_baseDir, QStringLiteral("ws_previous"), true, m_language);
    imgNext = makeViewerButton(this, "imgNext", QPoint(142, 376));
    imgNext->setPictures(m_baseDir, QStringLiteral("ws_next"), true, m_language);
    imgClose = makeViewerButton(this, "imgClose", QPoint(10, 419));
    imgClose->setPictures(m_baseDir, QStringLiteral("ws_close"), false, m_language);
    imgPrev->setAccessibleName(tr("Previous"));
    imgNext->setAccessibleName(tr("Next"));
    imgClose->setAccessibleName(tr("Close"));

    imgDisclaimer = new NotePicture(this);
    imgDisclaimer->setObjectName(QStringLiteral("imgDisclaimer"));
    imgDisclaimer->setGeometry(275, 447, 241, 21);
    imgDisclaimer->setNotePictures(m_baseDir, QStringLiteral("ws_note.gif"),
                                   QStringLiteral("note_over.gif"), m_language);
    // Form_MouseMove and imgStep_MouseMove put the note back.
    imgDisclaimer->putBackOver(this, imgStep);

    connect(imgPrev, &PictureButton::clicked, this, &frmSetup::imgPrev_Click);
    connect(imgNext, &PictureButton::clicked, this, &frmSetup::imgNext_Click);
    connect(imgClose, &PictureButton::clicked, this, &frmSetup::imgClose_Click);
    connect(imgDisclaimer, &PictureButton::clicked, this, &frmSetup::imgDisclaimer_Click);

    m_keys = std::make_unique<PagingKeys>(imgPrev, imgNext, [this] { imgClose_Click(); });
}

void frmSetup::ShowSetup(const StepList& inSteps)
{
    arrSteps = inSteps;
    m_titles = PictureTitles::read(m_baseDir, m_language);
    intCurrent = 1;
    SetPrevGrey(true);
    SetNextGrey(!(intCurrent < arrSteps.UBound()));
    DisplayStep();
    show();
    activateWindow();
}

void frmSetup::DisplayStep()
{
    if (arrSteps.isEmpty()) {
        // An empty guide: a short text in place of a step, nothing to page.
        lblTitle->setText(tr("Setup %1 of %2").arg(0).arg(0));
        imgName->clear();
        imgStep->clear();
        imgName->setAccessibleDescription(QString());
        imgStep->setAccessibleDescription(QString());
        setFittedText(lblInstructions, noStepsText(), instructionsPointSize);
        return;
    }
    const std::shared_ptr<Step>& step = arrSteps[intCurrent];
    lblTitle->setText(tr("Setup %1 of %2").arg(intCurrent).arg(arrSteps.UBound()));
    const QPixmap title = LoadPicture(m_baseDir, step->Name(), m_language);
    imgName->setPixmap(title);
    if (!title.isNull())
        imgName->resize(title.deviceIndependentSize().toSize());
    imgStep->setPixmap(LoadPicture(m_baseDir, step->Image(), m_language));
    // Both pictures are described by the step's title, lettered into its title picture.
    QString described = m_titles.titleOf(step->Name());
    if (described.isEmpty())
        described = tr("Setup step %1").arg(intCurrent);
    imgName->setAccessibleDescription(described);
    imgStep->setAccessibleDescription(described);
    setFittedText(lblInstructions, step->Description(), instructionsPointSize);
}

void frmSetup::SetNextGrey(bool blnGrey)
{
    imgNext->SetGrey(blnGrey);
}

void frmSetup::SetPrevGrey(bool blnGrey)
{
    imgPrev->SetGrey(blnGrey);
}

void frmSetup::imgNext_Click()
{
    SetPrevGrey(false);
    ++intCurrent;
    if (intCurrent < arrSteps.UBound()) {
        DisplayStep();
    } else {
        SetNextGrey(true);
        if (intCurrent == arrSteps.UBound())
            DisplayStep();
    }
}

void frmSetup::imgPrev_Click()
{
    SetNextGrey(false);
    --intCurrent;
    if (intCurrent > 1) {
        DisplayStep();
    } else {
        SetPrevGrey(true);
        if (intCurrent == 1)
            DisplayStep();
    }
}

void frmSetup::imgClose_Click()
{
    close();
}

void frmSetup::imgDisclaimer_Click()
{
    if (m_showAbout)
        m_showAbout();
}

void frmSetup::paintEvent(QPaintEvent*)
{
    paintBackground(*this, m_background);
}

void frmSetup::keyPressEvent(QKeyEvent* event)
{
    if (!m_keys->keyDown(*event))
        QWidget::keyPressEvent(event);
}

void frmSetup::keyReleaseEvent(QKeyEvent* event)
{
    if (!m_keys->keyUp(*event))
        QWidget::keyReleaseEvent(event);
}
