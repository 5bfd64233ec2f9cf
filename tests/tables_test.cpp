// Facts every panel table must keep: its groups and buttons lie inside the
// extent the panel spans, and the designers' extent is their groups'.
#include <gtest/gtest.h>

#include <algorithm>

#include "auxcalc/auxmodel.h"
#include "psr/psrmodel.h"
#include "ssr/ssrmodel.h"

namespace {

bool inside(const core::Rect& r, const core::Rect& outer) {
  return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
}

TEST(PanelTables, ControlsLieInsideTheirPanel) {
  for (const core::PanelModel* p : {&psr::model(), &ssr::model(), &auxcalc::model()}) {
    SCOPED_TRACE(std::string(p->objectName));
    int left = p->content.w, right = 0, bottom = 0;
    for (const auto& g : p->groups) {
      EXPECT_TRUE(inside(g.bounds, p->content)) << g.name;
      left = std::min(left, g.bounds.x);
      right = std::max(right, g.bounds.x + g.bounds.w);
      bottom = std::max(bottom, g.bounds.y + g.bounds.h);
    }
    for (const auto& b : p->buttons) {
      const core::Rect parent = b.group < 0 ? core::Rect{0, 0, p->content.w, p->content.h}
                                            : core::Rect{0, 0, p->groups[std::size_t(b.group)].bounds.w,
                                                         p->groups[std::size_t(b.group)].bounds.h};
      EXPECT_TRUE(inside(b.bounds, parent)) << b.name;
    }
    if (p != &auxcalc::model()) {  // a designer spans exactly its groups
      EXPECT_EQ(left, 0);
      EXPECT_EQ(right, p->content.w);
      EXPECT_EQ(bottom, p->content.h);
    }
  }
}

}  // namespace
