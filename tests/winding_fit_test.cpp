// SPDX-License-Identifier: GPL-3.0-or-later
// The fit of the windings in the bobbin, against MAGNETICS.md §7's ETD 29
// example (by hand, from PI AN-17/AN-18's construction rules), hand-computed
// limits, and the bad inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "winding/fit.h"

namespace {

using winding::Bobbin;
using winding::Construction;
using winding::FitProblem;
using winding::SafetyInsulation;
using winding::Side;
using winding::WindingSpec;
using winding::Wire;
using winding::WireKind;

constexpr double kMm = 1e-3;

Wire round(const char* name, double dMm, double doMm) {
  return {name, dMm * kMm, doMm * kMm, WireKind::round, 1, dMm * kMm};
}

// Bobbin ETD 29 "basic": bw 19.0 mm, hw 4.8 mm, tube 12.0 mm (MAGNETICS.md §7).
Bobbin etd29() {
  Bobbin b;
  b.windingWidthM = 19.0 * kMm;
  b.windingHeightM = 4.8 * kMm;
  b.tube = winding::TubeShape::round;
  b.tubeWidthM = 12.0 * kMm;
  return b;
}

Construction marginWound() {
  Construction c;
  c.safety = SafetyInsulation::marginTape;
  c.marginM = 3 * kMm;
  c.tapeThicknessM = 0.05 * kMm;
  c.coreWindowAreaM2 = 22.0 * 6.6 * kMm * kMm;  // 145.2 mm², the pair's window
  return c;
}

// The example's order: primary, secondary (4 turns × 4 strands of 0.5 mm),
// auxiliary (5 turns of 0.2 mm).
std::vector<WindingSpec> example() {
  return {{"primary", Side::primary, 36, round("0.40 G2", 0.40, 0.459), 1},
          {"secondary", Side::secondary, 4, round("0.50 G2", 0.50, 0.566), 4},
          {"auxiliary", Side::primary, 5, round("0.20 G2", 0.20, 0.239), 1}};
}

bool has(const winding::FitResult& r, FitProblem p, int winding) {
  for (const auto& w : r.warnings)
    if (w.problem == p && w.winding == winding) return true;
  return false;
}

TEST(WindingFit, WorkedExampleMarginWound) {
  Construction c = marginWound();
  c.tapeLayersBetween = {3, 1};  // as the example: three layers under the secondary, one over it
  auto r = winding::fitWindings(etd29(), c, example());
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_NEAR(r->usableWidthM / kMm, 13.0, 1e-12);
  EXPECT_EQ(r->windings[0].turnsPerLayer, 28);  // floor(13.0/0.459)
  EXPECT_EQ(r->windings[0].layerCapacity, 28);
  // A part-filled layer holds more than it has: the secondary's 4 turns of
  // 4 × 0.566 mm take 9.06 mm of the 13.0, and floor(13.0/2.264) = 5 fit;
  // the auxiliary's 5 of 0.239 mm, floor(13.0/0.239) = 54.
  EXPECT_EQ(r->windings[1].turnsPerLayer, 4);
  EXPECT_EQ(r->windings[1].layerCapacity, 5);
  EXPECT_EQ(r->windings[2].turnsPerLayer, 5);
  EXPECT_EQ(r->windings[2].layerCapacity, 54);
  EXPECT_EQ(r->windings[0].layers, 2);
  EXPECT_EQ(r->windings[0].lastLayerTurns, 8);
  EXPECT_EQ(r->windings[1].layers, 1);  // 16 × 0.566 = 9.1 mm in one layer
  EXPECT_NEAR(r->windings[1].lastLayerFill * 13.0, 9.056, 0.001);
  EXPECT_EQ(r->windings[2].layers, 1);
  EXPECT_NEAR(r->buildM / kMm, 2.12, 0.005);
  EXPECT_TRUE(r->fits);
  EXPECT_NEAR(r->copperFill, 0.054, 0.0005);
  EXPECT_NEAR(r->totalFill, 0.14, 0.005);
  // What the example leaves out: the auxiliary, on the primary side, lies on
  // the secondary with one layer of tape; and its 5 turns cover 9 % of the width.
  EXPECT_TRUE(has(r.value(), FitProblem::safetyTapeTooThin, 1));
  EXPECT_FALSE(has(r.value(), FitProblem::safetyTapeTooThin, 0));
  EXPECT_TRUE(has(r.value(), FitProblem::layerNotFull, 2));
  EXPECT_FALSE(has(r.value(), FitProblem::buildExceedsWindow, -1));
}

TEST(WindingFit, SafetyTapeByRule) {
  // Without an override every change of side gets the three safety layers:
  // build 0.918 + 0.05 + 0.15 + 0.566 + 0.15 + 0.239 + 0.15 = 2.223 mm (by hand).
  auto r = winding::fitWindings(etd29(), marginWound(), example());
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(r->buildM / kMm, 2.223, 1e-9);
  EXPECT_FALSE(has(r.value(), FitProblem::safetyTapeTooThin, 1));
}

TEST(WindingFit, TripleInsulatedSecondaryNeedsNoMargins) {
  // MAGNETICS.md §7: without margins N_L = floor(19.0/0.459) = 41, one layer.
  Construction c = marginWound();
  c.safety = SafetyInsulation::tripleInsulatedSecondary;
  std::vector<WindingSpec> w = example();
  w[1].wire = {"TIW 22 AWG", 0.643 * kMm, 0.795 * kMm, WireKind::tripleInsulated, 1, 0.643 * kMm};
  w[1].parallel = 2;
  auto r = winding::fitWindings(etd29(), c, w);
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_NEAR(r->usableWidthM / kMm, 19.0, 1e-12);
  EXPECT_EQ(r->windings[0].turnsPerLayer, 36);  // all 36 of the 41 that fit
  EXPECT_EQ(r->windings[0].layerCapacity, 41);  // floor(19.0/0.459)
  EXPECT_EQ(r->windings[0].layers, 1);
  // One layer of tape between the windings, three over the top (by hand):
  // 0.459 + 0.05 + 0.795 + 0.05 + 0.239 + 0.15 = 1.743 mm.
  EXPECT_NEAR(r->buildM / kMm, 1.743, 1e-9);
  EXPECT_FALSE(has(r.value(), FitProblem::safetyTapeTooThin, 0));  // one layer is the rule with triple insulation
  EXPECT_FALSE(has(r.value(), FitProblem::safetyTapeTooThin, 1));

  w[1].wire = round("0.50 G2", 0.50, 0.566);
  auto refused = winding::fitWindings(etd29(), c, w);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().field, "windings[1].wire");
}

