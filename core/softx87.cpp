// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/softx87.h"

#include <bit>
#include <cstring>
#include <utility>

namespace core {

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr std::uint16_t kExpMask = 0x7FFF;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000U;
constexpr std::uint64_t kQuietBit = 0x4000000000000000U;
// The NaN an invalid operation gives: the x87 "real indefinite".
constexpr SoftX87 kIndefinite = SoftX87::fromBits(0xC000000000000000U, 0xFFFF);

// Like the hardware status word: set by operations, cleared by the caller.
thread_local ArithFlags flags;

// A binary format as the rounding sees it: `precision` significand bits, the
// exponent of the last bit of the smallest denormal, the exponent of the
// leading bit of the largest finite value.
struct Format {
  int precision;
  int minLsbExponent;
  int maxExponent;
};
constexpr Format kExtended{64, -16445, 16383};
constexpr Format kDouble{53, -1074, 1023};

// A rounded magnitude: significand × 2^lsbExponent, or infinite.
struct Rounded {
  std::uint64_t significand = 0;
  int lsbExponent = 0;
  bool infinite = false;
};

int bitLength(u128 m) {
  const auto hi = static_cast<std::uint64_t>(m >> 64);
  if (hi != 0) return 128 - std::countl_zero(hi);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(m));
}

// Rounds m × 2^q (m > 0), plus a tail below m's last bit when `sticky`, to
// nearest with ties to even: one rounding, denormals included. Overflow is
// raised when the rounded value lies beyond the format.
Rounded roundTo(u128 m, int q, bool sticky, const Format& f) {
  const int leading = q + bitLength(m) - 1;
  int lsb = leading - (f.precision - 1);
  if (lsb < f.minLsbExponent) lsb = f.minLsbExponent;
  const int shift = lsb - q;
  Rounded r;
  if (shift <= 0) {  // exact: the callers give enough bits whenever `sticky`
    r.significand = static_cast<std::uint64_t>(m << -shift);
  } else {
    bool half = false;
    bool rest = sticky;
    if (shift > 128) {
      rest = true;
    } else {
      half = ((m >> (shift - 1)) & 1) != 0;
      const u128 below = shift - 1 == 0 ? 0 : m & ((static_cast<u128>(1) << (shift - 1)) - 1);
      rest = rest || below != 0;
      r.significand = shift == 128 ? 0 : static_cast<std::uint64_t>(m >> shift);
    }
    if (half && (rest || (r.significand & 1) != 0)) {
      ++r.significand;
      if (f.precision < 64 ? r.significand == (std::uint64_t{1} << f.precision) : r.significand == 0) {
        r.significand = std::uint64_t{1} << (f.precision - 1);
        ++lsb;
      }
    }
  }
  r.lsbExponent = lsb;
  if (r.significand != 0 && lsb + (64 - std::countl_zero(r.significand)) - 1 > f.maxExponent) {
    r.infinite = true;
    flags.overflow = true;
  }
  return r;
}

std::uint16_t signWord(bool negative) { return negative ? kSignBit : 0; }

SoftX87 packExtended(bool negative, const Rounded& r) {
  if (r.infinite) return SoftX87::fromBits(kIntegerBit, signWord(negative) | kExpMask);
  if (r.significand == 0) return SoftX87::fromBits(0, signWord(negative));
  if ((r.significand & kIntegerBit) == 0) return SoftX87::fromBits(r.significand, signWord(negative));  // denormal
  return SoftX87::fromBits(r.significand, static_cast<std::uint16_t>(signWord(negative) | (r.lsbExponent + 16446)));
}

SoftX87 roundExtended(bool negative, u128 m, int q, bool sticky) {
  return packExtended(negative, roundTo(m, q, sticky, kExtended));
}

// A value taken apart: a finite non-zero one is significand × 2^exponent with
// the significand's top bit set.
struct Parts {
  enum Kind : std::uint8_t { Zero, Finite, Infinite, NaN } kind;
  bool negative;
  std::uint64_t significand;
  int exponent;
};

Parts parts(SoftX87 x) {
  const std::uint16_t se = x.signExponent();
  const std::uint64_t sig = x.significand();
  const bool negative = (se & kSignBit) != 0;
  const int e = se & kExpMask;
  if (e == kExpMask) return {(sig << 1) == 0 ? Parts::Infinite : Parts::NaN, negative, sig, 0};
  if (sig == 0) return {Parts::Zero, negative, 0, 0};
  const int lz = std::countl_zero(sig);
  // A denormal's last bit weighs 2^-16445, as does a normal's with exponent 1.
  const int biased = e == 0 ? 1 : e;
  return {Parts::Finite, negative, sig << lz, biased - 16446 - lz};
}

bool isSignalling(SoftX87 x) {
  return (x.signExponent() & kExpMask) == kExpMask && (x.significand() << 1) != 0 && (x.significand() & kQuietBit) == 0;
}

