// SPDX-License-Identifier: GPL-3.0-or-later
// The x87 80-bit extended format in software, for processors that lack it.
//
// Same layout and same results as the hardware with 64-bit precision control
// and round to nearest: a 64-bit significand with its integer bit explicit, a
// 15-bit exponent (bias 16383), denormals, signed zeros, infinities and NaNs.
// + - * / and the square root are rounded once to nearest, ties to even, and
// raise the same sticky flags as the x87 for the same operands: division by
// zero for a finite non-zero value over a zero, invalid for 0/0, inf/inf,
// 0*inf, inf-inf and the root of a negative value, overflow for a result
// beyond the extended range and, when narrowing, beyond the double range.
// NaN operands propagate as on the x87: the one with the larger significand.
//
// The flags are thread-local and sticky, as the hardware status word is: a
// caller clears them, runs a formula, then reads them.
//
// Needs unsigned __int128 (GCC and Clang on 64-bit targets, MinGW-w64
// included).
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

#include "core/arith.h"

namespace core {

class SoftX87 {
 public:
  constexpr SoftX87() = default;  // +0
  // Exact, and implicit: operands and literals widen as they do to long double.
  SoftX87(double d);                                   // NOLINT(google-explicit-constructor)
  SoftX87(int i) : SoftX87(static_cast<double>(i)) {}  // NOLINT(google-explicit-constructor)
  // An integer of up to 64 bits is exact in the format.
  explicit SoftX87(std::uint64_t i);

  // The value as the hardware stores it: significand and sign/exponent word.
  static constexpr SoftX87 fromBits(std::uint64_t significand, std::uint16_t signExponent) {
    SoftX87 x;
    x.sig_ = significand;
    x.se_ = signExponent;
    return x;
  }
  // The value (hi·2^64 + lo)·2^exp2, plus a non-zero tail below lo's last
  // bit when `sticky`, rounded once to the format. hi·2^64 + lo must not be
  // zero; with `sticky` it needs at least 66 significant bits.
  static SoftX87 rounded(bool negative, std::uint64_t hi, std::uint64_t lo, int exp2, bool sticky);
  constexpr std::uint64_t significand() const { return sig_; }
  constexpr std::uint16_t signExponent() const { return se_; }

  // Reads and writes of a volatile value, so that code written for a volatile
  // long double compiles unchanged. Templates, so the class stays trivially
  // copyable.
  template <typename V, std::enable_if_t<std::is_same_v<V, SoftX87>, int> = 0>
  SoftX87(const volatile V& v) : sig_(v.sig_), se_(v.se_) {}  // NOLINT(google-explicit-constructor)
  template <typename V, std::enable_if_t<std::is_same_v<V, SoftX87>, int> = 0>
  void operator=(const V& v) volatile {
    sig_ = v.sig_;
    se_ = v.se_;
  }
  template <typename V, std::enable_if_t<std::is_same_v<V, SoftX87>, int> = 0>
  SoftX87& operator=(const volatile V& v) {
    sig_ = v.sig_;
    se_ = v.se_;
    return *this;
  }

  friend SoftX87 operator+(SoftX87 a, SoftX87 b);
  friend SoftX87 operator-(SoftX87 a, SoftX87 b);
  friend SoftX87 operator*(SoftX87 a, SoftX87 b);
  friend SoftX87 operator/(SoftX87 a, SoftX87 b);
  constexpr SoftX87 operator-() const { return fromBits(sig_, static_cast<std::uint16_t>(se_ ^ 0x8000U)); }
  constexpr SoftX87 operator+() const { return *this; }
  SoftX87& operator+=(SoftX87 b) { return *this = *this + b; }
  SoftX87& operator-=(SoftX87 b) { return *this = *this - b; }
  SoftX87& operator*=(SoftX87 b) { return *this = *this * b; }
  SoftX87& operator/=(SoftX87 b) { return *this = *this / b; }

  // The one rounding to a double, ties to even, double subnormals included.
  double toDouble() const;
  SoftX87 sqrt() const;

 private:
  std::uint64_t sig_ = 0;
  std::uint16_t se_ = 0;
};

static_assert(std::is_trivially_copyable_v<SoftX87>);

// The sticky flags of the software format on this thread.
void clearSoftFlags();
ArithFlags softFlags();

template <>
struct Arith<SoftX87> {
  using T = SoftX87;
  static void clearFlags() { clearSoftFlags(); }
  static ArithFlags flags() { return softFlags(); }
  static T widen(double d) { return T(d); }
  static double narrow(T v) { return v.toDouble(); }
  static T sqrt(T v) { return v.sqrt(); }
};

}  // namespace core

namespace std {
template <>
struct numeric_limits<core::SoftX87> {
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = true;
  static constexpr bool is_iec559 = true;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int min_exponent = -16381;
  static constexpr int max_exponent = 16384;
  static constexpr std::float_round_style round_style = std::round_to_nearest;
  static constexpr core::SoftX87 min() { return core::SoftX87::fromBits(0x8000000000000000U, 0x0001); }
  static constexpr core::SoftX87 max() { return core::SoftX87::fromBits(0xFFFFFFFFFFFFFFFFU, 0x7FFE); }
  static constexpr core::SoftX87 lowest() { return core::SoftX87::fromBits(0xFFFFFFFFFFFFFFFFU, 0xFFFE); }
  static constexpr core::SoftX87 denorm_min() { return core::SoftX87::fromBits(1, 0); }
  static constexpr core::SoftX87 infinity() { return core::SoftX87::fromBits(0x8000000000000000U, 0x7FFF); }
  static constexpr core::SoftX87 quiet_NaN() { return core::SoftX87::fromBits(0xC000000000000000U, 0x7FFF); }
  static constexpr core::SoftX87 signaling_NaN() { return core::SoftX87::fromBits(0xA000000000000000U, 0x7FFF); }
};
}  // namespace std
