// SPDX-License-Identifier: GPL-3.0-or-later
// The software extended type against the x87 it stands in for: a table of
// named cases that holds on every processor, and on x86 random chains of
// operations compared with the hardware bit for bit, value and flags.
//
// The chains run a fixed-seed sample in every test run; a long run takes
//   KORVANE_SOFTX87_COUNT=100000000 KORVANE_SOFTX87_SEED=7 build/tests/softx87_test
#include "core/softx87.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#if defined(__x86_64__) || defined(__i386__)
#include <cfenv>
#define KORVANE_HAVE_X87 1
#endif

namespace {

using core::ArithFlags;
using core::SoftX87;

std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }

std::string describe(SoftX87 x) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04x:%016llx", x.signExponent(), static_cast<unsigned long long>(x.significand()));
  return buf;
}

std::string describe(const ArithFlags& f) {
  return std::string(f.divisionByZero ? "Z" : "-") + (f.invalid ? "I" : "-") + (f.overflow ? "O" : "-");
}

enum class Op : std::uint8_t { Add, Sub, Mul, Div, Sqrt, Narrow };

SoftX87 apply(Op op, SoftX87 a, SoftX87 b) {
  switch (op) {
    case Op::Add:
      return a + b;
    case Op::Sub:
      return a - b;
    case Op::Mul:
      return a * b;
    case Op::Div:
      return a / b;
    case Op::Sqrt:
      return a.sqrt();
    case Op::Narrow:
      return SoftX87(a.toDouble());
  }
  return {};
}

// ---------------------------------------------------------------- named cases

constexpr std::uint16_t kInf = 0x7FFF;
const SoftX87 kIndefinite = SoftX87::fromBits(0xC000000000000000U, 0xFFFF);
constexpr ArithFlags kNone{};
constexpr ArithFlags kZ{true, false, false};
constexpr ArithFlags kI{false, true, false};
constexpr ArithFlags kO{false, false, true};