SoftX87 quieted(SoftX87 x) { return SoftX87::fromBits(x.significand() | kQuietBit, x.signExponent()); }

// The x87 rule for NaN operands: a signalling one raises invalid; of two
// NaNs the one with the larger significand wins.
SoftX87 propagate(SoftX87 a, SoftX87 b, bool aNaN, bool bNaN) {
  if ((aNaN && isSignalling(a)) || (bNaN && isSignalling(b))) flags.invalid = true;
  if (aNaN && bNaN) {
    const std::uint64_t sa = a.significand() | kQuietBit;
    const std::uint64_t sb = b.significand() | kQuietBit;
    if (sa != sb) return quieted(sa > sb ? a : b);
    return quieted((a.signExponent() & kSignBit) == 0 ? a : b);
  }
  return quieted(aNaN ? a : b);
}

SoftX87 invalid() {
  flags.invalid = true;
  return kIndefinite;
}

SoftX87 infinity(bool negative) { return SoftX87::fromBits(kIntegerBit, signWord(negative) | kExpMask); }
SoftX87 zero(bool negative) { return SoftX87::fromBits(0, signWord(negative)); }

SoftX87 add(SoftX87 a, SoftX87 b) {
  Parts pa = parts(a);
  Parts pb = parts(b);
  if (pa.kind == Parts::NaN || pb.kind == Parts::NaN)
    return propagate(a, b, pa.kind == Parts::NaN, pb.kind == Parts::NaN);
  if (pa.kind == Parts::Infinite || pb.kind == Parts::Infinite) {
    if (pa.kind == Parts::Infinite && pb.kind == Parts::Infinite && pa.negative != pb.negative) return invalid();
    return pa.kind == Parts::Infinite ? a : b;
  }
  if (pa.kind == Parts::Zero && pb.kind == Parts::Zero) return zero(pa.negative && pb.negative);
  if (pa.kind == Parts::Zero) return b;
  if (pb.kind == Parts::Zero) return a;
  if (pa.exponent < pb.exponent) std::swap(pa, pb);
  // The larger operand sits 62 bits up, room for a carry and for the guard
  // bits; the smaller one's bits shifted out below leave a sticky last bit.
  const u128 big = static_cast<u128>(pa.significand) << 62;
  u128 small = static_cast<u128>(pb.significand) << 62;
  const int d = pa.exponent - pb.exponent;
  if (d >= 126) {
    small = 1;
  } else if (d > 0) {
    const bool lost = (small & ((static_cast<u128>(1) << d) - 1)) != 0;
    small = (small >> d) | static_cast<u128>(lost);
  }
  const int q = pa.exponent - 62;
  if (pa.negative == pb.negative) return roundExtended(pa.negative, big + small, q, false);
  if (big == small) return zero(false);
  if (big > small) return roundExtended(pa.negative, big - small, q, false);
  return roundExtended(pb.negative, small - big, q, false);
}

}  // namespace

void clearSoftFlags() { flags = {}; }
ArithFlags softFlags() { return flags; }

SoftX87::SoftX87(double d) {
  const auto bits = std::bit_cast<std::uint64_t>(d);
  const bool negative = (bits >> 63) != 0;
  const auto e = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t frac = bits & 0xFFFFFFFFFFFFFU;
  const std::uint16_t sign = signWord(negative);
  if (e == 0x7FF) {
    if (frac == 0) {
      *this = fromBits(kIntegerBit, sign | kExpMask);
    } else {
      // A signalling NaN is quieted on loading and raises invalid.
      if ((frac & 0x8000000000000U) == 0) flags.invalid = true;
      *this = fromBits(kIntegerBit | kQuietBit | (frac << 11), sign | kExpMask);
    }
    return;
  }
  if (e == 0 && frac == 0) {
    *this = fromBits(0, sign);
    return;
  }
  const std::uint64_t m = e == 0 ? frac : frac | 0x10000000000000U;
  const int q = (e == 0 ? 1 : e) - 1075;  // value = m × 2^q
  const int lz = std::countl_zero(m);
  *this = fromBits(m << lz, static_cast<std::uint16_t>(sign | (q - lz + 63 + 16383)));
}

SoftX87::SoftX87(std::uint64_t i) {
  if (i == 0) return;
  const int lz = std::countl_zero(i);
  *this = fromBits(i << lz, static_cast<std::uint16_t>(16383 + 63 - lz));
}

SoftX87 SoftX87::rounded(bool negative, std::uint64_t hi, std::uint64_t lo, int exp2, bool sticky) {
  return roundExtended(negative, (static_cast<u128>(hi) << 64) | lo, exp2, sticky);
}

