// SPDX-License-Identifier: GPL-3.0-or-later
// The field store: a panel's named texts, which are the whole state of the
// panel. Commands reach fields only through this interface, so the same steps
// run on an in-memory store (tests, the probe) and on the edits of a window.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

class FieldStore {
 public:
  virtual ~FieldStore() = default;
  // Names are compared with case. Asking for a name the store lacks is a
  // programming error (a core::ProgrammingError); contains() is for outside input.
  virtual bool contains(std::string_view name) const = 0;
  virtual std::string text(std::string_view name) const = 0;
  virtual void setText(std::string_view name, std::string_view text) = 0;
};

// Fields kept in memory, in the order they were added.
class MemoryFieldStore final : public FieldStore {
 public:
  void add(std::string_view name, std::string_view text);
  bool contains(std::string_view name) const override;
  std::string text(std::string_view name) const override;
  void setText(std::string_view name, std::string_view text) override;
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

 private:
  std::pair<std::string, std::string>* find(std::string_view name);
  const std::pair<std::string, std::string>* find(std::string_view name) const;
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace core