struct Case {
  const char* name;
  Op op;
  SoftX87 a;
  SoftX87 b;
  SoftX87 result;
  ArithFlags flags;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

SoftX87 ext(std::uint64_t sig, std::uint16_t se) { return SoftX87::fromBits(sig, se); }

// 1 + 2^-64 lies halfway between 1 and its upper neighbour; 1 + 3·2^-64
// halfway between two neighbours of which the upper one is even.
const Case kCases[] = {
    {"one_plus_one", Op::Add, 1.0, 1.0, 2.0, kNone},
    {"tie_to_even_down", Op::Add, 1.0, 0x1p-64, 1.0, kNone},
    {"tie_to_even_up", Op::Add, 1.0, 0x1.8p-63, ext(0x8000000000000002U, 0x3FFF), kNone},
    {"above_tie_rounds_up", Op::Add, 1.0, 0x1.000001p-64, ext(0x8000000000000001U, 0x3FFF), kNone},
    {"exact_cancellation_is_plus_zero", Op::Sub, 0.1, 0.1, 0.0, kNone},
    {"negative_zeros_add_to_negative_zero", Op::Add, -0.0, -0.0, -0.0, kNone},
    {"third_in_extended", Op::Div, 1.0, 3.0, ext(0xAAAAAAAAAAAAAAABU, 0x3FFD), kNone},
    {"division_by_zero", Op::Div, 1.0, 0.0, ext(0x8000000000000000U, kInf), kZ},
    {"division_by_negative_zero", Op::Div, 2.0, -0.0, ext(0x8000000000000000U, 0xFFFF), kZ},
    {"zero_by_zero", Op::Div, 0.0, 0.0, kIndefinite, kI},
    {"infinity_by_zero_is_exact", Op::Div, HUGE_VAL, 0.0, HUGE_VAL, kNone},
    {"infinity_minus_infinity", Op::Sub, HUGE_VAL, HUGE_VAL, kIndefinite, kI},
    {"zero_times_infinity", Op::Mul, 0.0, -HUGE_VAL, kIndefinite, kI},
    {"infinity_by_infinity", Op::Div, HUGE_VAL, HUGE_VAL, kIndefinite, kI},
    {"beyond_double_within_extended", Op::Mul, 1e300, 1e300, ext(0x8EB39714297EFF60U, 0x47C8), kNone},
    {"beyond_extended", Op::Mul, ext(0x8000000000000000U, 0x7000), ext(0x8000000000000000U, 0x7000),
     ext(0x8000000000000000U, kInf), kO},
    {"largest_extended_times_one", Op::Mul, ext(0xFFFFFFFFFFFFFFFFU, 0x7FFE), 1.0, ext(0xFFFFFFFFFFFFFFFFU, 0x7FFE),
     kNone},
    {"extended_denormal", Op::Mul, ext(0x8000000000000000U, 0x0001), 0.5, ext(0x4000000000000000U, 0x0000), kNone},
    {"denormal_tie_to_even", Op::Mul, ext(0x0000000000000003U, 0x0000), 0.5, ext(0x0000000000000002U, 0x0000), kNone},
    {"underflow_to_zero_is_silent", Op::Mul, ext(0x8000000000000000U, 0x0001), 0x1p-80, 0.0, kNone},
    {"denormal_rounds_up_to_normal", Op::Mul, ext(0xFFFFFFFFFFFFFFFFU, 0x0001), 0.5, ext(0x8000000000000000U, 0x0001),
     kNone},
    {"root_of_two", Op::Sqrt, 2.0, 0.0, ext(0xB504F333F9DE6484U, 0x3FFF), kNone},
    {"root_of_negative", Op::Sqrt, -4.0, 0.0, kIndefinite, kI},
    {"root_of_negative_zero", Op::Sqrt, -0.0, 0.0, -0.0, kNone},
    {"root_of_smallest_subnormal_double", Op::Sqrt, 0x1p-1074, 0.0, 0x1p-537, kNone},
    {"nan_propagates_quietly", Op::Add, std::numeric_limits<double>::quiet_NaN(), 1.0, ext(0xC000000000000000U, 0x7FFF),
     kNone},
    {"narrow_tie_to_even", Op::Narrow, ext(0x8000000000000400U, 0x3FFF), 0.0, 1.0, kNone},
    {"narrow_above_tie", Op::Narrow, ext(0x8000000000000401U, 0x3FFF), 0.0, 0x1.0000000000001p0, kNone},
    {"narrow_beyond_double", Op::Narrow, ext(0x8000000000000000U, 0x4400), 0.0, HUGE_VAL, kO},
    {"narrow_overflows", Op::Narrow, ext(0xFFFFFFFFFFFFFC00U, 0x43FE), 0.0, HUGE_VAL, kO},
    {"narrow_largest_double", Op::Narrow, ext(0xFFFFFFFFFFFFFBFFU, 0x43FE), 0.0, std::numeric_limits<double>::max(),
     kNone},
    {"narrow_just_above_half_subnormal", Op::Narrow, ext(0x8000000000000001U, 0x3BCC), 0.0, 0x1p-1074, kNone},
    {"narrow_half_subnormal_to_even", Op::Narrow, ext(0x8000000000000000U, 0x3BCC), 0.0, 0.0, kNone},
    {"narrow_subnormal_tie_to_even", Op::Narrow, ext(0xC000000000000000U, 0x3BCD), 0.0, 0x1p-1073, kNone},
    {"narrow_below_half_subnormal", Op::Narrow, ext(0x8000000000000000U, 0x3BCB), 0.0, 0.0, kNone},
};

class Named : public testing::TestWithParam<Case> {};

TEST_P(Named, GiveTheX87Result) {
  const Case& c = GetParam();
  core::clearSoftFlags();
  const SoftX87 r = apply(c.op, c.a, c.b);
  EXPECT_EQ(describe(r), describe(c.result));
  EXPECT_EQ(describe(core::softFlags()), describe(c.flags));
}

INSTANTIATE_TEST_SUITE_P(Table, Named, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoftX87, WidensDoublesExactly) {
  EXPECT_EQ(describe(SoftX87(1.0)), "3fff:8000000000000000");
  EXPECT_EQ(describe(SoftX87(-0x1p-1074)), "bbcd:8000000000000000");
  EXPECT_EQ(describe(SoftX87(std::numeric_limits<double>::max())), "43fe:fffffffffffff800");
  EXPECT_EQ(describe(SoftX87(-HUGE_VAL)), "ffff:8000000000000000");
  for (double d : {0.1, 1.414, -3e-310, 1e308}) EXPECT_EQ(bits(SoftX87(d).toDouble()), bits(d)) << d;
}

TEST(SoftX87, MixesWithLiteralsAsLongDoubleDoes) {
  const SoftX87 r = SoftX87(3.0) / 2;
  const SoftX87 area = 2 * ((r * 3.14) * r) / 3.14;
  EXPECT_EQ(area.toDouble(), 4.5);
  SoftX87 v = 0;
  v += 1.5;
  EXPECT_EQ(v.toDouble(), 1.5);
}

// ---------------------------------------------------------------- the hardware

#ifdef KORVANE_HAVE_X87
static_assert(std::numeric_limits<long double>::digits == 64, "the comparison needs the x87 80-bit format");

SoftX87 fromHardware(long double x) {
  std::uint64_t sig = 0;
  std::uint16_t se = 0;
  std::memcpy(&sig, &x, 8);
  std::memcpy(&se, reinterpret_cast<const char*>(&x) + 8, 2);
  return SoftX87::fromBits(sig, se);
}

long double toHardware(SoftX87 x) {
  long double r = 0;
  const std::uint64_t sig = x.significand();
  const std::uint16_t se = x.signExponent();
  std::memcpy(&r, &sig, 8);
  std::memcpy(reinterpret_cast<char*>(&r) + 8, &se, 2);
  return r;
}

ArithFlags hardwareFlags() {
  const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  return {(raised & FE_DIVBYZERO) != 0, (raised & FE_INVALID) != 0, (raised & FE_OVERFLOW) != 0};
}

// One operation on the x87 between clearing and reading its flags; the
// volatile operands and result keep it there.
[[gnu::noinline]] long double hardware(Op op, long double x, long double y, ArithFlags& flags) {
  volatile long double a = x;
  volatile long double b = y;
  std::feclearexcept(FE_ALL_EXCEPT);
  volatile long double r = 0;
  switch (op) {
    case Op::Add:
      r = a + b;
      break;
    case Op::Sub:
      r = a - b;
      break;
    case Op::Mul:
      r = a * b;
      break;
    case Op::Div:
      r = a / b;
      break;
    case Op::Sqrt: {
      // The instruction itself: a C library's sqrtl may handle a negative
      // value in its own way (MinGW's raises no invalid).
      long double x = a;
      asm volatile("fsqrt" : "+t"(x));
      r = x;
      break;
    }
    case Op::Narrow: {
      volatile double d = static_cast<double>(a);
      r = d;
      break;
    }
  }
  flags = hardwareFlags();
  std::feclearexcept(FE_ALL_EXCEPT);
  return r;
}

TEST_P(Named, AgreesWithTheHardware) {
  const Case& c = GetParam();
  ArithFlags f;
  const long double r = hardware(c.op, toHardware(c.a), toHardware(c.b), f);
  EXPECT_EQ(describe(fromHardware(r)), describe(c.result));
  EXPECT_EQ(describe(f), describe(c.flags));
}

// Doubles of the kinds where rounding goes wrong: any bit pattern, near the
// top of the range, subnormals, short integers, and neighbours of another
// value at a random distance (ties, cancellations).
class Doubles {
 public:
  explicit Doubles(std::uint64_t seed) : rng_(seed) {}
  double next(double near) {
    switch (rng_() % 8) {
      case 0: {
        return std::bit_cast<double>(rng_());  // NaNs with payloads too
      }
      case 1:
        return std::ldexp(1.0 + static_cast<double>(rng_() % (1U << 20)) / (1U << 20),
                          1000 + static_cast<int>(rng_() % 24)) *
               sign();
      case 2:
        return std::bit_cast<double>(rng_() & 0x800FFFFFFFFFFFFFU);  // subnormal or zero
      case 3:
        return static_cast<double>(static_cast<int>(rng_() % 2001) - 1000);
      case 4:  // a tie or near tie at 64 bits beside `near`
        return std::ldexp(near, -static_cast<int>(rng_() % 80)) * sign();
      case 5:  // a cancellation
        return std::nextafter(near, rng_() % 2 ? HUGE_VAL : -HUGE_VAL) * (rng_() % 2 ? 1.0 : -1.0);
      case 6:
        return std::ldexp(static_cast<double>(rng_() % (1ULL << 53)), static_cast<int>(rng_() % 2200) - 1100);
      default:
        return static_cast<double>(rng_() % 100000) / 100 * sign();
    }
  }
  // An extended value at either end of the extended range, denormals
  // included, as long chains reach them.
  SoftX87 extreme() {
    const std::uint64_t sig = rng_() | 0x8000000000000000U;
    const auto sign = static_cast<std::uint16_t>(rng_() % 2 ? 0x8000 : 0);
    switch (rng_() % 3) {
      case 0:
        return SoftX87::fromBits(sig >> (1 + rng_() % 63), sign);  // denormal
      case 1:
        return SoftX87::fromBits(sig, static_cast<std::uint16_t>(sign | (1 + rng_() % 64)));
      default:
        return SoftX87::fromBits(sig, static_cast<std::uint16_t>(sign | (0x7FFE - rng_() % 64)));
    }
  }
  std::uint64_t operator()() { return rng_(); }

