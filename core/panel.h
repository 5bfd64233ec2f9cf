// A panel as data: its fields (name, role, caption, unit, texts, place), its
// commands (the steps of each), and the few layout facts that the row and
// column rules do not give. The toolkit layer builds widgets from these
// tables; the tests and the probe run the same commands on a MemoryFieldStore.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/command.h"
#include "core/fieldstore.h"

namespace core {

enum class Role : std::uint8_t {
  Input,           // white, typed by the user, never written by a step
  Result,          // aqua, read-only, written by steps
  EditableResult,  // aqua, written by steps, but the user may type into it
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Where a field stands. Designer panels give a group, a column and a row and
// leave the coordinates to the column rules; a coordinate other than -1
// overrides the rule (in group coordinates).
struct Place {
  int group = 0;  // index into PanelModel::groups
  int column = 0;
  int row = 0;
  int editX = -1, editY = -1, editW = -1;
  int captionX = -1, captionY = -1;
  int unitX = -1, unitY = -1;
  // The raised "2" of a squared unit, in group coordinates; -1: none;
  // kAfterUnit: just after the end of the unit's text.
  int squareX = -1, squareY = -1;
};

constexpr int kAfterUnit = -2;

struct Field {
  std::string_view name;
  Role role = Role::Input;
  std::string_view caption;
  std::string_view unit;  // empty: no unit label
  std::string_view meaning;
  std::string_view initial;
  std::optional<std::string_view> reset;  // nullopt: the reset command leaves it alone
  Place place;
  std::string_view hint = {};  // grey text an empty, unfocused edit shows
};

// A field of a designer panel, placed by group, column and row.
Field makeField(Role role, int group, int column, int row, std::string_view name, std::string_view caption,
                std::string_view unit, std::string_view initial, std::optional<std::string_view> reset,
                std::string_view meaning);

// One column of a group: where captions, edits and units stand.
struct Column {
  int captionX = 0, editX = 0, editW = 0, unitX = 0;
};

struct Group {
  std::string_view name;  // Panel1, Panel2, ...
  Rect bounds;            // in panel coordinates
  std::vector<Column> columns;
};

enum class LabelStyle : std::uint8_t { Header, Text };

struct Label {
  std::string_view text;
  LabelStyle style = LabelStyle::Text;
  int group = -1;  // -1: on the panel itself
  int x = 0, y = 0;
};

enum class ButtonStyle : std::uint8_t { Main, Group };

struct Command {
  std::string_view probeName;  // "design", "verify", "count5", ...
  std::string_view button;     // the push button that runs it
  Steps steps;
};

struct Button {
  std::string_view name;
  std::string_view caption;
  ButtonStyle style = ButtonStyle::Main;
  int group = -1;  // -1: on the panel itself
  Rect bounds;     // in the coordinates of its parent
};

struct PanelModel {
  std::string_view probeName;  // psr, ssr, aux
  std::string_view objectName;
  Rect content;  // the extent the panel's controls span
  std::vector<Group> groups;
  std::vector<Label> labels;
  std::vector<Button> buttons;
  std::vector<Field> fields;
  // The reset command: these fields, in this order, get their reset texts.
  // Empty where the panel has none.
  std::string_view resetButton;
  std::vector<std::string_view> resetOrder;
  std::vector<Command> commands;
  // Keyboard order: names of fields and buttons.
  std::vector<std::string_view> tabOrder;
  // Row rule: an edit at y = rowTop + rowPitch·row, labels captionDrop lower.
  int rowTop = 4, rowPitch = 24, captionDrop = 4, editHeight = 21, labelHeight = 13;

  const Field* field(std::string_view name) const;
  const Command* command(std::string_view probeName) const;
  const Command* commandOfButton(std::string_view button) const;
};

// A store holding every field's initial text, numbers written with the
// separator in force.
MemoryFieldStore freshStore(const PanelModel& panel, char32_t separator);

// The reset command: writes the reset texts in reset order; parses nothing,
// cannot fail.
void runReset(const PanelModel& panel, FieldStore& store, char32_t separator);

}  // namespace core
