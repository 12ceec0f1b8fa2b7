#include "frmAbout.h"

#include "FixedWindow.h"
#include "ScreenPictures.h"
#include "ViewerFonts.h"
#include "WindowPlacement.h"
#include "core/screens/Disclaimer.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

frmAbout::frmAbout(const QString& baseDir, const QString& language, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_baseDir(baseDir)
    , m_language(language)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("About VELK"));
    setFixedWindowFrame(*this, QSize(388, 463));
    centreWhenShown(*this);
    m_background = LoadPicture(m_baseDir, QStringLiteral("about_background.gif"), m_language);

    // First in the tab order, so it holds the focus at opening.
    txtDisclaimer = new QPlainTextEdit(this);
    txtDisclaimer->setObjectName(QStringLiteral("txtDisclaimer"));
    txtDisclaimer->setGeometry(20, 236, 348, 168);
    txtDisclaimer->setFont(disclaimerFont());
    txtDisclaimer->setReadOnly(true);
    // Read-only, yet the keys still scroll it and select text; no caret blinks in a text that
    // cannot be edited.
    txtDisclaimer->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                           Qt::TextSelectableByKeyboard);
    txtDisclaimer->setCursorWidth(0);
    txtDisclaimer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDisclaimer->installEventFilter(this);
    txtDisclaimer->setAccessibleName(tr("Disclaimer"));
    txtDisclaimer->setFocus();

    imgOK = new PictureButton(this);
    imgOK->setObjectName(QStringLiteral("imgOK"));
    imgOK->setGeometry(132, 420, 123, 27);
    imgOK->setPictures(m_baseDir, QStringLiteral("ok"), false, m_language);
    imgOK->setAccessibleName(tr("OK"));
    connect(imgOK, &PictureButton::clicked, this, &frmAbout::imgOK_Click);

    Form_Load();
}

void frmAbout::Form_Load()
{
    txtDisclaimer->setPlainText(ReadDisclaimer(m_baseDir, m_language));
}

void frmAbout::imgOK_Click()
{
    close();
}

void frmAbout::paintEvent(QPaintEvent*)
{
    paintBackground(*this, m_background);
}

// Esc and Enter in the disclaimer close the box; every key still reaches the text box.
bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDisclaimer && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
            imgOK_Click();
    }
    return QWidget::eventFilter(watched, event);
}
