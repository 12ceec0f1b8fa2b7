#pragma once

#include "PictureButton.h"
#include "core/screens/PictureTitles.h"

#include "core/content/ContentLists.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

// The workstation setup guide: one step at a time with its title picture, picture,
// description and place in the guide. No control takes the focus, so the window itself
// receives the arrow keys and Esc.
class frmSetup : public QWidget {
    Q_OBJECT
public:
    // `language` ("de") chooses the pictures drawn in it, where there are any; English otherwise.
    frmSetup(const QString& baseDir, std::function<void()> showAbout, const QString& language = {},
             QWidget* parent = nullptr);

    // Fills the window while it is hidden, then shows it on step 1 (not modal).
    void ShowSetup(const StepList& inSteps);

    static QString noStepsText();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void DisplayStep();
    void SetNextGrey(bool blnGrey);
    void SetPrevGrey(bool blnGrey);
    void imgNext_Click();
    void imgPrev_Click();
    void imgClose_Click();
    void imgDisclaimer_Click();

    QString m_baseDir;
    QString m_language;
    PictureTitles m_titles;
    std::function<void()> m_showAbout;
    QPixmap m_background;

    QLabel* lblTitle = nullptr;
    QLabel* imgName = nullptr;
    QLabel* lblInstructions = nullptr;
    QLabel* imgStep = nullptr;
    PictureButton* imgPrev = nullptr;
    PictureButton* imgNext = nullptr;
    PictureButton* imgClose = nullptr;
    NotePicture* imgDisclaimer = nullptr;
    std::unique_ptr<PagingKeys> m_keys;

    StepList arrSteps;
    qint16 intCurrent = 1;
};
