// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/layout.h"

#include <algorithm>

namespace core {

namespace {

int widthOf(const PanelModel& panel, std::optional<int> group) {
  return group ? panel.groups[static_cast<std::size_t>(*group)].bounds.w : panel.content.w;
}

}  // namespace

PanelLayout layOut(const PanelModel& panel, const TextMetrics& metrics) {
  PanelLayout out;
  const int fieldLabelH = std::max(panel.labelHeight, metrics.fieldLine);
  const int headerLabelH = std::max(panel.labelHeight, metrics.headerLine);

  for (const auto& g : panel.groups) out.groups.push_back(g.bounds);

  for (const auto& l : panel.labels) {
    if (l.style == LabelStyle::Header)
      out.labels.push_back({l.x, l.y, kHeaderWidth, headerLabelH});
    else
      out.labels.push_back({l.x, l.y, std::min(kTextWidth, widthOf(panel, l.group) - l.x), fieldLabelH});
  }

  for (const auto& f : panel.fields) {
    const Place& p = f.place;
    // The column rule of its group, where the group has one; a panel that
    // places its fields one by one gives every coordinate.
    Column col;
    const auto& columns = panel.groups[static_cast<std::size_t>(p.group)].columns;
    if (static_cast<std::size_t>(p.column) < columns.size()) col = columns[static_cast<std::size_t>(p.column)];
    const int rowY = panel.rowTop + panel.rowPitch * p.row;
    const int labelY = rowY + panel.captionDrop;
    const int groupW = panel.groups[static_cast<std::size_t>(p.group)].bounds.w;

    FieldRects r;
    r.edit = {p.editX.value_or(col.editX), p.editY.value_or(rowY), p.editW.value_or(col.editW), panel.editHeight};
    // A caption left of its edit runs up to it.
    const int captionX = p.captionX.value_or(col.captionX);
    const int captionW = r.edit.x > captionX ? r.edit.x - captionX : kTextWidth;
    r.caption = {captionX, p.captionY.value_or(labelY), captionW, fieldLabelH};
    if (!f.unit.empty()) {
      const int unitX = p.unitX.value_or(col.unitX);
      r.unit = Rect{unitX, p.unitY.value_or(labelY), std::min(kUnitWidth, groupW - unitX), fieldLabelH};
      if (f.squared) {
        const int dx = f.squared->dx ? *f.squared->dx : metrics.unitWidth(f.unit);
        r.square = Rect{r.unit->x + dx, r.unit->y - f.squared->rise, kSquareWidth, fieldLabelH};
      }
    }
    out.fields.push_back(r);
  }

  for (const auto& b : panel.buttons) out.buttons.push_back(b.bounds);
  return out;
}

}  // namespace core
