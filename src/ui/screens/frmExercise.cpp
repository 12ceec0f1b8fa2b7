#include "frmExercise.h"

#include "ScreenPictures.h"
#include "ViewerFonts.h"
#include "core/screens/ExercisePicker.h"

#include "core/reminders/MainOperations.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace {

constexpr double instructionsPointSize = 12.75;
constexpr double categoryPointSize = 8.25;

// The body areas as the exercise records name them; the box shows them in the person's
// language and the records keep the English names, which the files share across languages.
[[maybe_unused]] constexpr const char* kBodyAreaNames[] = {
    QT_TRANSLATE_NOOP("frmExercise", "Neck"),
    QT_TRANSLATE_NOOP("frmExercise", "Upper Back & Arms"),
    QT_TRANSLATE_NOOP("frmExercise", "Lower Back & Legs"),
};

} // namespace

frmExercise::frmExercise(const QString& baseDir, ExerciseViewerOperations& main,
                         RandomSource& random, std::function<void()> showAbout,
                         const QString& language, QWidget* parent)
    : PagedViewer(tr("VELK - Exercises"), baseDir, language, parent)
    , m_main(main)
    , m_random(random)
{
    setMouseTracking(true);
    setBackground(QStringLiteral("exercise_background.gif"));
    buildControls(std::move(showAbout));
}

QString frmExercise::bodyAreaText(const QString& area)
{
    return tr(area.toUtf8().constData());
}

QString frmExercise::noExercisesInAreaText()
{
    return tr("No exercises for this body area.");
}

QString frmExercise::noExercisesText()
{
    return tr("There are no exercises to show.");
}

void frmExercise::buildControls(std::function<void()> showAbout)
{
    // Created first so that it is first in the tab order and holds the focus at opening.
    addHiddenKeyReceiver();

    m_page = addViewerPage(this, "imgExercise", instructionsPointSize);
    m_page.imgName->setAccessibleName(tr("Exercise title"));
    m_page.picture->setAccessibleName(tr("Exercise figure"));

    addPagingButtons({QPoint(10, 376), QPoint(142, 376), QPoint(10, 419),
                      QStringLiteral("previous"), QStringLiteral("next"), QStringLiteral("close")});

    lblCategory = new QLabel(tr("Body Area:"), this);
    lblCategory->setObjectName(QStringLiteral("lblCategory"));
    lblCategory->setGeometry(142, 408, 57, 17);
    lblCategory->setFont(viewerFont(8.25, false));
    // A translated caption may be longer than the English one the layout was drawn for: it
    // grows to the right, over the free space above the box, never past the box's width.
    const int captionWidth =
        QFontMetrics(lblCategory->font()).horizontalAdvance(lblCategory->text());
    if (captionWidth > lblCategory->width())
        lblCategory->resize(std::min(captionWidth, 125), lblCategory->height());

    cboCategory = new QComboBox(this);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    cboCategory->setGeometry(142, 425, 125, 21);
    cboCategory->addItem(tr("All"));
    // A click or Tab gives the box the focus, a wheel turn passing over it does not: the keys
    // stay with the hidden receiver, and the arrows and Esc keep paging and closing.
    cboCategory->setFocusPolicy(Qt::StrongFocus);
    cboCategory->setAccessibleName(tr("Body Area"));
    cboCategory->view()->setAccessibleName(tr("Body areas"));
    // The label names the box for assistive technology; its text has no shortcut letter, so
    // a click on the label still does nothing.
    lblCategory->setBuddy(cboCategory);
    cboCategory->installEventFilter(this);
    connect(cboCategory, &QComboBox::activated, this, &frmExercise::cboCategory_Click);
    // Assistive technology reads the controls in the order of the window's children: Close
    // after the body area, as the two rows of the layout have them.
    imgClose->raise();

    addViewerNote(this, m_page.picture, m_baseDir, QStringLiteral("note.gif"), m_language,
                  std::move(showAbout));
}

void frmExercise::ShowExercises(const ExerciseList& inExercises, const CategoryList& inCategory,
                                bool blnFlag)
{
    arrExercises = inExercises;
    arrCategory = inCategory;
    blnRandom = blnFlag;
    m_titles = PictureTitles::read(m_baseDir, m_language);
    InitViewer();
    show();
    activateWindow();
}

