#pragma once

#include "PagedViewer.h"

#include <QPixmap>
#include <QString>
#include <QStringList>

#include <array>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class SettingsStore;

// The six-page introduction that new users see at start-up. The first page carries the box
// "Show this screen when VELK starts up"; Finish (or Esc) with the box cleared stores
// "False" under "New User" so that the introduction stays away at later start-ups. Closed
// any other way it stores nothing.
class frmGettingStarted : public PagedViewer {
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
    QString shownPagePicture() const { return pagePictureName(intPage()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The page on show, from 0.
    int intPage() const { return currentPage() - 1; }
    void buildControls();
    void LoadDisclaimer();
    void showPage() override { ShowPage(); }
    void ShowPage();
    // Finish, and Esc on any page.
    void imgClose_Click() override;

    SettingsStore& m_settings;
    // The page pictures, read once when the window is built.
    std::array<QPixmap, PageCount> m_imgBackground;
    // What each page picture says, for assistive technology; empty when not installed.
    QStringList m_pageTexts;

    QLabel* m_lblTitle = nullptr;
    QCheckBox* m_chkShow = nullptr;
    QLabel* m_lblCheckbox = nullptr;
    QPlainTextEdit* m_txtDisclaimer = nullptr;
};
