// Attribute values: which attributes an element may have, numbers in range, true or false,
// the easing of a key.

#include "CharacterValidation.h"

#include "CharacterXml.h"

#include <QXmlStreamAttribute>

#include <algorithm>
#include <cmath>

// Reports each attribute whose qualified name is not in `allowed`, one problem per attribute, and
// keeps going. An empty list makes every attribute a problem, which is how readEmbedded and
// readStates refuse attributes on `<embedded>` and `<states>`.
void CharacterValidation::checkAttributes(const XmlElement& e,
                                          std::initializer_list<const char*> allowed)
{
    for (const QXmlStreamAttribute& attribute : e.attributes) {
        const QString name = attribute.qualifiedName().toString();
        const bool known = std::any_of(allowed.begin(), allowed.end(),
                                       [&](const char* a) { return name == QLatin1String(a); });
        if (!known)
            problem(e.line, QStringLiteral("<%1>: unknown attribute \"%2\"").arg(e.name, name));
    }
}

// Returns the attribute as a double that lies in low..high, with both ends included. An absent
// attribute gives `fallback`, and it counts as a problem only when there is no fallback. Every
// refusal returns nullopt, so callers choose their own default with value_or.
std::optional<double> CharacterValidation::number(const XmlElement& e, const QString& attribute,
                                                  double low, double high,
                                                  std::optional<double> fallback)
{
    if (!e.has(attribute)) {
        if (!fallback)
            problem(e.line,
                    QStringLiteral("<%1>: missing attribute \"%2\"").arg(e.name, attribute));
        return fallback;
    }
    bool ok = false;
    // Surrounding whitespace is trimmed first, so x=" 3.5 " reads as 3.5, but the problem message
    // quotes the untrimmed text.
    const double value = e.value(attribute).trimmed().toDouble(&ok);
    if (!ok) {
        problem(e.line, QStringLiteral("<%1>: %2=\"%3\" is not a number")
                            .arg(e.name, attribute, e.value(attribute)));
        return std::nullopt;
    }
    // NaN compares false with everything: only a finite value in range gets through.
    if (!std::isfinite(value) || !(value >= low && value <= high)) {
        // For example, with the range -100..100, sx="250" is reported as out of range -100..100.
        problem(e.line, QStringLiteral("<%1>: %2=\"%3\" is out of range %4..%5")
                            .arg(e.name, attribute, e.value(attribute))
                            .arg(low)
                            .arg(high));
        return std::nullopt;
    }
    return value;
}

// Missing, non-numeric and out-of-range values are all reported by number, so this only adds the
// integer check. For example, "2.5" floors to 2 and is refused, while "-3" floors to -3 and
// passes. The range is checked before the cast, so static_cast<int> only sees values within
// low..high.
std::optional<int> CharacterValidation::whole(const XmlElement& e, const QString& attribute,
                                              int low, int high, std::optional<int> fallback)
{
    const auto value = number(e, attribute, low, high, fallback);
    if (!value)
        return std::nullopt;
    if (*value != std::floor(*value)) {
        problem(e.line, QStringLiteral("<%1>: %2=\"%3\" is not a whole number")
                            .arg(e.name, attribute, e.value(attribute)));
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// Only the exact lowercase text is accepted: "True" or " true" is refused. An absent attribute
// gives `fallback` with no problem.
std::optional<bool> CharacterValidation::boolean(const XmlElement& e, const QString& attribute,
                                                 bool fallback)
{
    if (!e.has(attribute))
        return fallback;
    const QString text = e.value(attribute);
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    problem(e.line,
            QStringLiteral("<%1>: %2=\"%3\" must be true or false").arg(e.name, attribute, text));
    return std::nullopt;
}

std::optional<Ease> CharacterValidation::ease(const XmlElement& e)
{
    const QString text = e.value(QStringLiteral("ease"));
    // An empty value counts as "linear", as does one the element does not have if e.value returns
    // empty text for it.
    if (text.isEmpty() || text == QLatin1String("linear"))
        return Ease::Linear;
    if (text == QLatin1String("in"))
        return Ease::In;
    if (text == QLatin1String("out"))
        return Ease::Out;
    if (text == QLatin1String("in-out"))
        return Ease::InOut;
    if (text == QLatin1String("step"))
        return Ease::Step;
    // The message always names `<key>`, whatever element `e` is.
    problem(e.line, QStringLiteral("<key>: unknown ease \"%1\"").arg(text));
    return std::nullopt;
}
