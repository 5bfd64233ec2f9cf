// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed-Lp operating point, one period's corners, the sweep and the RCD
// clamp: against MAGNETICS.md §3 and §10's worked examples, PI AN-17's bus
// example, and two round cases worked by hand, one per mode.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "waveform/clamp.h"
#include "waveform/explain.h"
#include "waveform/period.h"
#include "waveform/sweep.h"

namespace {

using namespace waveform;

// MAGNETICS.md §3: 24 W at η 0.85, 100 kHz, Np 36, Ns 4, 12 V + 0.5 V,
// Lp 1030 µH, ETD 29 (Ae 76 mm²).
Design etd29() { return {24 / 0.85, 1030e-6, 9, 12, 0.5, 100e3, 36, 76e-6}; }

// Worked by hand, round numbers. CCM: Pin 50 W, Lp 1 mH, n 10, Vo 9.5 V,
// VF 0.5 V (V_OR 100 V), 100 kHz, Np 50, Ae 100 mm² (0.2 T per A).
Design handCcm() { return {50, 1e-3, 10, 9.5, 0.5, 100e3, 50, 100e-6}; }
// DCM: the same with Pin 25 W and Lp 0.5 mH (0.1 T per A): Ip,pk = 1 A.
Design handDcm() { return {25, 0.5e-3, 10, 9.5, 0.5, 100e3, 50, 100e-6}; }

TEST(OperatingPoint, WorkedExampleLowLineIsContinuous) {
  auto op = operatingPoint(etd29(), 89.8);
  ASSERT_TRUE(op.ok());
  const auto& o = op.value();
  EXPECT_EQ(o.mode, Mode::Continuous);
  EXPECT_NEAR(o.reflectedV, 112.5, 1e-12);
  EXPECT_NEAR(o.dutyFraction, 0.556, 0.0005);
  EXPECT_NEAR(o.primaryPeakA, 0.808, 0.0005);
  EXPECT_NEAR(o.primaryValleyA, 0.323, 0.0005);
  EXPECT_NEAR(o.rippleA, 0.485, 0.0005);
  EXPECT_NEAR(o.fluxPeakT, 0.304, 0.0005);
  EXPECT_NEAR(o.fluxSwingT, 0.183, 0.0005);
  EXPECT_NEAR(o.secondaryPeakA, 7.27, 0.005);  // lossless n·Ip
  EXPECT_NEAR(o.secondaryValleyA, 2.91, 0.005);
  EXPECT_DOUBLE_EQ(o.deadFraction, 0);
  EXPECT_NEAR(o.onTimeS + o.demagTimeS, 10e-6, 1e-15);
}

TEST(OperatingPoint, WorkedExampleHighLineIsDiscontinuous) {
  auto op = operatingPoint(etd29(), 373);
  ASSERT_TRUE(op.ok());
  const auto& o = op.value();
  EXPECT_EQ(o.mode, Mode::Discontinuous);
  EXPECT_NEAR(o.primaryPeakA, 0.740, 0.0005);
  EXPECT_NEAR(o.dutyFraction, 0.204, 0.0005);
  EXPECT_NEAR(o.demagFraction, 0.678, 0.0005);
  EXPECT_NEAR(o.deadFraction, 0.118, 0.0005);
  EXPECT_NEAR(o.fluxPeakT, 0.279, 0.0005);
  EXPECT_DOUBLE_EQ(o.fluxSwingT, o.fluxPeakT);
  EXPECT_DOUBLE_EQ(o.primaryValleyA, 0);
}

TEST(OperatingPoint, BoundaryOfTheWorkedExampleAndTheHandCase) {
  auto b = boundaryBusV(etd29());
  ASSERT_TRUE(b.ok() && b.value());
  EXPECT_NEAR(*b.value(), 237, 0.5);
  // Just below it CCM, just above DCM.
  EXPECT_EQ(operatingPoint(etd29(), *b.value() - 1).value().mode, Mode::Continuous);
  EXPECT_EQ(operatingPoint(etd29(), *b.value() + 1).value().mode, Mode::Discontinuous);
  // By hand: x = √(2·25·1e5·0.5e-3) = 50 V, Vb = 50·100/(100 − 50) = 100 V.
  EXPECT_NEAR(*boundaryBusV(handDcm()).value(), 100, 1e-9);
  // An Lp above V_OR²/(2·Pin·fs) (= 2 mH here) is CCM at every bus.
  Design big = handCcm();
  big.primaryInductanceH = 2.5e-3;
  EXPECT_FALSE(boundaryBusV(big).value().has_value());
}

void expectCorners(const Trace& trace, const std::vector<Corner>& expected) {
  SCOPED_TRACE(trace.name);
  ASSERT_EQ(trace.corners.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(trace.corners[i].timeS, expected[i].timeS, 1e-15) << "corner " << i;
    EXPECT_NEAR(trace.corners[i].value, expected[i].value, 1e-9 * (1 + std::abs(expected[i].value))) << "corner " << i;
  }
}

// CCM by hand at 100 V: D = 100/(100 + 100) = 0.5, ton 5 µs; ΔI = 100·0.5/
// (1e-3·1e5) = 0.5 A; on-time mean 50/(100·0.5) = 1 A: Ip 1.25/0.75 A.
// Leakage 10 µH with Vsn 200 V: t_s = 10e-6·1.25/100 = 125 ns; the
// magnetising current then is 1.25 − 100·125e-9/1e-3 = 1.2375 A (secondary
// 12.375 A), and 0.75 A at T (7.5 A).
TEST(Period, ContinuousCornersByHand) {
  auto p = onePeriod(handCcm(), 100, LeakageClamp{10e-6, 200});
  ASSERT_TRUE(p.ok()) << p.problem().message;
  const Period& w = p.value();
  EXPECT_EQ(w.point.mode, Mode::Continuous);
  EXPECT_NEAR(w.resetTimeS, 125e-9, 1e-18);
  expectCorners(w.primaryCurrent, {{0, 0.75}, {5e-6, 1.25}, {5.125e-6, 0}, {10e-6, 0}});
  expectCorners(w.secondaryCurrent, {{0, 0}, {5e-6, 0}, {5.125e-6, 12.375}, {10e-6, 7.5}});
  expectCorners(w.fluxDensity, {{0, 0.15}, {5e-6, 0.25}, {10e-6, 0.15}});
  expectCorners(w.drainVoltage, {{0, 0}, {5e-6, 0}, {5e-6, 300}, {5.125e-6, 300}, {5.125e-6, 200}, {10e-6, 200}});
  expectCorners(w.diodeVoltage, {{0, 19.5}, {5e-6, 19.5}, {5e-6, 0}, {10e-6, 0}});
}

// DCM by hand at 400 V: Ip = √(2·25/(0.5e-3·1e5)) = 1 A; D = 0.5e-3·1·1e5/
// 400 = 0.125 (ton 1.25 µs); D2 = 50/100 = 0.5 (t2 5 µs, ends 6.25 µs).
// Leakage 5 µH with Vsn 150 V: t_s = 5e-6·1/50 = 100 ns; then the
// magnetising current is 1 − 100·100e-9/0.5e-3 = 0.98 A (9.8 A).
TEST(Period, DiscontinuousCornersByHand) {
  auto p = onePeriod(handDcm(), 400, LeakageClamp{5e-6, 150});
  ASSERT_TRUE(p.ok()) << p.problem().message;
  const Period& w = p.value();
  EXPECT_EQ(w.point.mode, Mode::Discontinuous);
  EXPECT_NEAR(w.point.deadFraction, 0.375, 1e-12);
  expectCorners(w.primaryCurrent, {{0, 0}, {1.25e-6, 1}, {1.35e-6, 0}, {10e-6, 0}});
  expectCorners(w.secondaryCurrent, {{0, 0}, {1.25e-6, 0}, {1.35e-6, 9.8}, {6.25e-6, 0}, {10e-6, 0}});
  expectCorners(w.fluxDensity, {{0, 0}, {1.25e-6, 0.1}, {6.25e-6, 0}, {10e-6, 0}});
  expectCorners(w.drainVoltage, {{0, 0},
                                 {1.25e-6, 0},
                                 {1.25e-6, 550},
                                 {1.35e-6, 550},
                                 {1.35e-6, 500},
                                 {6.25e-6, 500},
                                 {6.25e-6, 400},
                                 {10e-6, 400}});
  expectCorners(w.diodeVoltage, {{0, 49.5}, {1.25e-6, 49.5}, {1.25e-6, 0}, {6.25e-6, 0}, {6.25e-6, 9.5}, {10e-6, 9.5}});
}

TEST(Period, WithoutLeakageTheEdgesAreVertical) {
  auto p = onePeriod(handCcm(), 100);
  ASSERT_TRUE(p.ok());
  expectCorners(p.value().primaryCurrent, {{0, 0.75}, {5e-6, 1.25}, {5e-6, 0}, {10e-6, 0}});
  expectCorners(p.value().secondaryCurrent, {{0, 0}, {5e-6, 0}, {5e-6, 12.5}, {10e-6, 7.5}});
  expectCorners(p.value().drainVoltage, {{0, 0}, {5e-6, 0}, {5e-6, 200}, {10e-6, 200}});
}

TEST(Period, ValueAtInterpolatesAndTakesTheValueAfterAStep) {
  auto p = onePeriod(handDcm(), 400, LeakageClamp{5e-6, 150});
  const Period& w = p.value();
  EXPECT_NEAR(valueAt(w.primaryCurrent, 0.625e-6), 0.5, 1e-12);  // half the ramp
  EXPECT_NEAR(valueAt(w.drainVoltage, 1.25e-6), 550, 1e-12);     // on the step: after it
  EXPECT_NEAR(valueAt(w.drainVoltage, 3e-6), 500, 1e-12);
  EXPECT_NEAR(valueAt(w.diodeVoltage, 8e-6), 9.5, 1e-12);
  EXPECT_NEAR(valueAt(w.secondaryCurrent, 3.8e-6), 4.9, 1e-9);  // halfway down 9.8 → 0
  EXPECT_NEAR(valueAt(w.fluxDensity, -1), 0, 0);
  EXPECT_NEAR(valueAt(w.diodeVoltage, 1), 9.5, 0);
}

TEST(Period, BadInputIsAProblemOnItsField) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    Design design;
    double bus;
    std::optional<LeakageClamp> clamp;
    const char* field;
  };
  Design zeroLp = handCcm(), nanPower = handCcm(), negTurns = handCcm(), negDrop = handCcm();
  zeroLp.primaryInductanceH = 0;
  nanPower.inputPowerW = nan;
  negTurns.primaryTurns = -3;
  negDrop.diodeDropV = -0.1;
  const Case cases[] = {
      {"zero Lp", zeroLp, 100, {}, "primaryInductanceH"},
      {"NaN power", nanPower, 100, {}, "inputPowerW"},
      {"negative turns", negTurns, 100, {}, "primaryTurns"},
      {"negative diode drop", negDrop, 100, {}, "diodeDropV"},
      {"zero bus", handCcm(), 0, {}, "busV"},
      {"infinite bus", handCcm(), std::numeric_limits<double>::infinity(), {}, "busV"},
      {"leakage equal to Lp", handCcm(), 100, LeakageClamp{1e-3, 200}, "leakageH"},
      {"negative leakage", handCcm(), 100, LeakageClamp{-1e-6, 200}, "leakageH"},
      {"clamp at V_OR", handCcm(), 100, LeakageClamp{10e-6, 100}, "clampV"},
      {"clamp below V_OR", handCcm(), 100, LeakageClamp{10e-6, 50}, "clampV"},
      {"NaN clamp", handCcm(), 100, LeakageClamp{10e-6, nan}, "clampV"},
      // t_s = 0.4e-3·1/(101 − 100) = 400 µs, far past the 5 µs demagnetisation.
      {"reset slower than demagnetisation", handDcm(), 400, LeakageClamp{0.4e-3, 101}, "leakageH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = onePeriod(c.design, c.bus, c.clamp);
    ASSERT_FALSE(p.ok());
    EXPECT_EQ(p.problem().field, c.field);
    EXPECT_FALSE(p.problem().message.empty());
  }
}

