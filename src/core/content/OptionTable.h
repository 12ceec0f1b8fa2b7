#pragma once

#include <QString>

#include <span>

// The options that VELK reads from its options file, declared once: start-up, the store's
// checker and the options dialog all read this table, so a new option or a new bound is one
// entry here.

enum class OptionType {
    Double,       // a decimal number
    Boolean,      // True or False in any letter case, or a number
    Language,     // a language code such as "de" or "de_DE"; empty for the desktop's language
    WorkingHours, // days and times such as "Mon-Fri 09:00-17:00"; empty for always
};

struct OptionDeclaration {
    const char16_t* name;
    OptionType type;
    // For a number, the values VELK accepts. A value outside them stops start-up as a value
    // that does not convert does, and `velk-content check` reports it.
    double minimum = 0;
    double maximum = 0;
    // Bounds of the value as the options dialog writes it; both 0 when the dialog does not
    // write the option.
    int storedMin = 0;
    int storedMax = 0;
    // The dialog's slider range; the stored value is twice the slider's value.
    int sliderMin = 0;
    int sliderMax = 0;
    // The value taken when the file has no such option or its value is empty; nullptr when
    // the option has no default and the file must give it.
    const char16_t* defaultValue = nullptr;

    QString optionName() const { return QString::fromUtf16(name); }
    bool hasBounds() const { return storedMin < storedMax; }
    bool hasDefault() const { return defaultValue != nullptr; }
    QString defaultText() const
    {
        return hasDefault() ? QString::fromUtf16(defaultValue) : QString();
    }
};

// Every option, in the order in which the program reads them at start-up and per reminder.
std::span<const OptionDeclaration> optionTable();

// The declaration with this exact name (letter case included), or nullptr.
const OptionDeclaration* findOption(const QString& name);

// Converts a value as the option's readers do; raises Type mismatch or Overflow when the
// text does not convert, and Invalid procedure call or argument when it lies outside the
// option's range.
void convertOptionValue(const OptionDeclaration& option, const QString& value);

// A number option's value: raises Type mismatch when the text is not a number and Invalid
// procedure call or argument when it lies outside the option's range.
double optionNumber(const OptionDeclaration& option, const QString& value);

// The shortest reminder interval VELK accepts, in minutes. The schedule ticks once a second:
// a shorter one would raise both reminders at nearly every tick.
inline constexpr double kShortestTimeInterval = 1.0;

// The longest reminder interval VELK accepts, in minutes. A due time is the clock's reading plus
// the interval's whole minutes, a date-time counted in milliseconds in 64 bits, which ends about
// 292 million years after 1970; past it the date-time is invalid, and an invalid due time lies
// before every reading, so both reminders would come at every tick. 10^14 minutes (190 million
// years) keeps every due time inside that range for clocks before the year 100 million; the
// minutes are still whole in a double and their seconds far from the end of 64 bits.
inline constexpr double kLongestTimeInterval = 1.0e14;

// A TimeInterval value as minutes, as start-up reads it: raises Type mismatch when the text is
// not a number and Invalid procedure call or argument when it lies outside the option's range.
double timeIntervalMinutes(const QString& value);
