// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal separator: one character taken from the user's regional
// decimal symbol. The toolkit layer asks the platform for the symbol and
// keeps one DecimalSeparator; the number functions receive its value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// The separator for a regional symbol given as UTF-8: its only character,
// or "." when the symbol is missing, empty, longer than one character or not
// valid UTF-8.
char32_t separatorFromSymbol(std::optional<std::string_view> symbol);

class DecimalSeparator {
 public:
  char32_t current() const { return current_; }
  // Re-reads the regional symbol (at start and when the platform announces
  // a change of the regional settings).
  void refresh(std::optional<std::string_view> symbol) { current_ = separatorFromSymbol(symbol); }

 private:
  char32_t current_ = U'.';
};

// Writes a built-in default number text ("0.3") with the given separator, so
// that the defaults parse under it; other texts pass unchanged.
std::string localizedDefault(std::string_view text, char32_t separator);

}  // namespace core
