#include "core/fieldstore.h"

#include <stdexcept>

namespace core {

void MemoryFieldStore::add(std::string_view name, std::string_view text) {
  if (find(name)) throw std::logic_error("duplicate field " + std::string(name));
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
  if (!f) throw std::logic_error("no field " + std::string(name));
  return f->second;
}

void MemoryFieldStore::setText(std::string_view name, std::string_view text) {
  auto* f = find(name);
  if (!f) throw std::logic_error("no field " + std::string(name));
  f->second = text;
}

}  // namespace core
