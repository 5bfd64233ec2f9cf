#include "core/command.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "core/arith.h"
#include "core/numtext.h"

namespace core {

namespace {

// Roots of negative values met during the formula being evaluated. It is
// reset at the start of every evaluation, so nothing survives a step.
thread_local int rootDomainErrors = 0;

template <std::size_t... I>
X callWith(void (*f)(), const X* a, std::index_sequence<I...>) {
  using Fn = X (*)(decltype(I, X{})...);
  return reinterpret_cast<Fn>(f)(a[I]...);
}

template <std::size_t... N>
X dispatch(void (*f)(), std::size_t arity, const X* a, std::index_sequence<N...>) {
  X r = 0;
  ((arity == N + 1 ? (r = callWith(f, a, std::make_index_sequence<N + 1>{}), true) : false) || ...);
  return r;
}

}  // namespace

X root(X value) {
  const double d = Arith<X>::narrow(value);
  if (std::isless(d, 0.0)) {  // a quiet comparison: no flag for a NaN
    ++rootDomainErrors;
    return std::numeric_limits<X>::quiet_NaN();
  }
  return Arith<X>::sqrt(Arith<X>::widen(d));
}

Evaluated evaluate(const Step& step, const double* operands) {
  // The arithmetic must stay between clearing and testing the flags: the
  // operands come in through volatile loads after the clear and the result
  // leaves through a volatile store before the test, so no reordering can
  // carry an operation across either call.
  volatile X in[kMaxReads];
  Arith<X>::clearFlags();
  rootDomainErrors = 0;
  X a[kMaxReads];
  for (std::size_t i = 0; i < step.readCount; ++i) {
    in[i] = Arith<X>::widen(operands[i]);
    a[i] = in[i];
  }
  const X r = dispatch(step.formula, step.readCount, a, std::make_index_sequence<kMaxReads>{});
  volatile double out = Arith<X>::narrow(r);  // the one rounding to double
  const ArithFlags raised = Arith<X>::flags();
  Evaluated e;
  e.value = out;
  e.rootDomainError = rootDomainErrors > 0;
  if (raised.divisionByZero)
    e.failure = StepFailure::DivisionByZero;
  else if (raised.invalid)
    e.failure = StepFailure::Invalid;
  else if (raised.overflow)
    e.failure = StepFailure::Overflow;
  Arith<X>::clearFlags();
  return e;
}

Outcome runCommand(const Steps& steps, FieldStore& store, const RunOptions& options) {
  Outcome outcome;
  for (std::size_t s = 0; s < steps.size(); ++s) {
    const Step& st = steps[s];
    double operands[kMaxReads];
    for (std::size_t i = 0; i < st.readCount; ++i) {
      std::string text = store.text(st.reads[i]);
      const Parsed p = parseNumber(text, options.separator);
      if (!p) {
        outcome.failure = p.error == ParseError::OutOfRange ? StepFailure::OutOfRange : StepFailure::NotANumber;
        outcome.failedStep = s;
        outcome.field = st.reads[i];
        outcome.text = std::move(text);
        return outcome;
      }
      operands[i] = p.value;
    }
    const Evaluated e = evaluate(st, operands);
    if (e.failure != StepFailure::None) {
      outcome.failure = e.failure;
      outcome.failedStep = s;
      outcome.field = st.result;
      return outcome;
    }
    if (e.rootDomainError) {
      outcome.rootDomainError = true;
      if (options.onRootDomainError) options.onRootDomainError();
    }
    store.setText(st.result, formatNumber(e.value, options.separator));
  }
  outcome.failedStep = steps.size();
  return outcome;
}

}  // namespace core
