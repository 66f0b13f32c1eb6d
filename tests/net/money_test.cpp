/*
 * Checks the exact decimal type used for balances and stakes. Text or a double is turned into a
 * whole number of millionths, arithmetic stays on that count, and the result is printed either in
 * its shortest form or with two decimals. Both steps, reading and printing, round half away from
 * zero, and input that is malformed or too large gives no value.
 */
#include "net/money.h"

#include <gtest/gtest.h>

using terminal::net::Money;

struct ParseCase {
    const char *text;
    // The shortest form, without trailing zeros and without an exponent.
    const char *plain;
    const char *fixed2;
};

class MoneyParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MoneyParse, ReadsDecimalTextExactly)
{
    const auto money = Money::parse(QString::fromLatin1(GetParam().text));
    ASSERT_TRUE(money.has_value()) << GetParam().text;
    EXPECT_EQ(money->toPlainString(), QString::fromLatin1(GetParam().plain));
    EXPECT_EQ(money->toFixed2(), QString::fromLatin1(GetParam().fixed2));
}

// 1.2345675 is stored as 1.234568, and the two-decimal form is then made from that. -0.0000005 is
// kept as minus one millionth, yet shows as 0.00 without a sign. The last two amounts lie 98
// millionths from the end of a 64-bit count, so adding half a cent before dividing would overflow.
INSTANTIATE_TEST_SUITE_P(Cases, MoneyParse, ::testing::Values(
    ParseCase{"25", "25", "25.00"},
    ParseCase{"25.5", "25.5", "25.50"},
    ParseCase{"7.50", "7.5", "7.50"},
    ParseCase{"0", "0", "0.00"},
    ParseCase{"-3.25", "-3.25", "-3.25"},
    ParseCase{"1e3", "1000", "1000.00"},
    ParseCase{"2.345", "2.345", "2.35"},      // half away from zero
    ParseCase{"-2.345", "-2.345", "-2.35"},
    ParseCase{"2.344999", "2.344999", "2.34"},
    ParseCase{" 12 ", "12", "12.00"},
    // Past the sixth decimal the first dropped digit rounds, half away from zero.
    ParseCase{"1.2345675", "1.234568", "1.23"},
    ParseCase{"1.23456749", "1.234567", "1.23"},
    ParseCase{"-0.0000005", "-0.000001", "0.00"},
    ParseCase{"5e-7", "0.000001", "0.00"},
    ParseCase{"4.9e-7", "0", "0.00"},
    ParseCase{"9e-8", "0", "0.00"},
    // The ends of the range: rounding to two decimals must not overflow.
    ParseCase{"9223372036854.775709", "9223372036854.775709", "9223372036854.78"},
    ParseCase{"-9223372036854.775709", "-9223372036854.775709", "-9223372036854.78"}));

TEST(Money, RejectsWhatIsNotANumber)
{
    for (const char *text : {"", "abc", "1.2.3", "12x", "--1", "1e", "."})
        EXPECT_FALSE(Money::parse(QString::fromLatin1(text)).has_value()) << text;
    // Well formed, but far more millionths than 64 bits can count.
    EXPECT_FALSE(Money::parse(QStringLiteral("99999999999999999999")).has_value());
}

TEST(Money, ArithmeticStaysExactWhereDoublesDrift)
{
    // 100.1 becomes 100100000 millionths; taking away 10 points twice leaves 80100000, which
    // prints as 80.1.
    const Money balance = *Money::fromDouble(100.1);
    const Money after = balance - Money::points(10) - Money::points(10);
    EXPECT_EQ(after.toPlainString(), QStringLiteral("80.1"));
    EXPECT_EQ(after.toFixed2(), QStringLiteral("80.10"));
    // The same sum in doubles gives 0.30000000000000004.
    EXPECT_EQ((*Money::fromDouble(0.1) + *Money::fromDouble(0.2)).toPlainString(), QStringLiteral("0.3"));
}
