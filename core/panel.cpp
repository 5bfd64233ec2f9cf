#include "core/panel.h"

#include "core/separator.h"

namespace core {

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