void frmExercise::InitViewer()
{
    cboCategory->clear();
    cboCategory->addItem(tr("All"));
    cboCategory->setCurrentIndex(0);
    for (const QString& category : arrCategory)
        cboCategory->addItem(bodyAreaText(category), category);
    // The entries come from the content files, so the size that lets them all read whole is
    // found now; the open list takes the box's font. Where a translation's longest area would
    // not read whole even at the smallest size, the box widens to the edge of the picture.
    cboCategory->resize(125, cboCategory->height());
    if (!entriesFitAt(cboCategory, kSmallestListSize))
        cboCategory->resize(133, cboCategory->height());
    setFittedFont(cboCategory, categoryPointSize);
    m_shownSinceOpening.clear();

    if (blnRandom) {
        lblCategory->setVisible(false);
        cboCategory->setVisible(false);
        Int16Array arrPicked(4, 0);
        arrView = ExerciseList();
        for (int p = 1; p <= 3 && p <= arrCategory.UBound(); ++p) {
            // A body area without exercises adds no page.
            if (const auto pick = PickExercise(p)) {
                arrView.append(pick);
                arrPicked[p] = pick->ID();
            }
        }
        arrCounted.assign(arrView.UBound() + 1, false);
        m_main.SetLastExercises(arrPicked);
    } else {
        lblCategory->setVisible(true);
        cboCategory->setVisible(true);
        arrView = arrExercises;
    }

    startPaging(arrView.UBound());
}

std::shared_ptr<Exercise> frmExercise::PickExercise(int intCategory)
{
    const Int16Array lastPicks = m_main.GetLastExercises();
    const qint16 lastPick =
        intCategory < static_cast<int>(lastPicks.size()) ? lastPicks[intCategory] : 0;
    return ::PickExercise(arrExercises, arrCategory[intCategory], lastPick, m_random);
}

void frmExercise::showPage()
{
    if (arrView.isEmpty())
        DisplayNothing();
    else
        DisplayExercise(currentPage());
}

void frmExercise::DisplayExercise(int intPosition)
{
    const std::shared_ptr<Exercise>& exercise = arrView[intPosition];
    m_page.picture->setPixmap(LoadPicture(m_baseDir, exercise->Image(), m_language));
    const QPixmap title = LoadPicture(m_baseDir, exercise->Name(), m_language);
    m_page.imgName->setPixmap(title);
    if (!title.isNull())
        m_page.imgName->resize(title.deviceIndependentSize().toSize());
    m_page.lblTitle->setText(tr("VELK - Exercise %1 of %2").arg(intPosition).arg(arrView.UBound()));
    setFittedText(m_page.lblInstructions, exercise->Instructions(), instructionsPointSize);
    // Both pictures are described by the exercise's name, lettered into its title picture.
    QString described = m_titles.titleOf(exercise->Name());
    if (described.isEmpty())
        described = tr("%1 exercise").arg(bodyAreaText(exercise->Category()));
    m_page.imgName->setAccessibleDescription(described);
    m_page.picture->setAccessibleDescription(described);

    if (m_shownSinceOpening.insert(exercise->ID()).second)
        m_main.ExerciseShown(exercise->ID(), blnRandom);
    if (blnRandom && !arrCounted[intPosition]) {
        arrCounted[intPosition] = true;
        m_main.AddCount(QStringLiteral("EXERCISE"), exercise->ID());
    }
}

// An empty list or body area: a short text in place of an exercise, nothing to page.
void frmExercise::DisplayNothing()
{
    m_page.picture->clear();
    m_page.imgName->clear();
    m_page.picture->setAccessibleDescription(QString());
    m_page.imgName->setAccessibleDescription(QString());
    m_page.lblTitle->setText(tr("VELK - Exercise %1 of %2").arg(0).arg(0));
    const bool filtered = !blnRandom && cboCategory->currentIndex() > 0;
    setFittedText(m_page.lblInstructions, filtered ? noExercisesInAreaText() : noExercisesText(),
                  instructionsPointSize);
}

void frmExercise::cboCategory_Click()
{
    if (blnRandom)
        return;
    const QString area = cboCategory->currentData().toString();
    if (cboCategory->currentIndex() <= 0) {
        arrView = arrExercises;
    } else {
        arrView = ExerciseList();
        for (const auto& exercise : arrExercises) {
            if (exercise->Category() == area)
                arrView.append(exercise);
        }
    }
    startPaging(arrView.UBound());
}

// The wheel picks another area only in a box the user has chosen to work with (clicked or
// tabbed to); turned over a box without the focus it changes nothing, so that a turn meant
// elsewhere does not throw the viewer back to the first exercise of another area.
bool frmExercise::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboCategory && event->type() == QEvent::Wheel && !cboCategory->hasFocus())
        return true;
    return QWidget::eventFilter(watched, event);
}
