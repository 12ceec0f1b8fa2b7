/*
 * Pages through a setup guide inside the PagedViewer frame. The constructor builds one ViewerPage,
 * the paging buttons and the note. ShowSetup stores the steps and the title list, then starts
 * paging. Each page turn reaches DisplayStep through showPage, and DisplayStep fills the title,
 * both pictures, their accessible descriptions and the instructions from the step at
 * currentPage().
 */
#include "frmSetup.h"

#include "ScreenPictures.h"
#include "ViewerFonts.h"

#include <QLabel>

namespace {

// Used both when the instructions label is built and in every setFittedText call, so the two
// agree.
constexpr double instructionsPointSize = 12.75;

} // namespace

frmSetup::frmSetup(const QString& baseDir, std::function<void()> showAbout, const QString& language,
                   QWidget* parent)
    : PagedViewer(tr("VELK - Workstation Setup"), baseDir, language, parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setBackground(QStringLiteral("setup_background.gif"));
    buildControls(std::move(showAbout));
}

QString frmSetup::noStepsText()
{
    return tr("There are no setup steps to show.");
}

void frmSetup::buildControls(std::function<void()> showAbout)
{
    m_page = addViewerPage(this, "imgStep", instructionsPointSize);
    m_page.imgName->setAccessibleName(tr("Step title"));
    m_page.picture->setAccessibleName(tr("Step picture"));

    addPagingButtons({QPoint(10, 376), QPoint(142, 376), QPoint(10, 419),
                      QStringLiteral("ws_previous"), QStringLiteral("ws_next"),
                      QStringLiteral("ws_close")});

    addViewerNote(this, m_page.picture, m_baseDir, QStringLiteral("ws_note.gif"), m_language,
                  std::move(showAbout));
}

void frmSetup::ShowSetup(const StepList& inSteps)
{
    // The steps and titles are stored before startPaging, since DisplayStep reads both whenever a
    // page is shown.
    arrSteps = inSteps;
    m_titles = PictureTitles::read(m_baseDir, m_language);
    startPaging(arrSteps.UBound());
    show();
    activateWindow();
}

void frmSetup::DisplayStep()
{
    // An empty list still gives a page, titled 0 of 0, with the pictures and descriptions cleared
    // so nothing from an earlier guide stays on show.
    if (arrSteps.isEmpty()) {
        // An empty guide: a short text in place of a step, nothing to page.
        m_page.lblTitle->setText(tr("Setup %1 of %2").arg(0).arg(0));
        m_page.imgName->clear();
        m_page.picture->clear();
        m_page.imgName->setAccessibleDescription(QString());
        m_page.picture->setAccessibleDescription(QString());
        setFittedText(m_page.lblInstructions, noStepsText(), instructionsPointSize);
        return;
    }
    const int intCurrent = currentPage();
    const std::shared_ptr<Step>& step = arrSteps[intCurrent];
    m_page.lblTitle->setText(tr("Setup %1 of %2").arg(intCurrent).arg(arrSteps.UBound()));
    const QPixmap title = LoadPicture(m_baseDir, step->Name(), m_language);
    m_page.imgName->setPixmap(title);
    // A picture that did not load leaves the label at its last size; otherwise the label takes the
    // picture's logical size, its pixels divided by its device pixel ratio.
    if (!title.isNull())
        m_page.imgName->resize(title.deviceIndependentSize().toSize());
    m_page.picture->setPixmap(LoadPicture(m_baseDir, step->Image(), m_language));
    // Both pictures are described by the step's title, lettered into its title picture.
    QString described = m_titles.titleOf(step->Name());
    // Without a known title, both descriptions fall back to the step number, for example "Setup
    // step 3".
    if (described.isEmpty())
        described = tr("Setup step %1").arg(intCurrent);
    m_page.imgName->setAccessibleDescription(described);
    m_page.picture->setAccessibleDescription(described);
    setFittedText(m_page.lblInstructions, step->Description(), instructionsPointSize);
}
