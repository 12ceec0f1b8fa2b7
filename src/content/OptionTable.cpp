/*
 * Holds the fixed table of declared options and checks option text against it: findOption looks a
 * name up, and convertOptionValue puts the text through the conversion for the option's type, with
 * the reminder interval also held to a lower bound.
 */
#include "OptionTable.h"

#include "base/Conversions.h"
#include "base/RuntimeError.h"

#include <QCoreApplication>

#include <array>

namespace {

// findOption returns the first entry whose name matches, so the order of entries matters only if a
// name were repeated.
constexpr std::array<OptionDeclaration, 6> kOptions{{
    {u"TimeInterval", OptionType::Double, 20, 180, 10, 90},
    // Added later, with defaults, so that options files of older installations keep working.
    {u"QuietWhenBusy", OptionType::Boolean, 0, 0, 0, 0, u"True"},
    {u"NaturalBreakMinutes", OptionType::Double, 0, 0, 0, 0, u"5"},
    {u"AutoDisplayInstructions", OptionType::Boolean, 0, 0, 0, 0},
    {u"RandLocation", OptionType::Boolean, 0, 0, 0, 0},
    // Read once at start-up, before any window is made.
    {u"Language", OptionType::Language, 0, 0, 0, 0, u""},
}};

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

double timeIntervalMinutes(const QString& value)
{
    const double minutes = toDouble(value);
    // Written as a negation so that a NaN, which compares false with everything, is refused as
    // well.
    if (!(minutes >= kShortestTimeInterval))
        raiseError(ErrorCode::InvalidArgument, {},
                   QCoreApplication::translate(
                       "OptionTable",
                       "a reminder interval of %1 minutes is under the shortest VELK "
                       "accepts, %2 minute")
                       .arg(value.trimmed())
                       .arg(kShortestTimeInterval));
    return minutes;
}

void convertOptionValue(const OptionDeclaration& option, const QString& value)
{
    // Checked before the type switch, because the interval needs its lower bound on top of the
    // plain Double conversion.
    if (option.optionName() == QLatin1String("TimeInterval")) {
        timeIntervalMinutes(value);
        return;
    }
    switch (option.type) {
    case OptionType::Double:
        // The converted value is dropped: the call serves only to put the text through the
        // conversion.
        toDouble(value);
        return;
    case OptionType::Boolean:
        toBoolean(value);
        return;
    case OptionType::Language:
        // Any text: a language VELK does not speak is English.
        return;
    }
}
