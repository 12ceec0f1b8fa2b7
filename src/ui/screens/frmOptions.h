#pragma once

#include <QDialog>

class AutostartChoice;
class GetData;
class OptionsOperations;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

// The options dialog: one slider for the reminder frequency in minutes. OK stores twice the
// slider's value as the option "TimeInterval" and restarts both reminder clocks; Cancel and
// the close box change nothing. Modeless, and deleted when it closes.
class frmOptions : public QDialog {
    Q_OBJECT

public:
    frmOptions(OptionsOperations& main, GetData& store, QWidget* parent = nullptr);

    static constexpr int RecommendedMinutes = 15;

    QSlider* slider() const { return m_sld; }
    QCheckBox* autostartBox() const { return m_chkAutostart; }

    // Shows whether VELK starts at login and lets OK change it; without a choice to make
    // (nullptr) the box stays greyed.
    void setAutostart(AutostartChoice* autostart);

private:
    // The slider position for an interval in memory: half of it, a half rounded to the even
    // neighbour, held within the slider's ends (a hand-edited file may hold anything).
    static int sliderValueFor(double intervalMinutes);
    void buildLayout();
    void Form_Load();
    void cmdRecommended_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void showFailure(const QString& text, const QString& reason);

    OptionsOperations& m_main;
    GetData& m_store;
    QGroupBox* m_frame1 = nullptr;
    QSlider* m_sld = nullptr;
    QPushButton* m_cmdRecommended = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QCheckBox* m_chkAutostart = nullptr;
    AutostartChoice* m_autostart = nullptr;
};
