// SPDX-License-Identifier: GPL-3.0-or-later
// The shapes of check rows that every panel's table uses.
#pragma once

#include <cmath>
#include <string_view>

#include "core/checks.h"

namespace core::checkrows {

// The field's number outside [low, high].
inline Check outside(std::string_view field, double low, double high, std::string_view message,
                     std::string_view source) {
  return {{field}, [low, high](const double* v) { return v[0] < low || v[0] > high; }, {field}, message, source};
}

// The field's number at or above `limit` (a caption's "below limit").
inline Check notBelow(std::string_view field, double limit, std::string_view message, std::string_view source) {
  return {{field}, [limit](const double* v) { return v[0] >= limit; }, {field}, message, source};
}

// The field's number above `limit` (a caption's "at most limit").
inline Check above(std::string_view field, double limit, std::string_view message, std::string_view source) {
  return {{field}, [limit](const double* v) { return v[0] > limit; }, {field}, message, source};
}

// A result that a buildable design needs positive, at zero or below.
inline Check positive(std::string_view field, std::string_view message) {
  return {
      {field}, [](const double* v) { return v[0] <= 0; }, {field}, message, "a buildable part has a positive value"};
}

// `actual` more than `share` away from `wanted`, relatively.
inline Check near(std::string_view actual, std::string_view wanted, double share, std::string_view message,
                  std::string_view source) {
  return {{actual, wanted},
          [share](const double* v) { return std::fabs(v[0] - v[1]) > share * std::fabs(v[1]); },
          {actual},
          message,
          source};
}

}  // namespace core::checkrows
