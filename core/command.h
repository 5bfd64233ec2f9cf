// Calculation commands as data, and the one runner for all of them.
//
// A step names its result field, the fields it reads in reading order, and a
// formula whose parameters take those values in the same order:
//
//   step("n", {"Vor", "Vo", "Vf"}, +[](X Vor, X Vo, X Vf) { return Vor / (Vo + Vf); })
//
// X is the x87 extended type. Operands enter as the doubles the texts parse
// to; a constant written as a plain literal (1.414, 0.01) is the double
// nearest to it, widened exactly. Never write a constant with an L suffix:
// 1.414L is a different number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/arith.h"
#include "core/fieldstore.h"

namespace core {

using X = Extended;

constexpr std::size_t kMaxReads = 9;

struct Step {
  std::string_view result;
  std::array<std::string_view, kMaxReads> reads{};
  std::size_t readCount = 0;
  void (*formula)() = nullptr;  // the typed formula, called back through its arity
};

template <std::size_t N, typename... A>
Step step(std::string_view result, const std::string_view (&reads)[N], X (*formula)(A...)) {
  static_assert(sizeof...(A) == N, "a formula takes one value per field it reads");
  static_assert(N >= 1 && N <= kMaxReads);
  static_assert((std::is_same_v<A, X> && ...), "formula parameters are extended values");
  Step s;
  s.result = result;
  for (std::size_t i = 0; i < N; ++i) s.reads[i] = reads[i];
  s.readCount = N;
  s.formula = reinterpret_cast<void (*)()>(formula);
  return s;
}

using Steps = std::vector<Step>;

// The square root of the auxiliary calculators: the value under the root is
// rounded to a double, the root is taken in extended precision, the root of a
// zero is that zero. A negative value gives NaN and is reported to the
// runner, which tells the user once the step's arithmetic is done.
X root(X value);

enum class StepFailure : std::uint8_t {
  None,
  NotANumber,      // a read field's text is not a number
  OutOfRange,      // a read field's number lies beyond the double range
  DivisionByZero,  // a non-zero value divided by zero
  Invalid,         // 0 ÷ 0 or another invalid operation
  Overflow,        // beyond the extended range, or a final value beyond the double range
};

// How a command ended. On a failure, steps [0, failedStep) wrote their
// results and the failed step and all after it wrote nothing.
struct Outcome {
  StepFailure failure = StepFailure::None;
  std::size_t failedStep = 0;
  std::string field;             // the unreadable field, or the failed step's result field
  std::string text;              // the unreadable field's text
  bool rootDomainError = false;  // some step took the root of a negative value
  bool completed() const { return failure == StepFailure::None; }
};

struct RunOptions {
  char32_t separator = U'.';
  // Called when a step that takes the root of a negative value has otherwise
  // succeeded, before its "NAN" is written.
  std::function<void()> onRootDomainError;
};

// Runs the steps in order; the first failing step ends the command silently.
Outcome runCommand(const Steps& steps, FieldStore& store, const RunOptions& options);

// Reads and evaluates one formula over given operands, as a step does, but
// without a field store: for benchmarks and the arithmetic tests.
struct Evaluated {
  double value = 0;
  StepFailure failure = StepFailure::None;
  bool rootDomainError = false;
};
Evaluated evaluate(const Step& step, const double* operands);

}  // namespace core
