// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/separator.h"

#include "core/numtext.h"
#include "core/utf8.h"

namespace core {

char32_t separatorFromSymbol(std::optional<std::string_view> symbol) {
  if (!symbol) return U'.';
  const Decoded d = decodeUtf8(*symbol, 0);
  return d.length != 0 && d.length == symbol->size() ? d.code : U'.';
}

std::string localizedDefault(std::string_view text, char32_t separator) {
  if (separator == U'.' || !parseNumber(text)) return std::string(text);
  std::string out;
  const std::string sep = utf8(separator);
  for (char c : text) {
    if (c == '.')
      out += sep;
    else
      out += c;
  }
  return out;
}

}  // namespace core
