// SPDX-License-Identifier: GPL-3.0-or-later
#include "probe/json.h"

#include <cstdio>

#include "core/utf8.h"

namespace probe {

namespace {

void skipSpace(std::string_view t, std::size_t& pos) {
  while (pos < t.size() && (t[pos] == ' ' || t[pos] == '\t' || t[pos] == '\r' || t[pos] == '\n')) ++pos;
}

std::optional<unsigned> hex4(std::string_view t, std::size_t pos) {
  if (pos + 4 > t.size()) return std::nullopt;
  unsigned v = 0;
  for (std::size_t i = pos; i < pos + 4; ++i) {
    const char c = t[i];
    v <<= 4;
    if (c >= '0' && c <= '9')
      v |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      v |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      v |= static_cast<unsigned>(c - 'A' + 10);
    else
      return std::nullopt;
  }
  return v;
}

// A \u escape: a lone surrogate keeps its three raw bytes (which no number
// text accepts); anything else is its UTF-8.
void appendEscape(std::string& out, unsigned c) {
  if (c >= 0xD800 && c <= 0xDFFF) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += core::utf8(c);
  }
}

}  // namespace

std::optional<std::string> parseString(std::string_view t, std::size_t& pos) {
  if (pos >= t.size() || t[pos] != '"') return std::nullopt;
  ++pos;
  std::string out;
  while (pos < t.size()) {
    const char c = t[pos++];
    if (c == '"') return out;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (pos >= t.size()) return std::nullopt;
    const char e = t[pos++];
    switch (e) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case '/':
        out += '/';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u': {
        auto u = hex4(t, pos);
        if (!u) return std::nullopt;
        pos += 4;
        unsigned cp = *u;
        if (cp >= 0xD800 && cp < 0xDC00 && pos + 6 <= t.size() && t[pos] == '\\' && t[pos + 1] == 'u') {
          auto lo = hex4(t, pos + 2);
          if (lo && *lo >= 0xDC00 && *lo < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (*lo - 0xDC00);
            pos += 6;
          }
        }
        appendEscape(out, cp);
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<std::string> parseStringLine(std::string_view line) {
  std::size_t pos = 0;
  skipSpace(line, pos);
  auto s = parseString(line, pos);
  skipSpace(line, pos);
  if (!s || pos != line.size()) return std::nullopt;
  return s;
}

std::optional<std::vector<std::pair<std::string, std::string>>> parseObjectLine(std::string_view line) {
  std::vector<std::pair<std::string, std::string>> members;
  std::size_t pos = 0;
  skipSpace(line, pos);
  if (pos >= line.size() || line[pos] != '{') return std::nullopt;
  ++pos;
  skipSpace(line, pos);
  if (pos < line.size() && line[pos] == '}') {
    ++pos;
  } else {
    for (;;) {
      skipSpace(line, pos);
      auto key = parseString(line, pos);
      if (!key) return std::nullopt;
      skipSpace(line, pos);
      if (pos >= line.size() || line[pos] != ':') return std::nullopt;
      ++pos;
      skipSpace(line, pos);
      auto value = parseString(line, pos);
      if (!value) return std::nullopt;
      members.emplace_back(std::move(*key), std::move(*value));
      skipSpace(line, pos);
      if (pos < line.size() && line[pos] == ',') {
        ++pos;
        continue;
      }
      if (pos < line.size() && line[pos] == '}') {
        ++pos;
        break;
      }
      return std::nullopt;
    }
  }
  skipSpace(line, pos);
  if (pos != line.size()) return std::nullopt;
  return members;
}

void appendString(std::string& out, std::string_view s) {
  out += '"';
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
      ++i;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else if (const std::size_t len = core::decodeUtf8(s, i).length) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  out += '"';
}

}  // namespace probe
