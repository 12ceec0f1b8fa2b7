#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

class PagingKeys;
class PictureButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class SettingsStore;

// The six-page introduction that new users see at start-up. The first page carries the box
// "Show this screen when VELK starts up"; Finish (or Esc) with the box cleared stores
// "False" under "New User" so that the introduction stays away at later start-ups. Closed
// any other way it stores nothing.
class frmGettingStarted : public QWidget {
    Q_OBJECT

public:
    static constexpr int PageCount = 6;

    // `language` ("de") chooses the pages and the disclaimer drawn or written in it, where there
    // are any; English otherwise.
    frmGettingStarted(const QString& baseDir, SettingsStore& settings, const QString& language = {},
                      QWidget* parent = nullptr);
    ~frmGettingStarted() override;

    // Sets up the first page, reads the disclaimer and shows the window; returns at once.
    void InitForm();

    // The file name of the page picture on show: "intro_page1.gif" to "intro_page6.gif".
    static QString pagePictureName(int intPage);
    QString shownPagePicture() const { return pagePictureName(m_intPage); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void LoadDisclaimer();
    void ShowPage();
    void ShowFinish(bool blnShow);
    void SetPrevGrey(bool blnGrey);
    void imgNext_Click();
    void imgPrev_Click();
    void imgFinish_Click();

    QString m_baseDir;
    QString m_language;
    SettingsStore& m_settings;
    // The page pictures, read once when the window is built.
    std::array<QPixmap, PageCount> m_imgBackground;
    qint16 m_intPage = 0;
    // What each page picture says, for assistive technology; empty when not installed.
    QStringList m_pageTexts;

    QLineEdit* m_txtHidden = nullptr;
    QLabel* m_lblTitle = nullptr;
    QCheckBox* m_chkShow = nullptr;
    QLabel* m_lblCheckbox = nullptr;
    QPlainTextEdit* m_txtDisclaimer = nullptr;
    PictureButton* m_imgPrev = nullptr;
    PictureButton* m_imgNext = nullptr;
    PictureButton* m_imgFinish = nullptr;
    std::unique_ptr<PagingKeys> m_keys;
};