TEST(Sweep, HighEndIsTheCrestAsInAn17) {
  // PI AN-17 p.8: 265 Vac gives V_MAX = √2·265 = 375 V.
  EXPECT_NEAR(highLineBusV(265), 375, 0.5);
  EXPECT_NEAR(busAtVac(85, 85, 265, 89.8), 89.8, 1e-9);
  // The sweep's top end is that one rule, to the bit, whatever the low line.
  for (double low : {89.8, 100.0, 120.0}) EXPECT_EQ(busAtVac(265, 85, 265, low), highLineBusV(265)) << low;
  EXPECT_EQ(busAtVac(264, 90, 264, 108), highLineBusV(264));
}

TEST(Sweep, WorkedExampleAcrossTheRange) {
  SweepInput in{etd29(), 85, 264, 89.8, 61, {}};
  auto s = sweep(in);
  ASSERT_TRUE(s.ok()) << s.problem().message;
  const Sweep& w = s.value();
  ASSERT_EQ(w.vacV.size(), 61u);
  EXPECT_DOUBLE_EQ(w.vacV.front(), 85);
  EXPECT_DOUBLE_EQ(w.vacV.back(), 264);
  EXPECT_NEAR(w.busV.back(), 373.35, 0.01);
  // The ends are the worked example's two points.
  EXPECT_NEAR(w.dutyFraction.front(), 0.556, 0.0005);
  EXPECT_NEAR(w.primaryPeakA.front(), 0.808, 0.0005);
  EXPECT_EQ(w.mode.front(), Mode::Continuous);
  EXPECT_NEAR(w.dutyFraction.back(), 0.204, 0.0005);
  EXPECT_NEAR(w.primaryPeakA.back(), 0.740, 0.0005);
  EXPECT_EQ(w.mode.back(), Mode::Discontinuous);
  for (size_t i = 1; i < w.busV.size(); ++i) {
    EXPECT_GT(w.busV[i], w.busV[i - 1]);
    EXPECT_LT(w.dutyFraction[i], w.dutyFraction[i - 1]);
  }
  ASSERT_TRUE(w.boundaryBusV && w.boundaryVacV);
  EXPECT_NEAR(*w.boundaryBusV, 237, 0.5);
  EXPECT_NEAR(busAtVac(*w.boundaryVacV, 85, 264, 89.8), *w.boundaryBusV, 1e-9);
  ASSERT_EQ(w.marks.size(), 3u);
  EXPECT_EQ(w.marks[0].label, "low line");
  EXPECT_EQ(w.marks[2].label, "CCM/DCM boundary");
  // Every point left of the boundary is CCM, every one right of it DCM.
  for (size_t i = 0; i < w.vacV.size(); ++i)
    EXPECT_EQ(w.mode[i], w.vacV[i] < *w.boundaryVacV ? Mode::Continuous : Mode::Discontinuous) << w.vacV[i];
}

