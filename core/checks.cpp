// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/checks.h"

#include "core/numtext.h"

namespace core {

std::map<std::string, std::vector<std::string>> runChecks(const Checks& checks, const FieldStore& store,
                                                          char32_t separator,
                                                          const std::function<bool(std::string_view)>& skip) {
  std::map<std::string, std::vector<std::string>> warnings;
  for (const Check& c : checks) {
    std::vector<double> values;
    bool readable = true;
    for (std::string_view name : c.reads) {
      if (skip && skip(name)) {
        readable = false;
        break;
      }
      const Parsed p = parseNumber(store.text(name), separator);
      if (!p) {
        readable = false;
        break;
      }
      values.push_back(p.value);
    }
    if (!readable || !c.trips(values.data())) continue;
    for (std::string_view m : c.marks) warnings[std::string(m)].emplace_back(c.message);
  }
  return warnings;
}

}  // namespace core
