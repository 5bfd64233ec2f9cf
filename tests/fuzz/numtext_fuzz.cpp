// Fuzz target for the number text: no crash, no sanitizer report, and the
// round trip holds. The first byte picks the separator; the rest is a field
// text, and its first eight bytes also stand for a double.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "core/numtext.h"

namespace {

constexpr char32_t kSeparators[] = {U'.', U',', U'\u066B', U'\u00B7'};

// Formatting then parsing under one separator gives the 15-digit value, a
// fixed point of format ∘ parse; only the four largest doubles are written
// as a text beyond the range.
void roundTrip(double d, char32_t sep) {
  if (std::isnan(d) || std::isinf(d)) return;
  const std::string text = core::formatNumber(d, sep);
  const core::Parsed back = core::parseNumber(text, sep);
  if (std::fabs(d) >= 0x1.ffffffffffffcp+1023) {  // the four largest doubles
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
