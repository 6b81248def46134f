#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

struct CultureInfo;

// An exact decimal number for balances and counts: a 128-bit integer of
// billionths (nine decimal places, about 1.7e29 either way). Sums and
// differences are exact; a product is rounded to the nearest billionth, ties
// to even. Floats convert at seven significant digits (ties to even), so
// 0.1f is exactly 0.1. Results beyond the range wrap: keep values far inside it.
class Decimal {
public:
    using Raw = __int128;
    static constexpr int kPlaces = 9;
    static constexpr std::int64_t kUnit = 1000000000;

    constexpr Decimal() = default;
    // Whole numbers convert exactly.
    template <std::integral T>
    constexpr Decimal(T value) : raw(static_cast<Raw>(value) * kUnit) {}  // NOLINT(google-explicit-constructor)
    [[nodiscard]] static constexpr Decimal FromRaw(Raw value) {
        Decimal d;
        d.raw = value;
        return d;
    }
    // Seven significant digits of the float; NaN and infinities give 0.
    [[nodiscard]] static Decimal FromFloat(float value);
    // "-12.5", "3", "0.000000001"; false (and `out` unchanged) for anything else
    // or for more than nine decimal places.
    [[nodiscard]] static bool TryParse(std::string_view text, Decimal& out);

    [[nodiscard]] constexpr Raw get_Raw() const { return raw; }
    // To the nearest whole number, ties to even.
    [[nodiscard]] Decimal RoundToEven() const;
    // The whole part toward zero, saturated to the 64-bit range.
    [[nodiscard]] std::int64_t ToInt64() const;
    [[nodiscard]] double ToDouble() const;

    // Invariant digits, '.' before the fraction, no trailing zeros: "2.25", "-3", "0".
    [[nodiscard]] std::string ToString() const;
    // A numeric format in the culture: "N<d>" grouped and "F<d>" fixed with d
    // decimals (2 without d; rounded half away from zero), "G" or "" as
    // ToString with the culture's decimal separator. Other formats: "G".
    [[nodiscard]] std::string Format(std::string_view format, const CultureInfo& culture) const;

    friend constexpr Decimal operator+(Decimal a, Decimal b) { return FromRaw(a.raw + b.raw); }
    friend constexpr Decimal operator-(Decimal a, Decimal b) { return FromRaw(a.raw - b.raw); }
    friend constexpr Decimal operator-(Decimal a) { return FromRaw(-a.raw); }
    friend Decimal operator*(Decimal a, Decimal b);
    friend constexpr bool operator==(Decimal a, Decimal b) { return a.raw == b.raw; }
    friend constexpr auto operator<=>(Decimal a, Decimal b) { return a.raw <=> b.raw; }

private:
    Raw raw = 0;
};

}  // namespace game