SoftX87 operator+(SoftX87 a, SoftX87 b) { return add(a, b); }
SoftX87 operator-(SoftX87 a, SoftX87 b) {
  const bool bNaN = parts(b).kind == Parts::NaN;
  return bNaN ? add(a, b) : add(a, -b);  // a NaN keeps its sign
}

SoftX87 operator*(SoftX87 a, SoftX87 b) {
  const Parts pa = parts(a);
  const Parts pb = parts(b);
  if (pa.kind == Parts::NaN || pb.kind == Parts::NaN)
    return propagate(a, b, pa.kind == Parts::NaN, pb.kind == Parts::NaN);
  const bool negative = pa.negative != pb.negative;
  if (pa.kind == Parts::Infinite || pb.kind == Parts::Infinite) {
    if (pa.kind == Parts::Zero || pb.kind == Parts::Zero) return invalid();
    return infinity(negative);
  }
  if (pa.kind == Parts::Zero || pb.kind == Parts::Zero) return zero(negative);
  const u128 m = static_cast<u128>(pa.significand) * pb.significand;
  return roundExtended(negative, m, pa.exponent + pb.exponent, false);
}

SoftX87 operator/(SoftX87 a, SoftX87 b) {
  const Parts pa = parts(a);
  const Parts pb = parts(b);
  if (pa.kind == Parts::NaN || pb.kind == Parts::NaN)
    return propagate(a, b, pa.kind == Parts::NaN, pb.kind == Parts::NaN);
  const bool negative = pa.negative != pb.negative;
  if (pa.kind == Parts::Infinite) return pb.kind == Parts::Infinite ? invalid() : infinity(negative);
  if (pb.kind == Parts::Infinite) return zero(negative);
  if (pb.kind == Parts::Zero) {
    if (pa.kind == Parts::Zero) return invalid();
    flags.divisionByZero = true;
    return infinity(negative);
  }
  if (pa.kind == Parts::Zero) return zero(negative);
  // A 64-bit quotient in [2^63, 2^64), then two more bits and a sticky one
  // from the remainder.
  const int up = pa.significand >= pb.significand ? 63 : 64;
  const u128 n = static_cast<u128>(pa.significand) << up;
  const auto quotient = static_cast<std::uint64_t>(n / pb.significand);
  const auto remainder = static_cast<std::uint64_t>(n % pb.significand);
  const u128 four = static_cast<u128>(remainder) << 2;
  const auto extra = static_cast<std::uint64_t>(four / pb.significand);
  const bool sticky = four % pb.significand != 0;
  const u128 m = (static_cast<u128>(quotient) << 2) | extra;
  return roundExtended(negative, m, pa.exponent - pb.exponent - up - 2, sticky);
}

SoftX87 SoftX87::sqrt() const {
  const Parts p = parts(*this);
  switch (p.kind) {
    case Parts::NaN:
      return propagate(*this, *this, true, true);
    case Parts::Zero:
      return *this;
    case Parts::Infinite:
      return p.negative ? invalid() : *this;
    case Parts::Finite:
      break;
  }
  if (p.negative) return invalid();
  // The radicand in [2^126, 2^128) with an even exponent; its integer root
  // has 64 bits, and the remainder tells the rounding (never a tie).
  const int up = (p.exponent & 1) != 0 ? 63 : 64;
  const u128 n = static_cast<u128>(p.significand) << up;
  u128 root = 0;
  u128 rem = n;
  for (u128 bit = static_cast<u128>(1) << 126; bit != 0; bit >>= 2) {
    if (rem >= root + bit) {
      rem -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
  }
  const u128 m = (root << 2) | (rem > root ? 2 : 0) | (rem != 0 ? 1 : 0);
  return roundExtended(false, m, (p.exponent - up) / 2 - 2, false);
}

double SoftX87::toDouble() const {
  const Parts p = parts(*this);
  const std::uint64_t sign = p.negative ? std::uint64_t{1} << 63 : 0;
  std::uint64_t bits = sign;
  switch (p.kind) {
    case Parts::Zero:
      break;
    case Parts::Infinite:
      bits |= 0x7FF0000000000000U;
      break;
    case Parts::NaN:
      if ((p.significand & kQuietBit) == 0) flags.invalid = true;
      bits |= 0x7FF0000000000000U | (((p.significand | kQuietBit) >> 11) & 0xFFFFFFFFFFFFFU);
      break;
    case Parts::Finite: {
      const Rounded r = roundTo(p.significand, p.exponent, false, kDouble);
      if (r.infinite) {
        bits |= 0x7FF0000000000000U;
      } else if (r.significand >= (std::uint64_t{1} << 52)) {
        bits |= (static_cast<std::uint64_t>(r.lsbExponent + 1075) << 52) | (r.significand & 0xFFFFFFFFFFFFFU);
      } else {
        bits |= r.significand;  // subnormal or zero
      }
      break;
    }
  }
  return std::bit_cast<double>(bits);
}

}  // namespace core
