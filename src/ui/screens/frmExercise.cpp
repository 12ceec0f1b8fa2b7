#include "frmExercise.h"

#include "core/screens/ExercisePicker.h"
#include "FixedWindow.h"
#include "ScreenPictures.h"
#include "ViewerFonts.h"
#include "WindowPlacement.h"

#include "core/reminders/MainOperations.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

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

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

} // namespace

frmExercise::frmExercise(const QString& baseDir, ExerciseViewerOperations& main, RandomSource& random,
                         std::function<void()> showAbout, const QString& language, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_baseDir(baseDir)
    , m_language(language)
    , m_main(main)
    , m_random(random)
    , m_showAbout(std::move(showAbout))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("VELK - Exercises"));
    setFixedWindowFrame(*this, QSize(526, 471));
    centreWhenShown(*this);
    setMouseTracking(true);
    m_background = LoadPicture(m_baseDir, QStringLiteral("exercise_background.gif"), m_language);
    buildControls();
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

void frmExercise::buildControls()
{
    // Created first so that it is first in the tab order and holds the focus at opening.
    txtHidden = makeHiddenKeyReceiver(this, QRect(32, 500, 10, 19));

    lblTitle = makeLabel(this, "lblTitle", QRect(8, 3, 177, 17));
    lblTitle->setFont(viewerFont(8.25, true));

    imgName = makeLabel(this, "imgName", QRect(0, 18, 526, 56));

    lblInstructions = makeLabel(this, "lblInstructions", QRect(16, 88, 241, 273));
    lblInstructions->setFont(viewerFont(instructionsPointSize, false));
    lblInstructions->setWordWrap(true);
    lblInstructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    imgExercise = makeLabel(this, "imgExercise", QRect(277, 85, 237, 358));
    imgExercise->setScaledContents(true);
    imgName->setAccessibleName(tr("Exercise title"));
    imgExercise->setAccessibleName(tr("Exercise figure"));

    imgPrev = makeViewerButton(this, "imgPrev", QPoint(10, 376));
    imgPrev->setPictures(m_baseDir, QStringLiteral("previous"), true, m_language);
    imgNext = makeViewerButton(this, "imgNext", QPoint(142, 376));
    imgNext->setPictures(m_baseDir, QStringLiteral("next"), true, m_language);

    lblCategory = makeLabel(this, "lblCategory", QRect(142, 408, 57, 17));
    lblCategory->setText(tr("Body Area:"));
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

    imgClose = makeViewerButton(this, "imgClose", QPoint(10, 419));
    imgClose->setPictures(m_baseDir, QStringLiteral("close"), false, m_language);
    imgPrev->setAccessibleName(tr("Previous"));
    imgNext->setAccessibleName(tr("Next"));
    imgClose->setAccessibleName(tr("Close"));

    imgDisclaimer = new NotePicture(this);
    imgDisclaimer->setObjectName(QStringLiteral("imgDisclaimer"));
    imgDisclaimer->setGeometry(275, 447, 241, 21);
    imgDisclaimer->setNotePictures(m_baseDir, QStringLiteral("note.gif"),
                                   QStringLiteral("note_over.gif"), m_language);
    // Form_MouseMove and imgExercise_MouseMove put the note back.
    imgDisclaimer->putBackOver(this, imgExercise);

    connect(imgPrev, &PictureButton::clicked, this, &frmExercise::imgPrev_Click);
    connect(imgNext, &PictureButton::clicked, this, &frmExercise::imgNext_Click);
    connect(imgClose, &PictureButton::clicked, this, &frmExercise::imgClose_Click);
    connect(imgDisclaimer, &PictureButton::clicked, this, &frmExercise::imgDisclaimer_Click);
    connect(cboCategory, &QComboBox::activated, this, &frmExercise::cboCategory_Click);

    m_keys = std::make_unique<PagingKeys>(imgPrev, imgNext, [this] { imgClose_Click(); });
    txtHidden->installEventFilter(new KeyReceiverFilter(*m_keys, this));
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

    intCurrent = 1;
    SetPrevGrey(true);
    SetNextGrey(!(intCurrent < arrView.UBound()));
    if (arrView.isEmpty())
        DisplayNothing();
    else
        DisplayExercise(intCurrent);
}

