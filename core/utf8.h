// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8, the encoding of every field text: one encoder and one strict
// decoder (no overlong forms, no surrogates, nothing past U+10FFFF).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The bytes of one code point; a lone surrogate or a value past U+10FFFF
// yields the bytes of U+FFFD.
std::string utf8(char32_t c);

struct Decoded {
  char32_t code = 0;
  std::size_t length = 0;  // 0: no valid sequence starts here
};

// The character whose sequence starts at s[pos].
Decoded decodeUtf8(std::string_view s, std::size_t pos);

}  // namespace core
