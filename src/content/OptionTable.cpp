#include "OptionTable.h"

#include "base/Conversions.h"

#include <array>

namespace {

constexpr std::array<OptionDeclaration, 5> kOptions{{
    {u"TimeInterval", OptionType::Double, 20, 180, 10, 90},
    // Added later, with defaults, so that options files of older installations keep working.
    {u"QuietWhenBusy", OptionType::Boolean, 0, 0, 0, 0, u"True"},
    {u"NaturalBreakMinutes", OptionType::Double, 0, 0, 0, 0, u"5"},
    {u"AutoDisplayInstructions", OptionType::Boolean, 0, 0, 0, 0},
    {u"RandLocation", OptionType::Boolean, 0, 0, 0, 0},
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

void convertOptionValue(const OptionDeclaration& option, const QString& value)
{
    switch (option.type) {
    case OptionType::Double:
        toDouble(value);
        return;
    case OptionType::Boolean:
        toBoolean(value);
        return;
    }
}
