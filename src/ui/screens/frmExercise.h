#pragma once

#include "PagedViewer.h"
#include "core/screens/PictureTitles.h"

#include "core/content/ContentLists.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

class ExerciseViewerOperations;
class QComboBox;
class QLabel;
class RandomSource;

// The exercise viewer: one exercise at a time with its title picture, picture, instructions
// and place in the list. Browse mode pages through every exercise or one body area's;
// random mode pages through one least-shown pick per body area and counts each pick the
// first time it shows.
class frmExercise : public PagedViewer {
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls(std::function<void()> showAbout);
    void InitViewer();
    std::shared_ptr<Exercise> PickExercise(int intCategory);
    void showPage() override;
    void DisplayExercise(int intPosition);
    void DisplayNothing();
    void cboCategory_Click();

    ExerciseViewerOperations& m_main;
    RandomSource& m_random;
    PictureTitles m_titles;

    // Its picture is the exercise's figure, imgExercise.
    ViewerPage m_page;
    QLabel* lblCategory = nullptr;
    QComboBox* cboCategory = nullptr;

    ExerciseList arrExercises;
    CategoryList arrCategory;
    bool blnRandom = false;
    ExerciseList arrView;
    std::vector<bool> arrCounted;
    // The exercises shown since the viewer opened, each told to the history once.
    std::set<qint16> m_shownSinceOpening;
};
