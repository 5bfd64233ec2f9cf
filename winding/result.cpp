// SPDX-License-Identifier: GPL-3.0-or-later
#include "winding/result.h"

#include <cmath>
#include <cstdio>

namespace winding {

std::string number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

std::optional<Error> requireFinite(double value, std::string_view field) {
  if (std::isfinite(value)) return std::nullopt;
  return Error{std::string(field), "must be a number, not " + number(value)};
}

std::optional<Error> requirePositive(double value, std::string_view field) {
  if (auto e = requireFinite(value, field)) return e;
  if (value > 0) return std::nullopt;
  return Error{std::string(field), "must be above 0, not " + number(value)};
}

std::optional<Error> requireNonNegative(double value, std::string_view field) {
  if (auto e = requireFinite(value, field)) return e;
  if (value >= 0) return std::nullopt;
  return Error{std::string(field), "must not be negative, not " + number(value)};
}

std::optional<Error> requireFiniteResults(std::initializer_list<double> values, std::string_view field) {
  // Beyond 1e±150 a square or a product leaves the doubles (or loses every
  // digit in the subnormals); no figure of a transformer comes near it.
  for (double v : values)
    if (!std::isfinite(v) || std::abs(v) > 1e150 || (v != 0 && std::abs(v) < 1e-150))
      return Error{std::string(field),
                   std::isfinite(v) ? "these inputs take the results out of the range of numbers (" + number(v) + ")"
                                    : "these inputs take the results out of the range of numbers"};
  return std::nullopt;
}

std::optional<Error> requireWhole(double value, std::string_view field) {
  if (auto e = requirePositive(value, field)) return e;
  if (value >= 1 && value <= 1e6 && std::floor(value) == value) return std::nullopt;
  return Error{std::string(field), "must be a whole number of turns from 1 to 1000000, not " + number(value)};
}

}  // namespace winding
