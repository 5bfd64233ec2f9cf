// SPDX-License-Identifier: GPL-3.0-or-later
// Copper, skin depth, the wire a winding gets and its resistance, against
// published figures: the 66/√f rule for copper, the IEC 60028 resistance of
// 0.40 mm wire, PI AN-18's two strands of 26 AWG triple-insulated wire at
// 225 circular mils per ampere, and MAGNETICS.md §4 and §7.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "winding/wire.h"

namespace {

using winding::Wire;
using winding::WireKind;
using winding::WireRequest;

constexpr double kMm = 1e-3;

Wire round(const char* name, double dMm, double doMm) {
  return {name, dMm * kMm, doMm * kMm, WireKind::round, 1, dMm * kMm};
}
Wire tiw(const char* name, double dMm, double doMm) {
  return {name, dMm * kMm, doMm * kMm, WireKind::tripleInsulated, 1, dMm * kMm};
}
Wire litz(const char* name, int strands, double dsMm, double doMm) {
  return {name, 0, doMm * kMm, WireKind::litz, strands, dsMm * kMm};
}

// IEC 60317 grade 2, largest outer diameters (MAGNETICS.md §7 table), and
// the triple-insulated AWG sizes of the same table.
std::vector<Wire> wireList() {
  return {round("0.20 G2", 0.20, 0.239),       round("0.30 G2", 0.30, 0.352),   round("0.40 G2", 0.40, 0.459),
          round("0.50 G2", 0.50, 0.566),       round("0.63 G2", 0.63, 0.704),   round("0.80 G2", 0.80, 0.884),
          round("1.00 G2", 1.00, 1.094),       tiw("TIW 26 AWG", 0.404, 0.556), tiw("TIW 24 AWG", 0.511, 0.663),
          tiw("TIW 22 AWG", 0.643, 0.795),     tiw("TIW 20 AWG", 0.813, 0.965), litz("litz 20x0.1", 20, 0.1, 0.55),
          litz("litz 100x0.1", 100, 0.1, 1.25)};
}

double rho(double temperatureC, const winding::ConductorMaterial& m = winding::kAnnealedCopper) {
  return winding::resistivityOhmM(m, temperatureC).value();
}

TEST(Copper, ResistivityAtTemperature) {
  // MAGNETICS.md §4: at 100 °C 2.266e-8 (IEC 60028) and 2.221e-8 Ω·m (MAS).
  EXPECT_NEAR(rho(100), 2.266e-8, 0.0005e-8);
  // 1.678e-8 × 1.32328 = 2.2205e-8, which the table rounds up.
  EXPECT_NEAR(rho(100, winding::kMasCopper), 2.221e-8, 0.001e-8);
  EXPECT_DOUBLE_EQ(rho(20), 1e-6 / 58);
}

TEST(Copper, SkinDepth) {
  // Copper at 20 °C: δ ≈ 66/√f mm (the engineers' rule), 0.209 mm at 100 kHz.
  for (double f : {25e3, 100e3, 1e6})
    EXPECT_NEAR(winding::skinDepthM(rho(20), f).value() / kMm, 66 / std::sqrt(f), 0.005 * 66 / std::sqrt(f)) << f;
  // MAGNETICS.md §4: 100 kHz, 100 °C: 0.240 mm (IEC) and 0.237 mm (MAS).
  EXPECT_NEAR(winding::skinDepthM(rho(100), 100e3).value() / kMm, 0.240, 0.0005);
  EXPECT_NEAR(winding::skinDepthM(rho(100, winding::kMasCopper), 100e3).value() / kMm, 0.237, 0.0005);
}

TEST(Copper, RefusesBadInputs) {
  EXPECT_EQ(winding::skinDepthM(rho(20), 0).error().field, "switchingFrequencyHz");
  EXPECT_EQ(winding::skinDepthM(-1, 1e5).error().field, "resistivityOhmM");
  EXPECT_EQ(winding::resistivityOhmM(winding::kAnnealedCopper, std::nan("")).error().field, "temperatureC");
  // Below −234 °C the linear law would give a negative resistivity.
  EXPECT_EQ(winding::resistivityOhmM(winding::kAnnealedCopper, -300).error().field, "temperatureC");
}

TEST(WireResistance, Iec60028ResistanceOfTheNominalSection) {
  // The nominal resistance at 20 °C of a 0.400 mm conductor (IEC 60317's
  // nominal diameters) of annealed copper, 1/58 Ω·mm²/m, the IEC 60028
  // figure MAGNETICS.md §4 quotes (and says it did not verify):
  // 1/(58 × π × 0.2²) = 1/(58 × 0.125664) = 0.13720 Ω/m, worked by hand.
  // IEC 60317-0-1's own resistance table was not found to read, so this is
  // not a figure taken from it.
  auto r = winding::dcResistanceOhm(round("0.40", 0.40, 0.459), 1, 1, 1.0, rho(20));
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(r.value(), 0.1372, 0.00005);
}

TEST(WireResistance, PrimaryOfTheWorkedExample) {
  // MAGNETICS.md §4: 36 turns of 0.40 mm, MLT 40.6 mm, 100 °C: 0.264 Ω.
  auto r = winding::dcResistanceOhm(round("0.40", 0.40, 0.459), 1, 36, 40.6 * kMm, rho(100));
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(r.value(), 0.264, 0.0005);
  // Parallel wires divide it; litz counts all its strands' copper.
  EXPECT_NEAR(winding::dcResistanceOhm(round("0.40", 0.40, 0.459), 4, 36, 40.6 * kMm, rho(100)).value(), 0.264 / 4,
              0.0005 / 4);
  // 100 × 0.1 mm has 0.785 mm², 6.25 times the 0.40 mm wire's 0.1257 mm².
  EXPECT_NEAR(winding::dcResistanceOhm(litz("l", 100, 0.1, 1.25), 1, 36, 40.6 * kMm, rho(100)).value(), 0.264 / 6.25,
              0.0005 / 6.25);
}

TEST(WireChoice, TwoStrandsOf26AwgTripleInsulated) {
  // PI AN-18 p.29: the 15 W example's secondary, 2.25 A RMS, is two strands
  // of 26 AWG triple-insulated wire, "224.7 circular mils/ampere"; 26 AWG is
  // the largest wire at 100 kHz (p.11). Asked for the 200 CM/A limit:
  WireRequest q;
  q.rmsCurrentA = 2.25;
  q.currentDensityAPerM2 = 1 / (200 * 5.067e-10);  // 200 CM/A; 1 CM = 5.067e-4 mm² (AN-22 p.8)
  q.skinDepthM = winding::skinDepthM(rho(20), 100e3).value();
  q.tripleInsulated = true;
  auto r = winding::suggestWire(q, wireList());
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_EQ(r->wire.name, "TIW 26 AWG");
  EXPECT_EQ(r->parallel, 2);
  const double cmPerAmpere = 1 / (r->currentDensityAPerM2 * 5.067e-10);
  EXPECT_NEAR(cmPerAmpere, 224.7, 0.5);  // 0.404 mm gives 253.0 CM, AN-18's table 252.8
}

TEST(WireChoice, WorkedExampleCurrentDensities) {
  // MAGNETICS.md §7: the primary's 0.434 A in 0.40 mm is 3.5 A/mm²; the
  // lossless secondary 3.49 A in 4 × 0.5 mm is 4.4 A/mm².
  WireRequest q;
  q.rmsCurrentA = 0.434;
  q.currentDensityAPerM2 = 4e6;  // 0.1085 mm²: 0.30 mm (0.0707) is too little, 0.40 mm the least above
  q.skinDepthM = 0.2396e-3;
  auto r = winding::suggestWire(q, wireList());
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->wire.name, "0.40 G2");
  EXPECT_EQ(r->parallel, 1);
  EXPECT_NEAR(r->currentDensityAPerM2 * 1e-6, 3.5, 0.05);
}

