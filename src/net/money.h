#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace terminal::net {

// An exact amount of points: a whole number of millionths. Balances may carry
// a fraction, so binary floating point would show 80.09999999999999 where the
// agent expects 80.1.
class Money {
public:
    static constexpr qint64 kScale = 1000000;

    constexpr Money() = default;
    static constexpr Money points(qint64 whole) { return Money(whole * kScale); }
    static constexpr Money fromMillionths(qint64 units) { return Money(units); }

    // Reads decimal text such as "100.1", "-3", "7.50" or "1e3"; nullopt when
    // it is not a number or is out of range.
    static std::optional<Money> parse(QStringView text);
    // A JSON number arrives as a double: its shortest round-trip spelling is
    // the decimal the server wrote.
    static std::optional<Money> fromDouble(double value);

    constexpr qint64 millionths() const { return units_; }
    // The whole points, rounded toward zero.
    constexpr qint64 wholePoints() const { return units_ / kScale; }

    // Plain decimal with no fixed decimals: 25, 25.5, 80.1.
    QString toPlainString() const;
    // Two decimals, rounded half away from zero: 7.50, 80.10.
    QString toFixed2() const;

    constexpr Money operator+(Money other) const { return Money(units_ + other.units_); }
    constexpr Money operator-(Money other) const { return Money(units_ - other.units_); }
    constexpr Money &operator+=(Money other) { units_ += other.units_; return *this; }
    constexpr Money &operator-=(Money other) { units_ -= other.units_; return *this; }
    constexpr Money operator*(qint64 factor) const { return Money(units_ * factor); }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(qint64 units) : units_(units) {}
    qint64 units_ = 0;
};

}  // namespace terminal::net