TEST(WindingFit, MeanTurnLengths) {
  // MAGNETICS.md §4: the primary's MLT is π(12.0 + 2·0.459) = 40.6 mm when
  // its two layers lie on the tube (no interlayer tape).
  Construction c = marginWound();
  c.interlayerTapeLayers = 0;
  auto r = winding::fitWindings(etd29(), c, example());
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(r->windings[0].meanTurnLengthM / kMm, 40.6, 0.05);
  EXPECT_NEAR(r->windings[0].wireLengthM, 36 * r->windings[0].meanTurnLengthM, 1e-15);
  // A rectangular 10 × 8 mm tube, one layer of 0.5 mm: 2(10 + 8) + 2π·0.25 = 37.571 mm.
  Bobbin b = etd29();
  b.tube = winding::TubeShape::rectangular;
  b.tubeWidthM = 10 * kMm;
  b.tubeDepthM = 8 * kMm;
  std::vector<WindingSpec> one{{"primary", Side::primary, 10, round("0.45", 0.45, 0.5), 1}};
  auto rect = winding::fitWindings(b, c, one);
  ASSERT_TRUE(rect.ok());
  EXPECT_NEAR(rect->windings[0].meanTurnLengthM / kMm, 37.571, 0.0005);
  // One figure for every winding, when the tube is unknown.
  b.meanTurnLengthM = 50 * kMm;
  EXPECT_DOUBLE_EQ(winding::fitWindings(b, c, one)->windings[0].meanTurnLengthM, 50 * kMm);
}

TEST(WindingFit, ExactlyFullLayer) {
  // 12.0 mm of width, 0.6 mm wire: exactly 20 turns a layer, though 12.0/0.6
  // is 19.999… in binary; 40 turns are two full layers.
  Bobbin b = etd29();
  b.windingWidthM = 12.0 * kMm;
  Construction c = marginWound();
  c.marginM = 0;
  std::vector<WindingSpec> w{{"primary", Side::primary, 40, round("0.55", 0.55, 0.6), 1}};
  auto r = winding::fitWindings(b, c, w);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->windings[0].turnsPerLayer, 20);
  EXPECT_EQ(r->windings[0].layers, 2);
  EXPECT_EQ(r->windings[0].lastLayerTurns, 20);
  EXPECT_NEAR(r->windings[0].lastLayerFill, 1.0, 1e-12);
  // One turn more starts a third layer of one turn: 0.6/12 = 5 % full.
  w[0].turns = 41;
  auto more = winding::fitWindings(b, c, w);
  ASSERT_TRUE(more.ok());
  EXPECT_EQ(more->windings[0].layers, 3);
  EXPECT_EQ(more->windings[0].lastLayerTurns, 1);
  EXPECT_TRUE(has(more.value(), FitProblem::layerNotFull, 0));
}