struct Pick {
  const char* name;
  double rmsA;
  double densityAPerMm2;
  int maxParallel;
  bool allowLitz;
  bool tripleInsulated;
  const char* wire;  // nullptr: none fits
  int parallel;
};

class WirePick : public testing::TestWithParam<Pick> {};

TEST_P(WirePick, FromTheList) {
  // All at 100 kHz, 100 °C: δ = 0.2396 mm, strands up to 0.479 mm. By hand.
  const Pick& c = GetParam();
  WireRequest q;
  q.rmsCurrentA = c.rmsA;
  q.currentDensityAPerM2 = c.densityAPerMm2 * 1e6;
  q.skinDepthM = 0.2396e-3;
  q.maxParallel = c.maxParallel;
  q.allowLitz = c.allowLitz;
  q.tripleInsulated = c.tripleInsulated;
  auto r = winding::suggestWire(q, wireList());
  if (!c.wire) {
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().field, "wires");
    EXPECT_NE(r.error().message.find("0.479"), std::string::npos) << r.error().message;
    return;
  }
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_EQ(r->wire.name, c.wire);
  EXPECT_EQ(r->parallel, c.parallel);
  EXPECT_LE(r->currentDensityAPerM2, c.densityAPerMm2 * 1e6 * (1 + 1e-12));
}

