#pragma once

#include <QString>
#include <QtGlobal>

// Text and number conversions with the program's classic rules: a decimal number with
// optional surrounding white space, fractions rounded to the nearest integer with halves
// going to the even neighbour, "True"/"False" in any letter case or a number for Booleans.
// Text that is not a number (empty text included) raises Type mismatch; a result outside
// the target's range raises Overflow.

double toDouble(const QString& text);
qint16 toInt16(const QString& text);
qint32 toInt32(const QString& text);
bool toBoolean(const QString& text);

// Rounds to the nearest whole number, a half to the even neighbour.
double roundHalfEven(double value);

// Rounds half to even and checks the 16-bit range.
qint16 roundToInt16(double value);
qint32 roundToInt32(double value);

// 16-bit arithmetic that raises Overflow instead of wrapping.
qint16 checkedInt16(qint64 value);
qint16 addInt16(qint16 a, qint16 b);
qint16 subInt16(qint16 a, qint16 b);

// "True" or "False", as a Boolean reads back.
QString booleanText(bool value);
