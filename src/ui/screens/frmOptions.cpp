#include "frmOptions.h"

#include "WindowPlacement.h"

#include "core/base/Autostart.h"
#include "core/base/Conversions.h"
#include "core/base/RuntimeError.h"
#include "core/content/GetData.h"
#include "core/content/OptionTable.h"
#include "core/reminders/MainOperations.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

namespace {

// The layout's 410 x 238, grown at the bottom by the row of the login check box.
constexpr QSize ClientSize(410, 264);

// The slider's ends in minutes come from the option table; the stored interval is twice the
// slider's value.
const OptionDeclaration& timeInterval()
{
    return *findOption(QStringLiteral("TimeInterval"));
}

int sliderMinimum()
{
    return timeInterval().sliderMin;
}

int sliderMaximum()
{
    return timeInterval().sliderMax;
}

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    return button;
}

// The number labels stand 88 pixels apart for 20 minutes, 12.5 pixels in from the slider's
// ends; a handle 25 pixels long puts the ticks right above them in any style.
class SliderStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == PM_SliderLength)
            return 25;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// A translated text may run longer than the English one the layout was drawn for: a centred
// label grows about its centre, as far as its parent's inner width, before any font is made
// smaller.
void widenCentredLabels(QWidget* parent, int margin)
{
    for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!(label->alignment() & Qt::AlignHCenter))
            continue;
        const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text()) + 2;
        const int width = std::min(needed, parent->width() - 2 * margin);
        if (width <= label->width())
            continue;
        const int centre = label->x() + label->width() / 2;
        const int left = std::clamp(centre - width / 2, margin, parent->width() - margin - width);
        label->setGeometry(left, label->y(), width, label->height());
    }
}

// The layout's boxes were measured for a narrow dialog font; a wider desktop font is made
// smaller, in small steps, until every label's text fits its box.
void fitFontToLabels(QWidget* dialog)
{
    const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
    auto fits = [&labels](const QFont& font) {
        for (const QLabel* label : labels) {
            QFont shown = font;
            shown.setItalic(label->font().italic());
            if (QFontMetrics(shown).horizontalAdvance(label->text()) > label->width())
                return false;
        }
        return true;
    };
    QFont font = dialog->font();
    while (font.pointSizeF() > 6.0 && !fits(font))
        font.setPointSizeF(font.pointSizeF() - 0.25);
    dialog->setFont(font);
    for (QLabel* label : labels) {
        QFont shown = font;
        shown.setItalic(label->font().italic());
        label->setFont(shown);
    }
}

} // namespace

frmOptions::frmOptions(OptionsOperations& main, GetData& store, QWidget* parent)
    : QDialog(parent)
    , m_main(main)
    , m_store(store)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Options"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ClientSize);
    setModal(false);
    centreWhenShown(*this);
    buildLayout();

    connect(m_cmdRecommended, &QPushButton::clicked, this, &frmOptions::cmdRecommended_Click);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);

    Form_Load();
}