INSTANTIATE_TEST_SUITE_P(Cases, WirePick,
                         testing::Values(
                             // 31 mA at 5 A/mm²: 0.0062 mm², the thinnest wire is plenty.
                             Pick{"auxiliary", 0.031, 5, 8, true, false, "0.20 G2", 1},
                             // 3.49 A at 5 A/mm²: 0.698 mm²; 0.50 mm and up are thicker than 2δ;
                             // 0.40 mm needs 6, 0.30 mm 10 (more than 8).
                             Pick{"secondaryParallel", 3.49, 5, 8, true, false, "0.40 G2", 6},
                             // Up to 4 in parallel: no round wire; 100 × 0.1 mm litz (0.785 mm²).
                             Pick{"secondaryLitz", 3.49, 5, 4, true, false, "litz 100x0.1", 1},
                             // Neither, without litz.
                             Pick{"nothing", 3.49, 5, 4, false, false, nullptr, 0},
                             // Triple-insulated: only 26 AWG (0.404 mm) is thin enough; 0.698/0.1282 → 6.
                             Pick{"secondaryTiw", 3.49, 5, 8, true, true, "TIW 26 AWG", 6},
                             // Exactly the area of one 0.40 mm wire: one, not two.
                             Pick{"exactArea", 0.12566370614359174 * 5, 5, 8, true, false, "0.40 G2", 1}),
                         [](const testing::TestParamInfo<Pick>& info) { return info.param.name; });

// A half gauge or an intermediate diameter only when no stock size fits,
// however wound: at 100 kHz strands up to 0.479 mm.
TEST(WireChoice, StockSizesFirst) {
  auto made = [](Wire w) {
    w.stockSize = false;
    return w;
  };
  struct Case {
    const char* name;
    double rmsA;
    std::vector<Wire> list;
    const char* wire;
    int parallel;
  } cases[] = {
      // 10 mA at 5 A/mm²: 41.5 AWG (0.066 mm) would do with the least copper; 41 AWG (0.071 mm) is sold.
      {"thinner half gauge", 0.01, {made(round("41.5 AWG", 0.066, 0.074)), round("41 AWG", 0.071, 0.079)}, "41 AWG", 1},
      // 0.7 A: one 0.425 mm (R 40) would carry it; two of 0.315 mm (R 20) are bought off the shelf.
      {"parallel stock", 0.7, {made(round("0.425", 0.425, 0.47)), round("0.315", 0.315, 0.352)}, "0.315", 2},
      // Only the half gauge is within the strand limit: it is taken.
      {"nothing else fits", 0.7, {made(round("25.5 AWG", 0.428, 0.47)), round("24 AWG", 0.511, 0.56)}, "25.5 AWG", 1},
  };
  for (const Case& c : cases) {
    WireRequest q;
    q.rmsCurrentA = c.rmsA;
    q.skinDepthM = 0.2396e-3;
    q.maxParallel = 2;
    auto r = winding::suggestWire(q, c.list);
    ASSERT_TRUE(r.ok()) << c.name << ": " << r.error().message;
    EXPECT_EQ(r->wire.name, c.wire) << c.name;
    EXPECT_EQ(r->parallel, c.parallel) << c.name;
  }
}

