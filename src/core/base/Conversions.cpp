#include "Conversions.h"

#include "RuntimeError.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace {

// Strict decimal: optional sign, digits with an optional point, an optional exponent.
// The C locale's reader would also take hex, "inf" and "nan"; none of those is a number here.
bool isDecimalNumber(const QString& t)
{
    int i = 0;
    const int n = t.size();
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    int digits = 0;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    // digits counts both sides of the point, so ".5" and "5." pass but "." or a lone sign fail; an
    // exponent needs digits of its own, so "1e" fails.
    if (digits == 0)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        int expDigits = 0;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    // Anything left over, such as an inner space or "1,5", makes the text no number; callers trim
    // only the ends.
    return i == n;
}

} // namespace

double roundHalfEven(double value)
{
    // Done by hand rather than with nearbyint so that no rounding mode set elsewhere matters.
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5)
        return floor + 1.0;
    if (diff < 0.5)
        return floor;
    // An exact half goes to the even floor or the next one: 2.5 gives 2, 3.5 gives 4, and -2.5
    // (floor -3, fmod -1) gives -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

double toDouble(const QString& text)
{
    const QString t = text.trimmed();
    if (!isDecimalNumber(t))
        raiseError(ErrorCode::TypeMismatch, {},
                   QCoreApplication::translate("Conversions", "\"%1\" is not a number").arg(text));
    bool ok = false;
    const double value = t.toDouble(&ok);
    // A text that passes the check can still lie outside the double's range, such as "1e999", and
    // that is Overflow rather than Type mismatch.
    if (!ok || !std::isfinite(value))
        raiseError(ErrorCode::Overflow, {},
                   QCoreApplication::translate("Conversions", "\"%1\" is too large").arg(text));
    return value;
}

qint16 roundToInt16(double value)
{
    const double r = roundHalfEven(value);
    // The range test is negated so that a NaN, which fails every comparison, raises Overflow too;
    // 32767.5 rounds to 32768 and fails, while 32767.4 gives 32767.
    if (!(r >= -32768.0 && r <= 32767.0))
        raiseError(ErrorCode::Overflow);
    return static_cast<qint16>(r);
}

qint32 roundToInt32(double value)
{
    const double r = roundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        raiseError(ErrorCode::Overflow);
    return static_cast<qint32>(r);
}

qint16 toInt16(const QString& text)
{
    const double value = toDouble(text);
    // Only the range error is caught; it is raised again with the same code and a message quoting
    // the untrimmed text.
    try {
        return roundToInt16(value);
    } catch (const RuntimeError& e) {
        throw RuntimeError(
            e.code(), {},
            QCoreApplication::translate("Conversions", "\"%1\" is outside -32768 to 32767")
                .arg(text));
    }
}

qint32 toInt32(const QString& text)
{
    const double value = toDouble(text);
    try {
        return roundToInt32(value);
    } catch (const RuntimeError& e) {
        throw RuntimeError(
            e.code(), {},
            QCoreApplication::translate("Conversions", "\"%1\" is too large").arg(text));
    }
}

bool toBoolean(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (!isDecimalNumber(t))
        raiseError(
            ErrorCode::TypeMismatch, {},
            QCoreApplication::translate("Conversions", "\"%1\" is neither True, False nor a number")
                .arg(text));
    return toDouble(t) != 0.0;
}

qint16 checkedInt16(qint64 value)
{
    // The sum or difference of two 16-bit values fits in 64 bits, so the check sees the true
    // result: 32767 + 1 is 32768 and raises Overflow.
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        raiseError(ErrorCode::Overflow);
    return static_cast<qint16>(value);
}

qint16 addInt16(qint16 a, qint16 b)
{
    return checkedInt16(qint64(a) + qint64(b));
}

qint16 subInt16(qint16 a, qint16 b)
{
    return checkedInt16(qint64(a) - qint64(b));
}

QString booleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
