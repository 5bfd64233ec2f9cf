// SPDX-License-Identifier: GPL-3.0-or-later
// Why a field text is not a number, told in terms a user can act on: the
// text itself (shortened when long, invisible characters made visible), what
// in it breaks the number rules (a separator that is not the regional one, a
// full-width digit or blank from an input method, an invisible character, a
// line break), and the decimal symbol in force. Text only: no toolkit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/numtext.h"

namespace core {

// How much of a text an explanation quotes, in characters.
constexpr std::size_t kQuotedCharacters = 40;

// The lines of the explanation, joined by "\n". `error` is what parseNumber
// gave for `text` under `separator`.
//   "1,5" under "." ->
//     无法读取：此处不是数字 (not a number)
//     内容 (text)：“1,5”
//     “,”不是此处的小数点 ("," is not the decimal symbol here)
//     区域设置的小数点：“.” (regional decimal symbol: ".")
std::string explainUnreadable(std::string_view text, char32_t separator, ParseError error);

// The text as an explanation quotes it: at most kQuotedCharacters characters
// then "…", a blank other than U+0020 or an invisible character as ⟨U+XXXX⟩,
// a byte that is not UTF-8 as ⟨0xXX⟩.
std::string quoteText(std::string_view text);

}  // namespace core