TEST(WireChoice, SkipsDamagedEntriesAndRefusesBadRequests) {
  std::vector<Wire> list{round("broken", -0.4, 0.459), round("no insulation", 0.4, 0.3), round("0.40 G2", 0.40, 0.459)};
  WireRequest q;
  q.rmsCurrentA = 0.4;
  q.skinDepthM = 0.24e-3;
  auto r = winding::suggestWire(q, list);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->wire.name, "0.40 G2");

  EXPECT_EQ(winding::suggestWire(q, {}).error().field, "wires");
  q.rmsCurrentA = std::nan("");
  EXPECT_EQ(winding::suggestWire(q, list).error().field, "rmsCurrentA");
  q.rmsCurrentA = 0.4;
  q.currentDensityAPerM2 = 0;
  EXPECT_EQ(winding::suggestWire(q, list).error().field, "currentDensityAPerM2");
  q.currentDensityAPerM2 = 5e6;
  q.maxParallel = 0;
  EXPECT_EQ(winding::suggestWire(q, list).error().field, "maxParallel");
}

// A density so small (or a current so large) that the copper needed leaves
// the doubles: refused on the density, in words, never "(inf mm²)".
TEST(WireChoice, CopperBeyondTheNumbersIsSaidInWords) {
  const std::vector<Wire> list{round("0.40 G2", 0.40, 0.459)};
  const struct { double currentA, densityAPerM2; } cases[] = {{0.93, 1e-304}, {0.93, 5e-324}, {1e300, 1e-10}};
  for (const auto& c : cases) {
    WireRequest q;
    q.rmsCurrentA = c.currentA;
    q.currentDensityAPerM2 = c.densityAPerM2;
    q.skinDepthM = 0.24e-3;
    auto r = winding::suggestWire(q, list);
    ASSERT_FALSE(r.ok()) << c.currentA << " A at " << c.densityAPerM2;
    EXPECT_EQ(r.error().field, "currentDensityAPerM2") << r.error().message;
    for (const char* word : {"inf", "nan"})
      EXPECT_EQ(r.error().message.find(word), std::string::npos) << r.error().message;
  }
}

TEST(WireCheck, RefusesImpossibleWires) {
  EXPECT_TRUE(winding::checkWire(round("zero", 0, 0.1), "w"));
  EXPECT_TRUE(winding::checkWire(round("thin coat", 0.4, 0.39), "w"));
  EXPECT_TRUE(winding::checkWire(litz("no strands", 0, 0.1, 1), "w"));
  EXPECT_TRUE(winding::checkWire(litz("overfull", 100, 0.1, 0.5), "w"));  // 0.785 mm² in a 0.196 mm² circle
  EXPECT_FALSE(winding::checkWire(litz("ok", 100, 0.1, 1.25), "w"));
  EXPECT_EQ(winding::dcResistanceOhm(round("0.40", 0.40, 0.459), 1, 36, 0, rho(20)).error().field, "meanTurnLengthM");
  EXPECT_EQ(winding::dcResistanceOhm(round("0.40", 0.40, 0.459), 0, 36, 0.04, rho(20)).error().field, "parallel");
}

}  // namespace
