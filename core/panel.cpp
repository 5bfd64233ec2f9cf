#include "core/panel.h"

#include "core/separator.h"

namespace core {

Field makeField(Role role, int group, int column, int row, std::string_view name, std::string_view caption,
                std::string_view unit, std::string_view initial, std::optional<std::string_view> reset,
                std::string_view meaning) {
  Field f;
  f.name = name;
  f.role = role;
  f.caption = caption;
  f.unit = unit;
  f.meaning = meaning;
  f.initial = initial;
  f.reset = reset;
  f.place.group = group;
  f.place.column = column;
  f.place.row = row;
  return f;
}

const Field* PanelModel::field(std::string_view name) const {
  for (const auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

const Command* PanelModel::command(std::string_view name) const {
  for (const auto& c : commands)
    if (c.probeName == name) return &c;
  return nullptr;
}

const Command* PanelModel::commandOfButton(std::string_view name) const {
  for (const auto& c : commands)
    if (c.button == name) return &c;
  return nullptr;
}

MemoryFieldStore freshStore(const PanelModel& panel, char32_t separator) {
  MemoryFieldStore store;
  for (const auto& f : panel.fields) store.add(f.name, localizedDefault(f.initial, separator));
  return store;
}

void runReset(const PanelModel& panel, FieldStore& store, char32_t separator) {
  for (auto name : panel.resetOrder) {
    const Field* f = panel.field(name);
    if (f && f->reset) store.setText(name, localizedDefault(*f->reset, separator));
  }
}

}  // namespace core
