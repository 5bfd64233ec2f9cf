// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fieldstore.h"

#include "core/error.h"

namespace core {

void MemoryFieldStore::add(std::string_view name, std::string_view text) {
  if (find(name)) programmingError("duplicate field", name);
  fields_.emplace_back(std::string(name), std::string(text));
}

std::pair<std::string, std::string>* MemoryFieldStore::find(std::string_view name) {
  for (auto& f : fields_)
    if (f.first == name) return &f;
  return nullptr;
}

const std::pair<std::string, std::string>* MemoryFieldStore::find(std::string_view name) const {
  for (const auto& f : fields_)
    if (f.first == name) return &f;
  return nullptr;
}

bool MemoryFieldStore::contains(std::string_view name) const { return find(name) != nullptr; }

std::string MemoryFieldStore::text(std::string_view name) const {
  const auto* f = find(name);
  if (!f) programmingError("no field", name);
  return f->second;
}

void MemoryFieldStore::setText(std::string_view name, std::string_view text) {
  auto* f = find(name);
  if (!f) programmingError("no field", name);
  f->second = text;
}

}  // namespace core