TEST(WindingFit, BuildExceedingTheWindowSaysByHowMuch) {
  // 200 turns of 0.459 mm take 8 layers of 28: 8 × 0.459 + 7 × 0.05 = 4.022 mm,
  // and with 3 × 0.05 mm over it 4.172 mm, above a 4.0 mm window by 0.172 mm.
  Bobbin b = etd29();
  b.windingHeightM = 4.0 * kMm;
  std::vector<WindingSpec> w{{"primary", Side::primary, 200, round("0.40 G2", 0.40, 0.459), 1}};
  auto r = winding::fitWindings(b, marginWound(), w);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->windings[0].layers, 8);
  EXPECT_NEAR(r->buildM / kMm, 4.172, 1e-9);
  EXPECT_FALSE(r->fits);
  ASSERT_TRUE(has(r.value(), FitProblem::buildExceedsWindow, -1));
  const std::string& text = r->warnings.back().message;
  EXPECT_NE(text.find("4.172 mm"), std::string::npos) << text;
  EXPECT_NE(text.find("4 mm"), std::string::npos) << text;
  EXPECT_NE(text.find("0.172 mm"), std::string::npos) << text;
  // At exactly the window height it fits.
  b.windingHeightM = r->buildM;
  EXPECT_TRUE(winding::fitWindings(b, marginWound(), w)->fits);
}

TEST(WindingFit, LayerFillThreshold) {
  // The secondary's 16 strands cover 9.056 of 13 mm = 69.7 %: enough at 0.5,
  // not at 0.75.
  Construction c = marginWound();
  auto r = winding::fitWindings(etd29(), c, example());
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(has(r.value(), FitProblem::layerNotFull, 1));
  c.minimumLayerFill = 0.75;
  EXPECT_TRUE(has(winding::fitWindings(etd29(), c, example()).value(), FitProblem::layerNotFull, 1));
}

struct BadFit {
  const char* name;
  void (*spoil)(Bobbin&, Construction&, std::vector<WindingSpec>&);
  const char* field;
};

class BadFitInput : public testing::TestWithParam<BadFit> {};

TEST_P(BadFitInput, NamesTheField) {
  Bobbin b = etd29();
  Construction c = marginWound();
  std::vector<WindingSpec> w = example();
  GetParam().spoil(b, c, w);
  auto r = winding::fitWindings(b, c, w);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().field, GetParam().field);
  EXPECT_FALSE(r.error().message.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFitInput,
    testing::Values(
        BadFit{"zeroWidth", [](Bobbin& b, Construction&, std::vector<WindingSpec>&) { b.windingWidthM = 0; },
               "windingWidthM"},
        BadFit{"negativeHeight", [](Bobbin& b, Construction&, std::vector<WindingSpec>&) { b.windingHeightM = -1; },
               "windingHeightM"},
        BadFit{"nanTube", [](Bobbin& b, Construction&, std::vector<WindingSpec>&) { b.tubeWidthM = std::nan(""); },
               "tubeWidthM"},
        BadFit{"rectangularWithoutDepth",
               [](Bobbin& b, Construction&, std::vector<WindingSpec>&) { b.tube = winding::TubeShape::rectangular; },
               "tubeDepthM"},
        BadFit{"marginsEatTheWidth", [](Bobbin&, Construction& c, std::vector<WindingSpec>&) { c.marginM = 9.5 * kMm; },
               "marginM"},
        BadFit{"negativeTape", [](Bobbin&, Construction& c, std::vector<WindingSpec>&) { c.tapeThicknessM = -1; },
               "tapeThicknessM"},
        BadFit{"wrongTapeList", [](Bobbin&, Construction& c, std::vector<WindingSpec>&) { c.tapeLayersBetween = {3}; },
               "tapeLayersBetween"},
        BadFit{"fillAboveOne", [](Bobbin&, Construction& c, std::vector<WindingSpec>&) { c.minimumLayerFill = 1.5; },
               "minimumLayerFill"},
        BadFit{"noWindings", [](Bobbin&, Construction&, std::vector<WindingSpec>& w) { w.clear(); }, "windings"},
        BadFit{"fractionalTurns", [](Bobbin&, Construction&, std::vector<WindingSpec>& w) { w[0].turns = 36.5; },
               "windings[0].turns"},
        BadFit{"zeroTurns", [](Bobbin&, Construction&, std::vector<WindingSpec>& w) { w[2].turns = 0; },
               "windings[2].turns"},
        BadFit{"zeroParallel", [](Bobbin&, Construction&, std::vector<WindingSpec>& w) { w[1].parallel = 0; },
               "windings[1].parallel"},
        // 4 strands of 3.5 mm are 14 mm, wider than the 13 mm between the margins.
        BadFit{"turnWiderThanTheWidth",
               [](Bobbin&, Construction&, std::vector<WindingSpec>& w) { w[1].wire = round("3.4", 3.4, 3.5); },
               "windings[1].wire"},
        BadFit{"damagedWire",
               [](Bobbin&, Construction&, std::vector<WindingSpec>& w) { w[0].wire.outerDiameterM = 0.1 * kMm; },
               "windings[0].wire"}),
    [](const testing::TestParamInfo<BadFit>& info) { return info.param.name; });

}  // namespace