TEST(Sweep, BusesGivenByTheCaller) {
  SweepInput in{etd29(), 0, 0, 0, 0, {{85, 89.8}, {150, 200}, {200, 280}, {264, 373}}};
  auto s = sweep(in);
  ASSERT_TRUE(s.ok());
  ASSERT_EQ(s.value().vacV.size(), 4u);
  // The boundary (236.8 V) between 200 and 280 V: 150 + 50·36.8/80.
  ASSERT_TRUE(s.value().boundaryVacV);
  EXPECT_NEAR(*s.value().boundaryVacV, 150 + 50 * (*s.value().boundaryBusV - 200) / 80, 1e-9);
}

TEST(Sweep, BadInput) {
  struct Case {
    const char* name;
    SweepInput in;
    const char* field;
  };
  const Case cases[] = {
      {"range upside down", {etd29(), 264, 85, 89.8, 61, {}}, "vacMaxV"},
      {"bus above the crest", {etd29(), 85, 264, 130, 61, {}}, "lowLineBusV"},
      {"one point", {etd29(), 85, 264, 89.8, 1, {}}, "points"},
      {"zero bus", {etd29(), 85, 264, 0, 61, {}}, "lowLineBusV"},
      {"falling Vac", {etd29(), 0, 0, 0, 0, {{100, 140}, {90, 130}}}, "busPerVac"},
      {"NaN bus", {etd29(), 0, 0, 0, 0, {{100, std::nan("")}}}, "busPerVac"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = sweep(c.in);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.problem().field, c.field);
  }
}

