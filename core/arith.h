// SPDX-License-Identifier: GPL-3.0-or-later
// The extended arithmetic that formulas run in, seen through one interface:
// a type with + - * / (and unary -) over itself, and Arith<T> for what
// operators cannot say: widening a double exactly, the one rounding back to
// a double, the square root, and the sticky flags of division by zero,
// invalid operation and overflow.
//
// Arith<long double> is the x87 hardware format, its flags those of the
// floating-point environment. SoftX87 (core/softx87.h) is the same format in
// software with the same members, so that one evaluator serves both and the
// two can be compared value for value and flag for flag.
//
// Extended, the type the formulas run in, is the hardware type on x86 and
// SoftX87 on every other processor, or everywhere when the build defines
// KORVANE_SOFT_X87 (the CMake option of that name), so that the software type
// can run the whole suite on x86 too.
#pragma once

#include <cfenv>
#include <limits>

namespace core {

// The flags a step fails on; underflow and inexact never fail a step.
struct ArithFlags {
  bool divisionByZero = false;
  bool invalid = false;
  bool overflow = false;
  bool any() const { return divisionByZero || invalid || overflow; }
  friend bool operator==(const ArithFlags&, const ArithFlags&) = default;
};

template <typename T>
struct Arith;

#if defined(__x86_64__) || defined(__i386__)
static_assert(std::numeric_limits<long double>::digits == 64, "long double is the x87 80-bit extended format here");

template <>
struct Arith<long double> {
  using T = long double;
  static void clearFlags() { std::feclearexcept(FE_ALL_EXCEPT); }
  static ArithFlags flags() {
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    return {(raised & FE_DIVBYZERO) != 0, (raised & FE_INVALID) != 0, (raised & FE_OVERFLOW) != 0};
  }
  static T widen(double d) { return d; }  // exact
  // Round to nearest, ties to even; beyond the double range raises overflow.
  static double narrow(T v) { return static_cast<double>(v); }
  static T sqrt(T v) { return __builtin_sqrtl(v); }
};
#endif

class SoftX87;

// The type the formulas run in.
#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_SOFT_X87)
using Extended = long double;
#else
using Extended = SoftX87;
#endif

}  // namespace core

// Arith<SoftX87>, after the declarations above that it builds on.
#include "core/softx87.h"  // IWYU pragma: export
