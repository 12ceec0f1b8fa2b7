#pragma once

#include "PagedViewer.h"
#include "core/screens/PictureTitles.h"

#include "core/content/ContentLists.h"

#include <functional>

// The workstation setup guide: one step at a time with its title picture, picture,
// description and place in the guide. No control takes the focus, so the window itself
// receives the arrow keys and Esc.
class frmSetup : public PagedViewer {
    Q_OBJECT
public:
    // `language` ("de") chooses the pictures drawn in it, where there are any; English otherwise.
    frmSetup(const QString& baseDir, std::function<void()> showAbout, const QString& language = {},
             QWidget* parent = nullptr);

    // Fills the window while it is hidden, then shows it on step 1 (not modal).
    void ShowSetup(const StepList& inSteps);

    static QString noStepsText();

private:
    void buildControls(std::function<void()> showAbout);
    void showPage() override { DisplayStep(); }
    void DisplayStep();

    PictureTitles m_titles;
    // Its picture is the step's, imgStep.
    ViewerPage m_page;

    StepList arrSteps;
};
