// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the number text: no crash, no sanitizer report, and the
// round trip holds. The first byte picks the separator; the rest is a field
// text, and its first eight bytes also stand for a double.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "core/numtext.h"

namespace {

constexpr char32_t kSeparators[] = {U'.', U',', U'\u066B', U'\u00B7'};

// The leading kRoundingDigits digits of a positive double, exactly (the C
// library prints doubles exactly), and its decimal exponent.
std::string leadingDigits(double d, int& exp10) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", core::kRoundingDigits + 8, d);
  std::string digits;
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  exp10 = std::atoi(p + 1);
  digits.resize(core::kRoundingDigits);
  return digits;
}

// The smallest double written as a text beyond the range: at or above the
// midpoint between the largest double's kSignificantDigits-digit truncation
// and the next such number, which rounds away from zero. Only the four
// largest doubles are. (Doubles there lie 20 units of the 18th digit apart,
// so comparing truncated digits decides as the rounded ones would.)
double firstUnwritable() {
  static const double bound = [] {
    int e = 0;
    std::string mid = leadingDigits(std::numeric_limits<double>::max(), e).substr(0, core::kSignificantDigits) + "5";
    mid.resize(core::kRoundingDigits, '0');
    double d = std::numeric_limits<double>::max();
    int de = 0;
    while (leadingDigits(std::nextafter(d, 0.0), de) >= mid && de == e) d = std::nextafter(d, 0.0);
    return d;
  }();
  return bound;
}

// Formatting then parsing under one separator gives the 15-digit value, a
// fixed point of format ∘ parse; only the four largest doubles are written
// as a text beyond the range.
void roundTrip(double d, char32_t sep) {
  if (std::isnan(d) || std::isinf(d)) return;
  const std::string text = core::formatNumber(d, sep);
  const core::Parsed back = core::parseNumber(text, sep);
  if (std::fabs(d) >= firstUnwritable()) {
    if (back.error != core::ParseError::OutOfRange) std::abort();
    return;
  }
  if (!back) std::abort();
  if (core::formatNumber(back.value, sep) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char32_t sep = kSeparators[data[0] % std::size(kSeparators)];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const core::Parsed p = core::parseNumber(text, sep);
  if (p) {
    if (std::isnan(p.value) || std::isinf(p.value)) std::abort();  // parsing never gives these
    roundTrip(p.value, sep);
  } else if (p.error == core::ParseError::None) {
    std::abort();
  }
  if (text.size() >= 8) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, text.data(), 8);
    roundTrip(std::bit_cast<double>(bits), sep);
  }
  return 0;
}
