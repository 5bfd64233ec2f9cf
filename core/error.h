// SPDX-License-Identifier: GPL-3.0-or-later
// Programming errors: a panel table, a caller or a test that names a field,
// command or button the panel does not have. They are thrown, never turned
// into a null pointer or a quiet success, so a test sees them and a mistake
// in a table shows at its first use. Outside input (a name typed into the
// probe) is checked with the lookups that say "not found" instead.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

class ProgrammingError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Throws a ProgrammingError "<what> <name>", e.g. "no field Vx".
[[noreturn]] inline void programmingError(std::string_view what, std::string_view name) {
  throw ProgrammingError(std::string(what) + " " + std::string(name));
}

}  // namespace core
