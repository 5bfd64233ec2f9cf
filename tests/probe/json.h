// SPDX-License-Identifier: GPL-3.0-or-later
// The little JSON the probe speaks: one string or one flat object of strings
// a line in, one flat object out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace probe {

// Parses a JSON string literal; \u escapes become UTF-8 (a lone surrogate
// becomes its three raw bytes, which no number text accepts).
std::optional<std::string> parseString(std::string_view text, std::size_t& pos);
std::optional<std::string> parseStringLine(std::string_view line);
// Parses {"name": "text", ...}; nullopt on anything else.
std::optional<std::vector<std::pair<std::string, std::string>>> parseObjectLine(std::string_view line);

// Writes a JSON string literal. Bytes that are not valid UTF-8 are written
// as U+FFFD, as a text widget would show them.
void appendString(std::string& out, std::string_view text);

}  // namespace probe