ClampInput section10() {
  ClampInput in;
  in.primaryInductanceH = 1030e-6;
  in.measuredLeakageH = 15.5e-6;
  in.primaryPeakA = 0.808;
  in.reflectedV = 112.5;
  in.switchingHz = 100e3;
  in.busMaxV = 373;
  in.turnsRatio = 9;
  in.outputV = 12;
  in.mosfetRatingV = 650;
  in.diodeRatingV = 100;
  in.clampV = 200;
  return in;
}

TEST(Clamp, WorkedExampleOfSection10) {
  auto r = rcdClamp(section10());
  ASSERT_TRUE(r.ok()) << r.problem().message;
  const ClampResult& c = r.value();
  EXPECT_NEAR(c.resetTimeS, 143e-9, 0.5e-9);
  EXPECT_NEAR(c.powerW, 1.15, 0.01);  // 1.1565 W from the rounded 0.808 A
  EXPECT_NEAR(c.resistorOhm, 34.7e3, 0.2e3);
  EXPECT_NEAR(c.capacitorF, 2.9e-9, 0.05e-9);
  EXPECT_NEAR(c.drainPeakV, 573, 1e-9);
  EXPECT_NEAR(c.clampCapV, 212, 1e-9);  // 0.9·650 − 373
  EXPECT_NEAR(c.clampDiodeRatingV, 573, 1e-9);
  EXPECT_NEAR(c.mosfetMarginV, 585 - 573, 1e-9);
  EXPECT_FALSE(c.leakageEstimated);
  EXPECT_TRUE(c.warnings.empty());
  // The suggestion: 2·V_OR = 225 V, capped at 212 V by the MOSFET.
  EXPECT_NEAR(c.suggestedClampV, 212, 1e-9);
  EXPECT_TRUE(c.suggestionCapped);
}

