#include "core/separator.h"

#include "core/numtext.h"

namespace core {

namespace {

// Decodes exactly one UTF-8 character filling `s`; nullopt otherwise.
std::optional<char32_t> singleCharacter(std::string_view s) {
  if (s.empty()) return std::nullopt;
  const auto b0 = static_cast<unsigned char>(s[0]);
  std::size_t len = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    len = 1;
    c = b0;
  } else if (b0 >= 0xC2 && b0 < 0xE0) {
    len = 2;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 < 0xF0) {
    len = 3;
    c = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 < 0xF5) {
    len = 4;
    c = b0 & 0x07;
  } else {
    return std::nullopt;
  }
  if (s.size() != len) return std::nullopt;
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

}  // namespace

char32_t separatorFromSymbol(std::optional<std::string_view> symbol) {
  if (!symbol) return U'.';
  return singleCharacter(*symbol).value_or(U'.');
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