void frmOptions::buildLayout()
{
    m_frame1 = new QGroupBox(tr("Reminder Frequency"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setGeometry(8, 24, 393, 129);

    m_sld = new QSlider(Qt::Horizontal, m_frame1);
    m_sld->setObjectName(QStringLiteral("sld"));
    m_sld->setGeometry(10, 24, 377, 42);
    m_sld->setRange(sliderMinimum(), sliderMaximum());
    m_sld->setTickPosition(QSlider::TicksBelow);
    m_sld->setTickInterval(10);
    m_sld->setSingleStep(1);
    m_sld->setPageStep(10);
    m_sld->setAccessibleName(tr("Reminder Frequency"));
    m_sld->setAccessibleDescription(
        tr("Minutes between reminders, from %1 to %2").arg(sliderMinimum()).arg(sliderMaximum()));
    auto* sliderStyle = new SliderStyle;
    sliderStyle->setParent(m_sld);
    m_sld->setStyle(sliderStyle);

    // The numbers stand centred under every second tick: 10, 30, 50, 70 and 90.
    const int numberLefts[] = {16, 104, 192, 280, 368};
    for (int i = 0; i < 5; ++i) {
        const int minutes = sliderMinimum() + 20 * i;
        auto* number =
            makeLabel(m_frame1, QString::number(minutes), QRect(numberLefts[i], 64, 17, 17));
        number->setObjectName(QStringLiteral("Label1_%1").arg(minutes));
        number->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    makeLabel(m_frame1, tr("Minutes"), QRect(179, 80, 41, 17))->setAlignment(Qt::AlignHCenter);

    auto* note = makeLabel(m_frame1, tr("Note: 15 minutes is the recommended Reminder Frequency."),
                           QRect(55, 104, 289, 17));
    note->setObjectName(QStringLiteral("Label2"));
    note->setAlignment(Qt::AlignHCenter);
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);

    m_cmdRecommended = makeButton(this, tr("Recommended Value"), QRect(128, 168, 153, 25));
    m_cmdRecommended->setObjectName(QStringLiteral("cmdRecommended"));
    m_cmdOK = makeButton(this, tr("OK"), QRect(126, 201, 73, 25));
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdCancel = makeButton(this, tr("Cancel"), QRect(208, 201, 73, 25));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    m_chkAutostart = new QCheckBox(tr("Start VELK when I log in"), this);
    m_chkAutostart->setObjectName(QStringLiteral("chkAutostart"));
    m_chkAutostart->setGeometry(16, 236, 377, 21);
    m_chkAutostart->setEnabled(false);

    widenCentredLabels(m_frame1, 8);
    fitFontToLabels(this);

    setTabOrder(m_cmdOK, m_cmdCancel);
    setTabOrder(m_cmdCancel, m_sld);
    setTabOrder(m_sld, m_cmdRecommended);
    setTabOrder(m_cmdRecommended, m_chkAutostart);
    m_cmdOK->setDefault(true);
    m_cmdOK->setFocus();
}

int frmOptions::sliderValueFor(double intervalMinutes)
{
    const double half = roundHalfEven(intervalMinutes / 2.0);
    // Written so that a value that is not a number lands on the lower end too.
    if (!(half >= sliderMinimum()))
        return sliderMinimum();
    if (half > sliderMaximum())
        return sliderMaximum();
    return static_cast<int>(half);
}

void frmOptions::Form_Load()
{
    m_sld->setValue(sliderValueFor(m_main.GetTimeInterval()));
}

void frmOptions::setAutostart(AutostartChoice* autostart)
{
    m_autostart = autostart;
    m_chkAutostart->setEnabled(m_autostart != nullptr);
    m_chkAutostart->setChecked(m_autostart != nullptr && m_autostart->isOn());
}

void frmOptions::cmdRecommended_Click()
{
    m_sld->setValue(RecommendedMinutes);
}

void frmOptions::cmdOK_Click()
{
    const int minutes = 2 * m_sld->value();
    try {
        m_store.SetOption(timeInterval().optionName(), QString::number(minutes));
    } catch (const RuntimeError& e) {
        // The schedule keeps its old interval and the dialog stays open, so the user can
        // mend the file or folder and press OK again, or cancel.
        showFailure(tr("The options could not be saved."), e.report());
        return;
    }
    m_main.SetTimeInterval(minutes);
    m_main.ResetExercise();
    m_main.ResetPosture(true);
    if (m_autostart && m_chkAutostart->isChecked() != m_autostart->isOn()) {
        const QString problem = m_autostart->choose(m_chkAutostart->isChecked());
        if (!problem.isEmpty()) {
            // The interval is saved; the box shows again what holds, and the dialog stays
            // open so that the person can mend the folder and press OK again, or cancel.
            m_chkAutostart->setChecked(m_autostart->isOn());
            showFailure(tr("VELK could not change whether it starts when you log in."), problem);
            return;
        }
    }
    close();
}

void frmOptions::cmdCancel_Click()
{
    close();
}

void frmOptions::showFailure(const QString& text, const QString& reason)
{
    // Modal to this dialog only, and without a nested event loop: reminders keep coming.
    auto* box = new QMessageBox(QMessageBox::Warning, tr("Options"), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("msgSaveFailed"));
    // A window of its own, so it takes the desktop's font rather than the dialog's fitted one.
    box->setFont(QApplication::font());
    box->setInformativeText(reason);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