std::shared_ptr<Exercise> frmExercise::PickExercise(int intCategory)
{
    const Int16Array lastPicks = m_main.GetLastExercises();
    const qint16 lastPick =
        intCategory < static_cast<int>(lastPicks.size()) ? lastPicks[intCategory] : 0;
    return ::PickExercise(arrExercises, arrCategory[intCategory], lastPick, m_random);
}

void frmExercise::DisplayExercise(int intPosition)
{
    const std::shared_ptr<Exercise>& exercise = arrView[intPosition];
    imgExercise->setPixmap(LoadPicture(m_baseDir, exercise->Image(), m_language));
    const QPixmap title = LoadPicture(m_baseDir, exercise->Name(), m_language);
    imgName->setPixmap(title);
    if (!title.isNull())
        imgName->resize(title.deviceIndependentSize().toSize());
    lblTitle->setText(tr("VELK - Exercise %1 of %2").arg(intPosition).arg(arrView.UBound()));
    setFittedText(lblInstructions, exercise->Instructions(), instructionsPointSize);
    // Both pictures are described by the exercise's name, lettered into its title picture.
    QString described = m_titles.titleOf(exercise->Name());
    if (described.isEmpty())
        described = tr("%1 exercise").arg(bodyAreaText(exercise->Category()));
    imgName->setAccessibleDescription(described);
    imgExercise->setAccessibleDescription(described);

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
    imgExercise->clear();
    imgName->clear();
    imgExercise->setAccessibleDescription(QString());
    imgName->setAccessibleDescription(QString());
    lblTitle->setText(tr("VELK - Exercise %1 of %2").arg(0).arg(0));
    const bool filtered = !blnRandom && cboCategory->currentIndex() > 0;
    setFittedText(lblInstructions, filtered ? noExercisesInAreaText() : noExercisesText(),
                  instructionsPointSize);
}

void frmExercise::SetNextGrey(bool blnGrey)
{
    imgNext->SetGrey(blnGrey);
}

void frmExercise::SetPrevGrey(bool blnGrey)
{
    imgPrev->SetGrey(blnGrey);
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
    intCurrent = 1;
    SetPrevGrey(true);
    SetNextGrey(!(1 < arrView.UBound()));
    if (arrView.isEmpty())
        DisplayNothing();
    else
        DisplayExercise(1);
}

void frmExercise::imgNext_Click()
{
    SetPrevGrey(false);
    ++intCurrent;
    if (intCurrent < arrView.UBound()) {
        DisplayExercise(intCurrent);
    } else {
        SetNextGrey(true);
        if (intCurrent == arrView.UBound())
            DisplayExercise(intCurrent);
    }
}

void frmExercise::imgPrev_Click()
{
    SetNextGrey(false);
    --intCurrent;
    if (intCurrent > 1) {
        DisplayExercise(intCurrent);
    } else {
        SetPrevGrey(true);
        if (intCurrent == 1)
            DisplayExercise(intCurrent);
    }
}

void frmExercise::imgClose_Click()
{
    close();
}

void frmExercise::imgDisclaimer_Click()
{
    if (m_showAbout)
        m_showAbout();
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

// The keys that the control with the focus has no use for: Esc, and Left and Right from the
// body-area box, which steps with Up and Down. So Esc closes and the arrows page whichever
// control the person last clicked.
void frmExercise::keyPressEvent(QKeyEvent* event)
{
    if (!m_keys->keyDown(*event))
        QWidget::keyPressEvent(event);
}

void frmExercise::keyReleaseEvent(QKeyEvent* event)
{
    if (!m_keys->keyUp(*event))
        QWidget::keyReleaseEvent(event);
}

void frmExercise::paintEvent(QPaintEvent*)
{
    paintBackground(*this, m_background);
}
