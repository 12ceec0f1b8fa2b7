#include "core/base/Conversions.h"
#include "core/base/RuntimeError.h"

#include <QTest>

#include <functional>

// Every text-to-number rule in one table: the target, the text, and either the value or the
// error number that the conversion raises.
class tst_Conversions : public QObject {
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
};

namespace {

enum class Target { Int16, Int32, Double, Boolean };

// Returns double so that one expected column fits every target: a double holds any int32 exactly,
// and a Boolean becomes 1.0 or 0.0.
double run(Target target, const QString& text)
{
    switch (target) {
    case Target::Int16:
        return toInt16(text);
    case Target::Int32:
        return toInt32(text);
    case Target::Double:
        return toDouble(text);
    case Target::Boolean:
        return toBoolean(text) ? 1.0 : 0.0;
    }
    // Reached only by a Target value outside the four enumerators; no row uses one.
    return 0;
}

// The error numbers the rows expect from RuntimeError::number(); kOk marks a row that must convert
// without throwing.
constexpr int kOk = 0;
constexpr int kOverflow = 6;
constexpr int kTypeMismatch = 13;

} // namespace

void tst_Conversions::convert_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("error");

    // error defaults to kOk, so success rows leave it out; on error rows the expected value is
    // never compared.
    const auto row = [](const char* name, Target target, const char* text, double expected,
                        int error = kOk) {
        QTest::newRow(name) << target << QString::fromUtf8(text) << expected << error;
    };
    // Halves go to the even neighbour, in both directions.
    row("int16 7.5 -> 8", Target::Int16, "7.5", 8);
    row("int16 6.5 -> 6", Target::Int16, "6.5", 6);
    row("int16 2.5 -> 2", Target::Int16, "2.5", 2);
    row("int16 3.5 -> 4", Target::Int16, "3.5", 4);
    row("int16 -2.5 -> -2", Target::Int16, "-2.5", -2);
    row("int16 2.51 -> 3", Target::Int16, "2.51", 3);
    row("int16 white space", Target::Int16, " \t42\n ", 42);
    row("int16 plus sign", Target::Int16, "+5", 5);
    row("int16 exponent", Target::Int16, "1e3", 1000);
    // Range: the check follows the rounding.
    row("int16 32767", Target::Int16, "32767", 32767);
    row("int16 32767.4", Target::Int16, "32767.4", 32767);
    row("int16 32767.5 overflows", Target::Int16, "32767.5", 0, kOverflow);
    row("int16 32768 overflows", Target::Int16, "32768", 0, kOverflow);
    row("int16 -32768", Target::Int16, "-32768", -32768);
    row("int16 -32768.5 -> -32768", Target::Int16, "-32768.5", -32768);
    row("int16 -32769 overflows", Target::Int16, "-32769", 0, kOverflow);
    row("int16 huge overflows", Target::Int16, "1e300", 0, kOverflow);
    // Not numbers.
    row("int16 empty", Target::Int16, "", 0, kTypeMismatch);
    row("int16 blank", Target::Int16, "   ", 0, kTypeMismatch);
    row("int16 word", Target::Int16, "abc", 0, kTypeMismatch);
    row("int16 trailing junk", Target::Int16, "12abc", 0, kTypeMismatch);
    row("int16 inner space", Target::Int16, "1 2", 0, kTypeMismatch);
    row("int16 hex", Target::Int16, "0x10", 0, kTypeMismatch);
    row("int16 comma decimal", Target::Int16, "7,5", 0, kTypeMismatch);
    row("int16 inf", Target::Int16, "inf", 0, kTypeMismatch);
    row("int16 nan", Target::Int16, "nan", 0, kTypeMismatch);
    row("int16 lone point", Target::Int16, ".", 0, kTypeMismatch);

    // Values outside the int16 range fit here; 4.5 still goes to the even 4.
    row("int32 32768", Target::Int32, "32768", 32768);
    row("int32 -32769", Target::Int32, "-32769", -32769);
    row("int32 4.5 -> 4", Target::Int32, "4.5", 4);
    row("int32 max", Target::Int32, "2147483647", 2147483647.0);
    row("int32 past max", Target::Int32, "2147483648", 0, kOverflow);
    row("int32 past min", Target::Int32, "-2147483649", 0, kOverflow);
    row("int32 empty", Target::Int32, "", 0, kTypeMismatch);

    row("double fraction", Target::Double, " 22.75 ", 22.75);
    row("double leading point", Target::Double, ".5", 0.5);
    row("double trailing point", Target::Double, "5.", 5);
    row("double negative", Target::Double, "-0.25", -0.25);
    // Past the double range the result is an overflow error, not an infinity.
    row("double too large", Target::Double, "1e400", 0, kOverflow);
    row("double empty", Target::Double, "", 0, kTypeMismatch);
    row("double word", Target::Double, "thirty", 0, kTypeMismatch);

    // Words are matched without regard to case or surrounding blanks. Numeric text is true when it
    // is non-zero, and 0.4 counts as non-zero, so it is not rounded first. Any other word is a
    // type mismatch.
    row("bool true", Target::Boolean, "true", 1);
    row("bool FALSE", Target::Boolean, "FALSE", 0);
    row("bool True padded", Target::Boolean, "  True ", 1);
    row("bool fAlSe", Target::Boolean, "fAlSe", 0);
    row("bool 0", Target::Boolean, "0", 0);
    row("bool -1", Target::Boolean, "-1", 1);
    row("bool 0.4 is non-zero", Target::Boolean, "0.4", 1);
    row("bool empty", Target::Boolean, "", 0, kTypeMismatch);
    row("bool yes", Target::Boolean, "yes", 0, kTypeMismatch);
    row("bool truth", Target::Boolean, "truth", 0, kTypeMismatch);
}

void tst_Conversions::convert()
{
    QFETCH(Target, target);
    QFETCH(QString, text);
    QFETCH(double, expected);
    QFETCH(int, error);

    // A row that expects an error but converts fails the kOk check. A conversion that throws on a
    // success row fails because its number is compared with kOk.
    try {
        const double value = run(target, text);
        QCOMPARE(error, kOk);
        QCOMPARE(value, expected);
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number(), error);
        QVERIFY2(!e.detail().isEmpty(), "the error says which text failed");
    }
}

QTEST_GUILESS_MAIN(tst_Conversions)
#include "tst_conversions.moc"