TEST(Clamp, EstimatedLeakageSaysSo) {
  ClampInput in = section10();
  in.measuredLeakageH.reset();
  auto r = rcdClamp(in);
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r.value().leakageEstimated);
  EXPECT_NEAR(r.value().leakageH, 15.45e-6, 1e-12);  // MAGNETICS.md §10: "the 1.5 % rule gives 15.5 µH"
  ASSERT_EQ(r.value().warnings.size(), 1u);
  EXPECT_NE(r.value().warnings[0].find("estimate"), std::string::npos);
}

TEST(Clamp, WarningsTripAndClearWithTheRatings) {
  struct Case {
    double mosfetV, diodeV;
    bool mosfetGone, diodeGone;
  };
  // Drain 573 V against 0.9·BV; diode 373/9 + 12 = 53.44 V against 0.9·V_RRM.
  const Case cases[] = {{650, 100, false, false}, {600, 100, true, false}, {650, 50, false, true},
                        {600, 50, true, true},    {637, 60, false, false}, {636, 59, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mosfetV << " V MOSFET, " << c.diodeV << " V diode");
    ClampInput in = section10();
    in.mosfetRatingV = c.mosfetV;
    in.diodeRatingV = c.diodeV;
    auto r = rcdClamp(in);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().mosfetMarginV < 0, c.mosfetGone);
    EXPECT_EQ(r.value().diodeMarginV < 0, c.diodeGone);
    EXPECT_EQ(r.value().warnings.size(), size_t(c.mosfetGone) + size_t(c.diodeGone));
    if (c.mosfetGone) {
      EXPECT_NEAR(r.value().mosfetMarginV, 0.9 * c.mosfetV - 573, 1e-9);
    }
  }
}