 private:
  double sign() { return rng_() % 2 ? 1.0 : -1.0; }
  std::mt19937_64 rng_;
};

std::uint64_t envOr(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::strtoull(v, nullptr, 10) : fallback;
}

// Random chains: a pool of extended values that the operations feed back
// into, so that results leave the double range, reach the extended
// denormals and overflow; fresh doubles keep coming in.
TEST(SoftX87, AgreesWithTheHardwareOnRandomChains) {
  const std::uint64_t count = envOr("KORVANE_SOFTX87_COUNT", 300000);
  const std::uint64_t seed = envOr("KORVANE_SOFTX87_SEED", 20261221);
  Doubles gen(seed);
  constexpr std::size_t kPool = 16;
  std::array<SoftX87, kPool> pool{};
  double last = 1.0;
  for (auto& p : pool) p = last = gen.next(last);
  std::uint64_t failures = 0;
  // What the sample reached, so that a change of the generator cannot make it
  // miss the hard cases unnoticed.
  int denormals = 0, overflows = 0, narrowOverflows = 0, invalids = 0, divisions = 0, nans = 0;
  for (std::uint64_t i = 0; i < count && failures < 10; ++i) {
    const std::size_t ia = gen() % kPool;
    const std::size_t ib = gen() % kPool;
    const auto refresh = gen() % 16;
    if (refresh < 4) {
      pool[ib] = last = gen.next(pool[ia].toDouble());
    } else if (refresh == 4) {
      pool[ib] = gen.extreme();
    }
    const auto op = static_cast<Op>(gen() % 6);
    const SoftX87 a = pool[ia];
    const SoftX87 b = pool[ib];
    ArithFlags hf;
    const SoftX87 hr = fromHardware(hardware(op, toHardware(a), toHardware(b), hf));
    core::clearSoftFlags();
    const SoftX87 sr = apply(op, a, b);
    const ArithFlags sf = core::softFlags();
    if (describe(hr) != describe(sr) || !(hf == sf)) {
      ++failures;
      ADD_FAILURE() << "step " << i << " op " << static_cast<int>(op) << " a " << describe(a) << " b " << describe(b)
                    << ": x87 " << describe(hr) << " " << describe(hf) << ", soft " << describe(sr) << " "
                    << describe(sf);
    }
    const int e = sr.signExponent() & 0x7FFF;
    denormals += e == 0 && sr.significand() != 0;
    overflows += sf.overflow && op != Op::Narrow;
    narrowOverflows += sf.overflow && op == Op::Narrow;
    invalids += sf.invalid;
    divisions += sf.divisionByZero;
    nans += e == 0x7FFF && (sr.significand() << 1) != 0;
    // Keep the chain going; infinities and NaNs only now and then, so that
    // they meet each other but do not take over.
    if (e != 0x7FFF || gen() % 8 == 0) pool[gen() % kPool] = sr;
  }
  EXPECT_EQ(failures, 0U) << "seed " << seed;
  if (count >= 100000) {
    EXPECT_GT(denormals, 0);
    EXPECT_GT(overflows, 0);
    EXPECT_GT(narrowOverflows, 0);
    EXPECT_GT(invalids, 0);
    EXPECT_GT(divisions, 0);
    EXPECT_GT(nans, 0);
  }
  std::printf(
      "reached: %d denormals, %d overflows, %d narrowing overflows, %d invalid, %d divisions by zero, %d NaNs\n",
      denormals, overflows, narrowOverflows, invalids, divisions, nans);
}
#else
TEST(SoftX87, AgreesWithTheHardwareOnRandomChains) {
  GTEST_SKIP() << "the comparison needs the x87 hardware; the named cases above hold the type here";
}
#endif

}  // namespace
