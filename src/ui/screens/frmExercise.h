#pragma once

#include "PictureButton.h"
#include "core/screens/PictureTitles.h"

#include "core/content/ContentLists.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>
#include <set>
#include <vector>

class ExerciseViewerOperations;
class QComboBox;
class QLabel;
class QLineEdit;
class RandomSource;

// The exercise viewer: one exercise at a time with its title picture, picture, instructions
// and place in the list. Browse mode pages through every exercise or one body area's;
// random mode pages through one least-shown pick per body area and counts each pick the
// first time it shows.
class frmExercise : public QWidget {
    Q_OBJECT
public:
    // `language` ("de") chooses the pictures drawn in it, where there are any; English otherwise.
    frmExercise(const QString& baseDir, ExerciseViewerOperations& main, RandomSource& random,
                std::function<void()> showAbout, const QString& language = {},
                QWidget* parent = nullptr);

    // Fills the window while it is hidden, then shows it (not modal); returns at once.
    void ShowExercises(const ExerciseList& inExercises, const CategoryList& inCategory,
                       bool blnFlag);

    // A body area's name as the records spell it ("Neck"), in the person's language.
    static QString bodyAreaText(const QString& area);
    static QString noExercisesInAreaText();
    static QString noExercisesText();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void InitViewer();
    std::shared_ptr<Exercise> PickExercise(int intCategory);
    void DisplayExercise(int intPosition);
    void DisplayNothing();
    void SetNextGrey(bool blnGrey);
    void SetPrevGrey(bool blnGrey);
    void cboCategory_Click();
    void imgNext_Click();
    void imgPrev_Click();
    void imgClose_Click();
    void imgDisclaimer_Click();

    QString m_baseDir;
    QString m_language;
    ExerciseViewerOperations& m_main;
    RandomSource& m_random;
    std::function<void()> m_showAbout;
    QPixmap m_background;
    PictureTitles m_titles;

    QLabel* lblTitle = nullptr;
    QLabel* imgName = nullptr;
    QLabel* lblInstructions = nullptr;
    QLabel* imgExercise = nullptr;
    PictureButton* imgPrev = nullptr;
    PictureButton* imgNext = nullptr;
    QLabel* lblCategory = nullptr;
    QComboBox* cboCategory = nullptr;
    PictureButton* imgClose = nullptr;
    NotePicture* imgDisclaimer = nullptr;
    QLineEdit* txtHidden = nullptr;
    std::unique_ptr<PagingKeys> m_keys;

    ExerciseList arrExercises;
    CategoryList arrCategory;
    bool blnRandom = false;
    ExerciseList arrView;
    qint16 intCurrent = 1;
    std::vector<bool> arrCounted;
    // The exercises shown since the viewer opened, each told to the history once.
    std::set<qint16> m_shownSinceOpening;
};