TEST(Clamp, BadInputIsAProblemOnItsField) {
  struct Case {
    const char* name;
    void (*change)(ClampInput&);
    const char* field;
  };
  const Case cases[] = {
      {"leakage equal to Lp", [](ClampInput& in) { in.measuredLeakageH = 1030e-6; }, "leakageH"},
      {"leakage above Lp", [](ClampInput& in) { in.measuredLeakageH = 2e-3; }, "leakageH"},
      {"zero leakage", [](ClampInput& in) { in.measuredLeakageH = 0.0; }, "leakageH"},
      {"clamp at V_OR", [](ClampInput& in) { in.clampV = 112.5; }, "clampV"},
      {"clamp below V_OR", [](ClampInput& in) { in.clampV = 90.0; }, "clampV"},
      {"NaN clamp", [](ClampInput& in) { in.clampV = std::nan(""); }, "clampV"},
      {"share of 1", [](ClampInput& in) { in.measuredLeakageH.reset(), in.leakageShare = 1; }, "leakageShare"},
      {"zero peak current", [](ClampInput& in) { in.primaryPeakA = 0; }, "primaryPeakA"},
      {"negative frequency", [](ClampInput& in) { in.switchingHz = -1; }, "switchingHz"},
      {"NaN bus", [](ClampInput& in) { in.busMaxV = std::nan(""); }, "busMaxV"},
      {"derating above 1", [](ClampInput& in) { in.mosfetDerating = 1.2; }, "mosfetDerating"},
      {"zero ripple", [](ClampInput& in) { in.rippleShare = 0; }, "rippleShare"},
      // 0.9·500 − 373 = 77 V, below V_OR: no clamp voltage to suggest.
      {"no room for a clamp", [](ClampInput& in) { in.clampV.reset(), in.mosfetRatingV = 500; }, "mosfetRatingV"},
      // Each finite, they take a result out of the numbers: the message names
      // the input that does it.
      {"a leakage too small to hold any energy", [](ClampInput& in) { in.measuredLeakageH = 1e-316; }, "leakageH"},
      {"a share too small to hold any energy",
       [](ClampInput& in) { in.measuredLeakageH.reset(), in.leakageShare = 1e-312; }, "leakageShare"},
      {"a ripple too small for any capacitor", [](ClampInput& in) { in.rippleShare = 1e-312; }, "rippleShare"},
      {"a clamp voltage whose square is no number", [](ClampInput& in) { in.clampV = 1e300; }, "clampV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClampInput in = section10();
    c.change(in);
    auto r = rcdClamp(in);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.problem().field, c.field);
    EXPECT_FALSE(r.problem().message.empty());
  }
}

// Inputs drawn log-uniformly over nine decades, fixed seed: every result is
// either a problem or finite numbers whose corners rise in time, never a
// NaN, an infinity or a negative current.
TEST(Period, RandomInputsGiveNumbersOrAProblem) {
  std::mt19937_64 rng(20261221);
  auto logUniform = [&](double lo, double hi) {
    return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(rng));
  };
  int computed = 0;
  for (int i = 0; i < 20000; ++i) {
    Design d{logUniform(1e-3, 1e6), logUniform(1e-9, 1),  logUniform(1e-2, 1e3), logUniform(1e-2, 1e4),
             logUniform(1e-3, 10),  logUniform(1e2, 1e8), logUniform(1, 1e4),    logUniform(1e-8, 1e-2)};
    const double bus = logUniform(1e-1, 1e5);
    const double vor = d.turnsRatio * (d.outputV + d.diodeDropV);
    const LeakageClamp clamp{d.primaryInductanceH * logUniform(1e-4, 2), vor * logUniform(0.5, 5)};
    auto p = onePeriod(d, bus, clamp);
    if (!p.ok()) {
      EXPECT_FALSE(p.problem().field.empty());
      continue;
    }
    ++computed;
    for (const Trace* t : p.value().traces()) {
      for (size_t k = 0; k < t->corners.size(); ++k) {
        ASSERT_TRUE(std::isfinite(t->corners[k].timeS) && std::isfinite(t->corners[k].value)) << t->name;
        ASSERT_GE(t->corners[k].value, 0) << t->name;
        if (k > 0) {
          ASSERT_GE(t->corners[k].timeS, t->corners[k - 1].timeS) << t->name;
        }
      }
      ASSERT_LE(t->corners.back().timeS, p.value().point.periodS * (1 + 1e-12)) << t->name;
    }
  }
  EXPECT_GT(computed, 5000);  // the draw reaches both the problems and the numbers
}

