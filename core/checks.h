// SPDX-License-Identifier: GPL-3.0-or-later
// Advisory checks: limits that a design should keep, compared with the texts
// that stand in a panel's fields after a command. A check never changes a
// text, never stops a command and never asks anything: it only tells which
// fields leave safe ground, and why, so that the user can iterate until no
// warning is left. Text and numbers only: no toolkit.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/fieldstore.h"

namespace core {

// One row: the fields whose numbers the condition reads (in this order), the
// condition, the fields that carry the warning, the message (Chinese, then
// English in brackets: what is wrong and what to change) and where the limit
// comes from.
struct Check {
  std::vector<std::string_view> reads;
  std::function<bool(const double* values)> trips;
  std::vector<std::string_view> marks;
  std::string_view message;
  std::string_view source;
};

using Checks = std::vector<Check>;

// The messages that stand on each marked field, in the order of the rows. A
// check is skipped when one of its fields cannot be read, or when `skip`
// says the field's text is not to be trusted (a stale or unreadable mark).
std::map<std::string, std::vector<std::string>> runChecks(const Checks& checks, const FieldStore& store,
                                                          char32_t separator,
                                                          const std::function<bool(std::string_view)>& skip = {});

}  // namespace core
