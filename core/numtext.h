// SPDX-License-Identifier: GPL-3.0-or-later
// Number text: the one way a field text becomes a double and a double becomes
// a field text. No toolkit, no locale: the decimal separator is passed in by
// the caller, and nothing here keeps state between calls.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

static_assert(std::numeric_limits<double>::digits == 53 && std::numeric_limits<double>::is_iec559,
              "doubles must be IEEE 754 binary64");

namespace core {

// The limits of a written number, named once.
// Significant digits written; and the first, exact rounding before them.
constexpr int kSignificantDigits = 15;
constexpr int kRoundingDigits = 18;
// Fixed notation holds up to this many integer digits ...
constexpr int kMaxFixedIntegerDigits = kSignificantDigits;
// ... and up to this many zeros between the point and the first digit.
constexpr int kMaxFixedLeadingZeros = 3;

// How a text failed to become a number.
enum class ParseError : std::uint8_t {
  None,
  NotANumber,  // the text breaks the grammar below
  OutOfRange,  // well formed, but its magnitude rounds beyond the largest double
};

struct Parsed {
  double value = 0;
  ParseError error = ParseError::None;
  explicit operator bool() const { return error == ParseError::None; }
};

// parseNumber reads a field text (UTF-8) as a decimal number. The policy, one
// decision at a time:
//   - leading and trailing runs of U+0020 are skipped; a tab, a no-break space
//     or any other white space is an invalid character;
//   - one optional sign, "+" or "-", directly before the digits ("- 5" fails);
//   - ASCII digits only; full-width or other digits are invalid;
//   - integer digits, then optionally `separator` and fraction digits; either
//     run may be empty but not both with no separator: "." is 0, "-." is -0,
//     ".5" and "5." are numbers, "", "+" and "e5" are not;
//   - an optional exponent "e" or "E", an optional sign and digits; digits are
//     taken until the exponent's magnitude reaches 500, so "1e0500" has the
//     exponent 500 and "1e5000" leaves a "0" over and fails; "1e", "1e+" and
//     "1e-" read as 1;
//   - anything left over fails: no grouping ("1,000"), units ("5V"), "INF",
//     "NAN", hexadecimal ("0x10"), second separator;
//   - the exact decimal value is rounded to extended precision and then to a
//     double, both times to nearest with ties to even; a magnitude beyond the
//     largest double is OutOfRange ("1e400"), a tiny one becomes a subnormal
//     or a zero of its sign without error ("1e-400" is 0);
//   - bytes that are not valid UTF-8 are simply characters that match nothing.
Parsed parseNumber(std::string_view text, char32_t separator = U'.');

// formatNumber writes a double with up to kSignificantDigits (15) significant
// digits, exactly on every platform:
//   - NaN is "NAN", either zero is "0";
//   - the magnitude is rounded to 18 significant digits (ties to even), that
//     decimal to 15 (ties away from zero), trailing zeros are dropped;
//   - magnitudes from 0.0001 to 999999999999999 (after rounding) in fixed
//     notation, others as d.dddE-x: 1/3 -> "0.333333333333333",
//     0.00001 -> "1E-5", 1.5e15 -> "1.5E15", 4503599627370485 ->
//     "4.50359962737049E15", 999999999999999.5 -> "1E15";
//   - `separator` stands where a decimal point stands; no grouping, no "+".
std::string formatNumber(double value, char32_t separator = U'.');

}  // namespace core
