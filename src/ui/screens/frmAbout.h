#pragma once

#include "PictureButton.h"

#include <QPixmap>
#include <QWidget>

class QPlainTextEdit;

// The about box: a background picture that carries the program's name, version and
// copyright, the disclaimer in a read-only scrolling text box, and an OK picture button.
// The disclaimer is read when the window is built; it closes (and is deleted) by OK, or by
// Esc or Enter in the text box.
class frmAbout : public QWidget {
    Q_OBJECT
public:
    // `language` ("de") chooses the pictures and the disclaimer drawn or written in it, where
    // there are any; English otherwise.
    explicit frmAbout(const QString& baseDir, const QString& language = {},
                      QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void imgOK_Click();

    QString m_baseDir;
    QString m_language;
    QPixmap m_background;
    QPlainTextEdit* txtDisclaimer = nullptr;
    PictureButton* imgOK = nullptr;
};
