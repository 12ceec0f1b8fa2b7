#pragma once

#include <QFont>
#include <QPainterPath>
#include <QRegion>
#include <QStringList>
#include <QWidget>

#include <vector>

// The speech balloon: a rounded box with a tail towards the character, in a window of its
// own. It is sized to the whole text at once so that it does not grow while the words
// appear one by one.
class BalloonWindow : public QWidget {
    Q_OBJECT
public:
    explicit BalloonWindow(bool translucent);

    // A choice shown under the words from the start, such as "Later"; empty for none. Set it
    // before the words: the balloon is sized for both.
    void setChoice(const QString& label) { m_choice = label; }
    const QString& choice() const { return m_choice; }
    // Where the choice is drawn, in the balloon's coordinates; empty without one.
    QRect choiceRect() const { return m_choiceRect; }
    void setWords(const QStringList& words);
    // Shows the first `count` words.
    void revealWords(int count);
    int revealedWords() const { return m_revealed; }
    QString shownText() const;
    // Puts the balloon above the character, or below when there is no room above, kept
    // inside the screen, with the tail pointing at the character.
    void placeBeside(const QRect& character, const QRect& screen);
    bool isAbove() const { return m_above; }
    // The balloon's shape in device pixels, as the window system has it.
    const QRegion& deviceShape() const { return m_deviceShape; }

    static constexpr int maximumTextWidth = 220;

signals:
    void choiceClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateShape();

    QFont m_font;
    QStringList m_words;
    std::vector<std::vector<int>> m_lines; // word indices of each wrapped line
    QSize m_textSize;
    QString m_choice;
    QRect m_choiceRect;
    int m_revealed = 0;
    bool m_above = true;
    int m_tailX = 0;
    bool m_translucent;
    QPainterPath m_outline;
    QRegion m_deviceShape;
};