// Inputs each finite whose products overflow: V_OR = n·(Vo + VF) beyond the
// largest double (which gave D = 1.73 and NaN corners), and the diode's
// Vbus/n + Vo (an infinite trace). Each is a problem, not a period.
TEST(Period, OverflowingProductsAreAProblem) {
  struct Row {
    const char* what;
    Design design;
    double busV;
  };
  const Row rows[] = {
      {"V_OR", {1.48583e-08, 0.0022554, 6.89887e+08, 1e300, 0.0827709, 0.000788337, 49596.1, 1.10695e-08}, 1.33238e-07},
      {"Vbus/n", {0.041111, 1.14593e+07, 1e-300, 56.0857, 5.67633e-07, 6.51042e-07, 1.73694e+07, 0.000619238}, 1e12},
  };
  for (const Row& r : rows) {
    auto p = onePeriod(r.design, r.busV);
    EXPECT_FALSE(p.ok()) << r.what;
    if (!p.ok()) {
      EXPECT_FALSE(p.problem().field.empty()) << r.what;
    }
  }
}

// The explanations carry the worked examples' numbers.
TEST(Explain, OperatingPointAndClampOfTheWorkedExample) {
  const std::string low = explainOperatingPoint(etd29(), operatingPoint(etd29(), 89.8).value());
  EXPECT_EQ(low.substr(0, low.find('\n')),
            "CCM at 89.8 V: Lp 1030 µH is above L_crit = (Vbus·D)²/(2·Pin·fs) = (89.8 V · 0.556)²/(2 · 28.2 W · "
            "100 kHz) = 442 µH (Fairchild AN-4137, the boundary of its K_RF = 1)");
  EXPECT_NE(low.find("Ip,pk = Pin/(Vbus·D) + ΔI/2 = 0.808 A, Ip,v = 0.323 A"), std::string::npos);
  EXPECT_NE(low.find("= 304 mT, ΔB = 183 mT"), std::string::npos);
  const std::string high = explainOperatingPoint(etd29(), operatingPoint(etd29(), 373).value());
  EXPECT_NE(high.find("DCM at 373 V"), std::string::npos);
  EXPECT_NE(high.find("= 0.74 A; D = Lp·Ip,pk·fs/Vbus = 0.204, D2 = Lp·Ip,pk·fs/V_OR = 0.678, dead time 0.118"),
            std::string::npos);
  EXPECT_NE(high.find("No ringing"), std::string::npos);

  const ClampInput in = section10();
  const std::string clamp = explainClamp(in, rcdClamp(in).value());
  EXPECT_NE(clamp.find("= 143 ns (AN-4147)"), std::string::npos);
  EXPECT_NE(clamp.find("R_sn = Vsn²/P_sn = 34.6 kΩ; C_sn = Vsn/(ΔVsn·R_sn·fs) = 2.89 nF at 10 % ripple"),
            std::string::npos);
  EXPECT_NE(clamp.find("V_DS,pk = Vbus,max + Vsn = 573 V against 585 V (0.9 · 650 V): margin 12 V"), std::string::npos);
  EXPECT_NE(clamp.find("(measured)"), std::string::npos);
}

}  // namespace
