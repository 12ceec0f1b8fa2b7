#pragma once

#include "PictureButton.h"

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

// A window of one fixed size that shows one page at a time, paged with a Previous and a Next
// picture button, the Left and Right arrows, and closed with a closing button or Esc.
// Previous is greyed on the first page; on the last, Next is greyed or, where the window has
// a Finish button, Next gives way to it. A derived window builds its page controls, adds the
// paging buttons, and shows a page when asked to. Its pictures are those drawn in its
// language ("de") where there are any, English otherwise.
class PagedViewer : public QWidget {
    Q_OBJECT

public:
    // The page on show, from 1.
    int currentPage() const { return intCurrent; }

protected:
    // What the last page does to Next.
    enum class LastPage { NextGreyed, FinishShown };

    // The three buttons' places and pictures (see PictureButton::setPictures). The closing
    // button is Close beside the others, or Finish in Next's place.
    struct ButtonLayout {
        QPoint previous;
        QPoint next;
        QPoint closing;
        QString previousPictures;
        QString nextPictures;
        QString closingPictures;
        LastPage lastPage = LastPage::NextGreyed;
    };

    PagedViewer(const QString& caption, const QString& baseDir, const QString& language,
                QWidget* parent);
    ~PagedViewer() override;

    // The picture that the window paints behind its controls.
    void setBackground(const QString& fileName);

    // The hidden box that holds the focus at opening and hands the paging keys on. Add it
    // before any other focusable control, so that it comes first in the tab order.
    QLineEdit* addHiddenKeyReceiver();
    // Previous, Next and the closing button where `layout` places them, and the keys that
    // work them.
    void addPagingButtons(const ButtonLayout& layout);

    // Goes to the first page of `pageCount` and shows it.
    void startPaging(int pageCount);
    // Shows page `currentPage()`.
    virtual void showPage() = 0;
    // The closing button and Esc; the default closes the window.
    virtual void imgClose_Click();

    void SetNextGrey(bool blnGrey);
    void SetPrevGrey(bool blnGrey);
    // Next gives way to Finish (blnShow), or Finish to Next.
    void ShowFinish(bool blnShow);

    PagingKeys& pagingKeys() { return *m_keys; }

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

    const QString m_baseDir;
    const QString m_language;
    QLineEdit* txtHidden = nullptr;
    PictureButton* imgPrev = nullptr;
    PictureButton* imgNext = nullptr;
    PictureButton* imgClose = nullptr;

private:
    void imgNext_Click();
    void imgPrev_Click();
    void lastPageReached(bool reached);

    QPixmap m_background;
    LastPage m_lastPage = LastPage::NextGreyed;
    std::unique_ptr<PagingKeys> m_keys;
    int intCurrent = 1;
    int m_pageCount = 0;
};

// The page controls that the exercise viewer and the setup guide share: the caption in the
// picture's title strip, the page's title picture, its text on the left and its picture on the
// right (named `pictureName`).
struct ViewerPage {
    QLabel* lblTitle = nullptr;
    QLabel* imgName = nullptr;
    QLabel* lblInstructions = nullptr;
    QLabel* picture = nullptr;
};
ViewerPage addViewerPage(QWidget* window, const char* pictureName, double textPointSize);
// The note, drawn by `notePicture`, which runs `showAbout` when clicked; the pointer over the
// window or the page's picture puts it back.
NotePicture* addViewerNote(QWidget* window, QWidget* picture, const QString& baseDir,
                           const QString& notePicture, const QString& language,
                           std::function<void()> showAbout);
