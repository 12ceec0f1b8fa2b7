#include "OptionTable.h"

#include "WorkingHours.h"
#include "core/base/Conversions.h"
#include "core/base/RuntimeError.h"

#include <QCoreApplication>

#include <array>

namespace {

// A day: a longer natural break means nothing to a person at a desk, and far larger numbers
// would overflow its arithmetic.
constexpr double kLongestBreakMinutes = 24 * 60;

// A bound as a person reads it: 100000000000000 rather than 1e+14.
QString boundText(double bound)
{
    return QString::number(bound, 'g', 15);
}

constexpr std::array kOptions{
    OptionDeclaration{.name = u"TimeInterval",
                      .type = OptionType::Double,
                      .minimum = kShortestTimeInterval,
                      .maximum = kLongestTimeInterval,
                      .storedMin = 20,
                      .storedMax = 180,
                      .sliderMin = 10,
                      .sliderMax = 90},
    // Added later. Absent, both are off: an options file that holds only the classic options
    // keeps the classic schedule, busy or idle. The options file VELK ships switches both on.
    OptionDeclaration{
        .name = u"QuietWhenBusy", .type = OptionType::Boolean, .defaultValue = u"False"},
    OptionDeclaration{.name = u"NaturalBreakMinutes",
                      .type = OptionType::Double,
                      .minimum = 0,
                      .maximum = kLongestBreakMinutes,
                      .defaultValue = u"0"},
    OptionDeclaration{.name = u"AutoDisplayInstructions", .type = OptionType::Boolean},
    OptionDeclaration{.name = u"RandLocation", .type = OptionType::Boolean},
    // Days of history kept; 0 keeps none. Two years by default.
    OptionDeclaration{.name = u"HistoryDays",
                      .type = OptionType::Double,
                      .minimum = 0,
                      .maximum = 36500,
                      .defaultValue = u"730"},
    // Read once at start-up, before any window is made.
    OptionDeclaration{.name = u"Language", .type = OptionType::Language, .defaultValue = u""},
    // Outside working hours no reminder comes; empty is always.
    OptionDeclaration{
        .name = u"WorkingHours", .type = OptionType::WorkingHours, .defaultValue = u""},
    // How long "later" puts an exercise reminder off.
    OptionDeclaration{.name = u"LaterMinutes",
                      .type = OptionType::Double,
                      .minimum = 1,
                      .maximum = 120,
                      .defaultValue = u"10"},
};

} // namespace

std::span<const OptionDeclaration> optionTable()
{
    return kOptions;
}

const OptionDeclaration* findOption(const QString& name)
{
    for (const OptionDeclaration& option : kOptions) {
        if (option.optionName() == name)
            return &option;
    }
    return nullptr;
}

double optionNumber(const OptionDeclaration& option, const QString& value)
{
    const double number = toDouble(value);
    const bool tooSmall = !(number >= option.minimum);
    if (tooSmall && option.optionName() == QLatin1String("TimeInterval"))
        raiseError(ErrorCode::InvalidArgument, {},
                   QCoreApplication::translate("OptionTable",
                                               "a reminder interval of %1 minutes is under the "
                                               "shortest VELK accepts, %2 minute")
                       .arg(value.trimmed())
                       .arg(kShortestTimeInterval));
    if (tooSmall || !(number <= option.maximum))
        raiseError(ErrorCode::InvalidArgument, {},
                   QCoreApplication::translate(
                       "OptionTable", "%1 is outside %2 to %3, the values VELK accepts for %4")
                       .arg(value.trimmed(), boundText(option.minimum), boundText(option.maximum),
                            option.optionName()));
    return number;
}

double timeIntervalMinutes(const QString& value)
{
    return optionNumber(*findOption(QStringLiteral("TimeInterval")), value);
}

void convertOptionValue(const OptionDeclaration& option, const QString& value)
{
    switch (option.type) {
    case OptionType::Double:
        optionNumber(option, value);
        return;
    case OptionType::Boolean:
        toBoolean(value);
        return;
    case OptionType::Language:
        // Any text: a language VELK does not speak is English.
        return;
    case OptionType::WorkingHours:
        WorkingHours::parse(value);
        return;
    }
}
