// SPDX-License-Identifier: GPL-3.0-or-later
// Where every control of a panel stands, computed from its tables and the
// row and column rules, without a toolkit: the panel builder places its
// widgets here and the table test checks the same rectangles.
//
// Only the toolkit knows its fonts, so it passes what they measure: the
// height of a line of each label font (a label is never lower than the
// panel's label height) and the width of a unit's text, which places the
// raised "2" that follows the text (A/mm²).
//
// A label gets the room up to the next control rather than the size of its
// text: measuring every text would lay out all three panels at start-up.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/panel.h"

namespace core {

struct TextMetrics {
  int fieldLine = 0;                                    // a line of the field font (captions, units, short labels)
  int headerLine = 0;                                   // a line of the header font
  std::function<int(std::string_view unit)> unitWidth;  // the advance of a unit's text
};

// Room given to labels whose width the rules do not fix.
constexpr int kHeaderWidth = 300;  // a header label
constexpr int kTextWidth = 40;     // a short label beside a button, or a caption right of its edit
constexpr int kUnitWidth = 36;     // "A/mm" and "KHz" with room to spare
constexpr int kSquareWidth = 8;    // the raised "2"

// A field's controls, in the coordinates of its group.
struct FieldRects {
  Rect caption;
  Rect edit;
  std::optional<Rect> unit;
  std::optional<Rect> square;  // the raised "2"
};

// Every control, indexed as in the panel's tables; labels and buttons in the
// coordinates of their parent (the panel or their group), groups in panel
// coordinates.
struct PanelLayout {
  std::vector<Rect> groups;
  std::vector<Rect> labels;
  std::vector<FieldRects> fields;
  std::vector<Rect> buttons;
};

PanelLayout layOut(const PanelModel& panel, const TextMetrics& metrics);

}  // namespace core
