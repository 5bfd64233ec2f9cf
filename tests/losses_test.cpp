// SPDX-License-Identifier: GPL-3.0-or-later
// Core and copper losses, temperature rise and the turns sweep against the
// makers' published figures and published worked examples; no toolkit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "losses/budget.h"
#include "losses/copperloss.h"
#include "losses/coreloss.h"
#include "losses/dowell.h"
#include "losses/explain.h"
#include "losses/harmonics.h"
#include "losses/thermal.h"

namespace {

using namespace losses;

// Steinmetz rows of MAS data/core_materials.ndjson at commit 0512b02, copied
// as they stand (line numbers of that file).
SteinmetzRange range(double fmin, double fmax, double k, double alpha, double beta, double ct0, double ct1,
                     double ct2) {
  return {fmin, fmax, k, alpha, beta, ct0, ct1, ct2};
}

CoreLossMaterial mas3C95() {  // line 37, Ferroxcube
  return {"3C95",
          {range(1, 150000, 92.16643453, 1.045, 2.44, 1.3323629592000001, 0.007940000000000001, 4.6200000000000005e-05),
           range(150000, 300000, 0.007470000000000001, 1.955, 3.07, 1.6542307692, 0.0126, 6.06e-05),
           range(300000, 400001, 0.0007869999999990001, 2.055, 2.535, 1.0229198866, 0.00978, 9.550000000000003e-05)},
          {},
          {}};
}
CoreLossMaterial mas3C94() {  // line 36, Ferroxcube
  return {"3C94",
          {range(1, 150000, 3.530102481, 1.419999968, 2.884999936, 1.972776047, 0.022263625000000002,
                 0.00012535900000000002),
           range(150000, 400000, 0.000588, 2.124999953, 2.70499994, 2.1613195, 0.023272995, 0.00011659800000000001)},
          {},
          {}};
}
CoreLossMaterial masN97() {  // line 20, TDK
  return {"N97",
          {range(1, 200000, 955.8320724035124, 1.4217303875004366, 2.5171772556762124, 0.0057954380238166205,
                 8.159641087195737e-05, 3.7542839037745006e-07),
           range(200000, 3000000, 0.2226197885610058, 2.1109916089503056, 2.303195686364789, 0.0012797482177800664,
                 5.913289990607642e-06, 2.89885571260184e-08)},
          {},
          {}};
}
CoreLossMaterial masN87() {  // line 15, TDK
  return {"N87",
          {range(1, 100000.0, 13824.103826607978, 1.188950273156242, 2.6264456146939663, 0.009808497074635,
                 0.00014772943887100001, 7.149209522667017e-07),
           range(100000.0, 300000.0, 8.240839311387179, 1.783283908091697, 2.622642071669304, 0.012426550542241,
                 0.000174382452395, 9.580509181143946e-07),
           range(300000.0, 10000000, 0.0014727360841870001, 2.34731328681022, 2.417588220719945, 0.017476005637088,
                 0.000176510632716, 1.6384804575335691e-06)},
          {},
          {}};
}
CoreLossMaterial mas3F3() {  // line 48, Ferroxcube
  return {
      "3F3",
      {range(1, 100001, 0.020005432, 2.009999955, 3.005999933, 2.041666667, 0.020833333000000002,
             0.00010416700000000001),
       range(100000, 300001, 0.6055410560000001, 1.509999966, 2.399999946, 2.2230232770000002, 0.023900302000000002,
             0.000116701),
       range(300000, 500001, 0.693612776, 1.509999966, 2.399999946, 1.849801672, 0.017134212, 8.636200000000001e-05)},
      {},
      {}};
}
CoreLossMaterial mas3C90() {  // line 32, Ferroxcube
  return {"3C90", {range(1, 200001, 3.2, 1.46, 2.75, 2.45, 0.031, 0.000165)}, {}, {}};
}
CoreLossMaterial mas3C96() {  // line 40, Ferroxcube
  return {
      "3C96",
      {range(1, 100000, 5.120544636, 1.33999997, 2.66499994, 6.563034122, 0.11038463600000001, 0.000547543),
       range(100000, 200000, 0.082700122, 1.7199999620000002, 2.804999937, 2.827045247, 0.036614276,
             0.00018343800000000001),
       range(200000, 400001, 9.17e-05, 2.21999995, 2.464999945, 3.3920666600000002, 0.047189773000000004, 0.000232691)},
      {},
      {}};
}
CoreLossMaterial masN27() {  // line 7, TDK
  return {"N27",
          {range(1, 100000.0, 15003.299238439384, 1.225279152999434, 2.576023844416142, 0.004881487050607001,
                 8.365792684312292e-05, 4.7572023219299595e-07),
           range(100000.0, 300000.0, 21.68245445688715, 1.757225949527213, 2.593806873388826, 0.006022011937228001,
                 9.78726629571276e-05, 5.785179122801752e-07),
           range(300000.0, 10000000, 0.002425212532887, 2.29726554987998, 2.428440352489621, 0.020398482881145003,
                 0.00018821221020900002, 1.429647411518907e-06)},
          {},
          {}};
}
CoreLossMaterial masTP4A() {  // line 250, TDG: ct1 and ct2 negative
  return {"TP4A",
          {range(1, 1000000.0, 2.220632666714048, 1.640387240874155, 2.7739456442707677, 0.09076831952703708,
                 -0.0003068104447459362, -3.172754581883894e-06)},
          {},
          {}};
}

// What the makers publish for a sine at a stated frequency, amplitude and
// temperature, and where it is published:
// - a typical value of the material: TDK's N87 data sheet (pdf-n87, the URL
//   MAS line 15 names) gives 375 kW/m³ at 100 kHz, 200 mT, 100 °C, as quoted
//   from it by ferritnuve.com, "What do CF139, CF297 and CF199 mean? How to
//   read ferrite core material codes and check an N87 equivalent", §4. A
//   three-coefficient Steinmetz fit over a frequency range follows the makers'
//   curves to about ±25 %; the catalogue's N87 reads 22 % high here.
// - a guaranteed maximum loss of one core set, divided by the set's Ve:
//   Ferroxcube ETD29/16/10 data sheet (2008 Sep 01), "Properties of core sets
//   under power conditions", Ve = 5470 mm³ (as stored at
//   en.eeworld.com.cn/datasheet/view/3314516.html); TDK ETD 29/16/10
//   B66358 data sheet (May 2017), "PV W/set", Ve = 5350 mm³ (as stored at
//   pdf.elecfans.com/TDK/B66358G0100X127.html). A fit of typical values
//   must lie at or below such a maximum. No published figure bounds it from
//   below; the rows ask for at least a third of the maximum only to catch a
//   lost factor, not as a claim of accuracy (the catalogue's N27 reads 0.38 of
//   its maximum, the lowest here).
struct TypicalPoint {
  const char* material;
  CoreLossMaterial (*row)();
  double frequencyHz;
  double amplitudeT;
  double temperatureC;
  double typicalKW_M3;
};

const TypicalPoint kTypical[] = {
    {"N87 100 kHz 200 mT 100 °C (TDK pdf-n87)", masN87, 100e3, 0.200, 100, 375},
};

struct MaximumPoint {
  const char* material;
  CoreLossMaterial (*row)();
  double frequencyHz;
  double amplitudeT;
  double temperatureC;
  double setMaximumW;
  double setVolumeM3;
};

constexpr double kFerroxcubeEtd29Ve = 5470e-9;
constexpr double kTdkEtd29Ve = 5350e-9;

const MaximumPoint kMaximum[] = {
    {"3C95 100 kHz 200 mT 25 °C", mas3C95, 100e3, 0.200, 25, 3.23, kFerroxcubeEtd29Ve},
    {"3C95 100 kHz 200 mT 100 °C", mas3C95, 100e3, 0.200, 100, 3.06, kFerroxcubeEtd29Ve},
    {"3C94 100 kHz 100 mT 100 °C", mas3C94, 100e3, 0.100, 100, 0.5, kFerroxcubeEtd29Ve},
    {"3C94 100 kHz 200 mT 100 °C", mas3C94, 100e3, 0.200, 100, 3.0, kFerroxcubeEtd29Ve},
    // The catalogue's single 3C90 range meets these two, but gives 764 kW/m³
    // at 100 kHz, 200 mT, 100 °C, where Ferroxcube's 3C90 sheet has about 450
    // typical (ferritnuve.com, as above, §4): 70 % high, past the fit's
    // ±25 %, so a fault of the catalogue's fit, left out of these rows.
    {"3C90 25 kHz 200 mT 100 °C", mas3C90, 25e3, 0.200, 100, 0.66, kFerroxcubeEtd29Ve},
    {"3C90 100 kHz 100 mT 100 °C", mas3C90, 100e3, 0.100, 100, 0.69, kFerroxcubeEtd29Ve},
    {"3C96 100 kHz 100 mT 100 °C", mas3C96, 100e3, 0.100, 100, 0.37, kFerroxcubeEtd29Ve},
    {"3C96 100 kHz 200 mT 100 °C", mas3C96, 100e3, 0.200, 100, 2.4, kFerroxcubeEtd29Ve},
    // At 100 kHz two of the catalogue's 3F3 ranges meet (steinmetzRange());
    // just below it the lower range gives 221 kW/m³, 1.9 times this maximum.
    {"3F3 100 kHz 100 mT 100 °C", mas3F3, 100e3, 0.100, 100, 0.65, kFerroxcubeEtd29Ve},
    {"3F3 400 kHz 50 mT 100 °C", mas3F3, 400e3, 0.050, 100, 1.1, kFerroxcubeEtd29Ve},
    {"N87 100 kHz 200 mT 100 °C", masN87, 100e3, 0.200, 100, 2.80, kTdkEtd29Ve},
    {"N97 100 kHz 200 mT 100 °C", masN97, 100e3, 0.200, 100, 2.40, kTdkEtd29Ve},
    {"N27 25 kHz 200 mT 100 °C", masN27, 25e3, 0.200, 100, 1.04, kTdkEtd29Ve},
};

TEST(CoreLoss, SteinmetzMeetsTheMakersPublishedLoss) {
  for (const TypicalPoint& p : kTypical) {
    SCOPED_TRACE(p.material);
    Outcome<double> pv = sineVolumetricLoss(p.row(), p.frequencyHz, p.amplitudeT, p.temperatureC);
    ASSERT_TRUE(pv.ok()) << pv.problem().message;
    EXPECT_NEAR(pv.value() / 1e3, p.typicalKW_M3, 0.25 * p.typicalKW_M3);
  }
  for (const MaximumPoint& p : kMaximum) {
    SCOPED_TRACE(p.material);
    Outcome<double> pv = sineVolumetricLoss(p.row(), p.frequencyHz, p.amplitudeT, p.temperatureC);
    ASSERT_TRUE(pv.ok()) << pv.problem().message;
    double maximumW_M3 = p.setMaximumW / p.setVolumeM3;
    EXPECT_LE(pv.value(), maximumW_M3);
    EXPECT_GE(pv.value(), maximumW_M3 / 3);
  }
}

// The iGSE's ki is defined so that a sine loses what plain Steinmetz says
// (Li, Abdallah, Sullivan 2001): integrate the iGSE over a sine numerically.
TEST(CoreLoss, IgseOfASineIsSteinmetz) {
  struct Case {
    double k, alpha, beta;
  } cases[] = {{92.16643453, 1.045, 2.44}, {0.00747, 1.955, 3.07}, {13824.1, 1.18895, 2.62645}, {1, 1.5, 2.5}};
  for (const Case& c : cases) {
    double ki = igseCoefficient(c.k, c.alpha, c.beta);
    double f = 100e3, amplitude = 0.1, period = 1 / f;
    const int steps = 200000;
    double sum = 0;
    for (int i = 0; i < steps; ++i) {
      double t = (i + 0.5) * period / steps;
      double dBdt = amplitude * 2 * std::numbers::pi * f * std::cos(2 * std::numbers::pi * f * t);
      sum += ki * std::pow(std::fabs(dBdt), c.alpha) * std::pow(2 * amplitude, c.beta - c.alpha) * (period / steps);
    }
    double steinmetz = c.k * std::pow(f, c.alpha) * std::pow(amplitude, c.beta);
    EXPECT_NEAR(sum / period / steinmetz, 1, 1e-6) << c.alpha;
  }
}

// MAGNETICS.md §5 worked example: 3C95, ETD 29 (Ve = 5470 mm³), at 100 °C.
TEST(CoreLoss, FlybackWorkedExampleAtLowAndHighLine) {
  CoreLossMaterial m = mas3C95();
  EXPECT_NEAR(igseCoefficient(m.ranges[0].k, m.ranges[0].alpha, m.ranges[0].beta), 8.177, 0.001);
  EXPECT_NEAR(temperatureFactor(m.ranges[0], 100).value(), 1.0004, 0.0001);
  EXPECT_NEAR(sineVolumetricLoss(m, 100e3, 0.2, 100).value() / 1e3, 305, 0.5);

  // §3's operating points: Lp = 1030 µH, Np = 36, Ae = 76 mm².
  CoreLossInput low{m, {FluxMode::Ccm, 100e3, 0.556, 0, 1030e-6, 0.808, 0.485}, 36, 76e-6, 5470e-9, 100};
  Outcome<CoreLossResult> r = coreLoss(low);
  ASSERT_TRUE(r.ok()) << r.problem().message;
  EXPECT_NEAR(r.value().peakFluxT, 0.304, 0.0005);
  EXPECT_NEAR(r.value().swingT, 0.183, 0.0005);
  EXPECT_NEAR(r.value().volumetricW_M3 / 1e3, 44.7, 0.2);
  EXPECT_NEAR(r.value().lossW, 0.244, 0.002);
  EXPECT_TRUE(r.value().warnings.empty());

  CoreLossInput high{m, {FluxMode::Dcm, 100e3, 0.204, 0.678, 1030e-6, 0.740, 0.740}, 36, 76e-6, 5470e-9, 100};
  r = coreLoss(high);
  ASSERT_TRUE(r.ok()) << r.problem().message;
  EXPECT_NEAR(r.value().swingT, 0.279, 0.0005);
  EXPECT_NEAR(r.value().volumetricW_M3 / 1e3, 127, 1);
  EXPECT_NEAR(r.value().lossW, 0.70, 0.01);
}

TEST(CoreLoss, BadInputGetsAMessageOnItsField) {
  CoreLossInput good{mas3C95(), {FluxMode::Ccm, 100e3, 0.556, 0, 1030e-6, 0.808, 0.485}, 36, 76e-6, 5470e-9, 100};
  struct Case {
    const char* name;
    void (*spoil)(CoreLossInput&);
    const char* field;
  } cases[] = {
      // MAS PC95 (line 22) has Roshen data only.
      {"no coefficients",
       [](CoreLossInput& in) {
         in.material = {"PC95", {}, {}, {}};
       },
       "material"},
      {"zero turns", [](CoreLossInput& in) { in.primaryTurns = 0; }, "primary.turns"},
      {"NaN turns", [](CoreLossInput& in) { in.primaryTurns = NAN; }, "primary.turns"},
      {"no area", [](CoreLossInput& in) { in.effectiveAreaM2 = 0; }, "core.Ae"},
      {"no frequency", [](CoreLossInput& in) { in.point.frequencyHz = 0; }, "frequency"},
      {"duty 1", [](CoreLossInput& in) { in.point.dutyOn = 1; }, "D"},
      {"ripple above peak", [](CoreLossInput& in) { in.point.rippleCurrentA = 1; }, "dI"},
      {"DCM without demagnetising time", [](CoreLossInput& in) { in.point.mode = FluxMode::Dcm; }, "D2"},
      {"off-time a vanishing part of the period",
       [](CoreLossInput& in) {
         in.material = mas3F3();
         in.point.frequencyHz = 50e3;
         in.point.mode = FluxMode::Dcm;
         in.point.dutyOn = 0.5;
         in.point.dutyDemag = 1e-310;
       },
       "D"},
      // TP4A's temperature polynomial (line 250) falls through zero near 224 °C.
      {"temperature terms below zero",
       [](CoreLossInput& in) {
         in.material = masTP4A();
         in.temperatureC = 250;
       },
       "temperature"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoreLossInput in = good;
    c.spoil(in);
    Outcome<CoreLossResult> r = coreLoss(in);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.problem().field, c.field);
    EXPECT_FALSE(r.problem().message.empty());
  }
}

// Whatever the operating point and temperature, a core loss is a finite
// number, zero or above, or a Problem; never a NaN.
TEST(CoreLoss, NeverNegativeNeverNaN) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> unit(0, 1);
  CoreLossMaterial (*rows[])() = {mas3C95, mas3C94, masN97, masN87, mas3F3, masTP4A};
  for (int i = 0; i < 5000; ++i) {
    CoreLossInput in{
        rows[i % 6](),           {}, 1 + unit(random) * 200, 1e-6 + unit(random) * 1e-3, 1e-7 + unit(random) * 1e-4,
        -60 + unit(random) * 320};
    in.point.mode = unit(random) < 0.5 ? FluxMode::Ccm : FluxMode::Dcm;
    in.point.frequencyHz = std::pow(10, 2 + unit(random) * 5);
    in.point.dutyOn = unit(random);
    in.point.dutyDemag = unit(random) * (1 - in.point.dutyOn);
    in.point.inductanceH = std::pow(10, -6 + unit(random) * 4);
    in.point.peakCurrentA = unit(random) * 10;
    in.point.rippleCurrentA = in.point.peakCurrentA * unit(random);
    Outcome<CoreLossResult> r = coreLoss(in);
    if (!r.ok()) {
      EXPECT_FALSE(r.problem().field.empty());
      continue;
    }
    ASSERT_TRUE(std::isfinite(r.value().lossW));
    ASSERT_GE(r.value().lossW, 0);
  }
}

// Coefficients typed or read that cannot make a loss (k not above zero, α or
// β not a number) are a problem on the material: a k of −1 gave a negative
// core loss.
TEST(CoreLoss, CoefficientsThatMakeNoLossAreAProblem) {
  struct Row {
    const char* what;
    double k, alpha, beta;
  };
  const Row rows[] = {{"k negative", -1, 1.045, 2.44},
                      {"k zero", 0, 1.045, 2.44},
                      {"alpha not a number", 92.2, NAN, 2.44},
                      {"beta infinite", 92.2, 1.045, INFINITY}};
  for (const Row& r : rows) {
    CoreLossMaterial m{"bad", {{1e3, 150e3, r.k, r.alpha, r.beta, 1.33236, 7.94e-3, 4.62e-5}}, {}, {}};
    CoreLossInput in{m, {FluxMode::Ccm, 100e3, 0.556, 0, 1030e-6, 0.808, 0.485}, 36, 76e-6, 5470e-9, 100};
    Outcome<CoreLossResult> c = coreLoss(in);
    EXPECT_FALSE(c.ok()) << r.what << ": " << (c.ok() ? c.value().lossW : 0) << " W";
    if (!c.ok()) {
      EXPECT_EQ(c.problem().field, "material") << r.what;
    }
    Outcome<double> sine = sineVolumetricLoss(m, 100e3, 0.2, 100);
    EXPECT_FALSE(sine.ok()) << r.what;
  }
}

TEST(CoreLoss, SaysWhenFrequencyOrFluxLeaveTheFit) {
  CoreLossInput in{mas3C95(), {FluxMode::Ccm, 100e3, 0.556, 0, 1030e-6, 0.808, 0.485}, 36, 76e-6, 5470e-9, 100};
  in.point.frequencyHz = 600e3;  // 3C95's fits end at 400 kHz
  Outcome<CoreLossResult> r = coreLoss(in);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.value().warnings.size(), 1u);
  EXPECT_EQ(r.value().warnings[0].field, "frequency");
  EXPECT_EQ(r.value().range.minimumFrequencyHz, 300000);  // the nearest range

  in.point.frequencyHz = 100e3;
  in.primaryTurns = 10;  // ΔB/2 = 0.33 T, past the fitted 0.3 T
  r = coreLoss(in);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.value().warnings.size(), 1u);
  EXPECT_EQ(r.value().warnings[0].field, "flux");
}

// Which fitted range a frequency takes: ranges are half open, and where MAS
// closes one a hertz past the next one's start, the later range owns the
// overlap (the 3F3 row of kMaximum at 100 kHz is the maker's case for it).
TEST(CoreLoss, RangeOfAFrequency) {
  struct Case {
    CoreLossMaterial (*row)();
    double frequencyHz, minimumHz;
  } cases[] = {{mas3F3, 99999, 1},        {mas3F3, 100000, 100000},  {mas3F3, 100000.5, 100000},
               {mas3F3, 300000, 300000},  {mas3F3, 500000, 300000},  {mas3C95, 149999, 1},
               {mas3C95, 150000, 150000}, {mas3C95, 400000, 300000}, {mas3C95, 1e6, 300000},
               {masN87, 100000, 100000},  {masN87, 0.5, 1}};
  for (const Case& c : cases) {
    Outcome<SteinmetzRange> r = steinmetzRange(c.row(), c.frequencyHz);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().minimumFrequencyHz, c.minimumHz) << c.row().name << " " << c.frequencyHz;
  }
}

TEST(CoreLoss, SaturationAtTemperature) {
  // MAS 3C95 (line 37): 0.53 T at 25 °C, 0.41 T at 100 °C, listed hot first.
  std::vector<SaturationPoint> points{{100, 0.41}, {25, 0.53}};
  EXPECT_DOUBLE_EQ(saturationFlux(points, 25).value(), 0.53);
  EXPECT_DOUBLE_EQ(saturationFlux(points, 0).value(), 0.53);
  EXPECT_NEAR(saturationFlux(points, 62.5).value(), 0.47, 1e-12);
  EXPECT_NEAR(saturationFlux(points, 100).value(), 0.41, 1e-12);
  // Above the hottest point the maker gives nothing, and nothing is made up.
  EXPECT_FALSE(saturationFlux(points, 100.5).ok());
  EXPECT_NE(saturationFlux(points, 125).problem().message.find("above 100 °C"), std::string::npos);
  EXPECT_FALSE(saturationFlux(points, 500).ok());
  EXPECT_FALSE(saturationFlux(points, NAN).ok());
  EXPECT_FALSE(saturationFlux({}, 25).ok());
  EXPECT_FALSE(saturationFlux({{25, NAN}}, 25).ok());
}

// Dowell's closed form against MAGNETICS.md §4's table (0.40 mm wire, two
// layers, Δ per harmonic) and its litz example: that document's own
// evaluation of Dowell's equation, not a figure read from Dowell or a
// textbook.
TEST(Dowell, PublishedFactors) {
  struct Case {
    double delta, layers, factor;
  } cases[] = {{1.300, 2, 2.08}, {1.839, 2, 4.33}, {2.252, 2, 6.43},
               {2.601, 2, 8.03}, {2.908, 2, 9.22}, {0.318, 8.94, 1.09}};
  for (const Case& c : cases) EXPECT_NEAR(dowellFactor(c.delta, c.layers), c.factor, 0.006) << c.delta;
}

// Dowell's closed form in its limits, worked by hand from the form itself
// (no publication's figures; no textbook table of Fr was found to cite): for
// Δ ≫ 1 both ratios tend to 1, so Fr → Δ·(1 + 2(m² − 1)/3) = Δ·(2m² + 1)/3;
// for Δ ≪ 1 the skin term is 1 + 4Δ⁴/45 and the proximity ratio Δ³/6, so
// Fr → 1 + (5m² − 1)·Δ⁴/45 (the series MAGNETICS.md §4 derives). One layer at
// Δ = 1: (sinh 2 + sin 2)/(cosh 2 − cos 2) = 4.5362/4.1783 = 1.0857.
TEST(Dowell, LimitsAndOneLayer) {
  for (double m : {1.0, 2.0, 3.0, 7.5}) {
    for (double delta : {38.0, 39.99, 40.01, 80.0, 500.0})
      EXPECT_NEAR(dowellFactor(delta, m) / (delta * (2 * m * m + 1) / 3), 1, 1e-13) << m << " " << delta;
    EXPECT_NEAR(dowellFactor(12, m) / (12 * (2 * m * m + 1) / 3), 1, 1e-4) << m;
    for (double delta : {0.02, 0.0011, 0.0009})
      EXPECT_NEAR(dowellFactor(delta, m), 1 + (5 * m * m - 1) * std::pow(delta, 4) / 45, 1e-9) << m << " " << delta;
  }
  EXPECT_NEAR(dowellFactor(1, 1), 1.086, 0.0005);
}

TEST(Dowell, SkinDepthAndEquivalentFoil) {
  // MAGNETICS.md §4: ρ at 100 °C 2.221e-8 (MAS) and 2.266e-8 Ω·m (IEC 60028);
  // δ at 100 kHz 0.237 and 0.2396 mm; Δ1 of 0.40/0.459 mm wire 1.300.
  EXPECT_NEAR(resistivity(kCopperMas, 100), 2.221e-8, 0.001e-8);
  EXPECT_NEAR(resistivity(kCopperIec60028, 100), 2.266e-8, 0.001e-8);
  EXPECT_NEAR(skinDepth(resistivity(kCopperMas, 100), 100e3) * 1e3, 0.237, 0.0005);
  double delta = skinDepth(resistivity(kCopperIec60028, 100), 100e3);
  EXPECT_NEAR(delta * 1e3, 0.2396, 0.0001);
  EXPECT_NEAR(roundWireDelta(0.40e-3, 0.459e-3, delta), 1.300, 0.001);
  // Litz 20 × 0.1 mm in 2 layers: m_eff = 8.94.
  EXPECT_NEAR(litzEffectiveLayers(2, 20), 8.94, 0.005);
}

// The primary current of MAGNETICS.md §3 at low line: 0.323 → 0.808 A over
// D·T, D = 0.556, T = 10 µs.
RampPulse primaryPulse() { return {10e-6, 0.556 * 10e-6, 0.323, 0.808}; }

TEST(Harmonics, PublishedSpectrumAndParseval) {
  RampPulse p = primaryPulse();
  EXPECT_NEAR(meanCurrent(p), 0.314, 0.0005);
  EXPECT_NEAR(rmsCurrent(p), 0.434, 0.0005);
  const double rms[] = {0.263, 0.064, 0.077, 0.045, 0.037};  // MAGNETICS.md §4
  for (int n = 1; n <= 5; ++n) EXPECT_NEAR(harmonicAmplitude(p, n) / std::sqrt(2.0), rms[n - 1], 0.0006) << n;

  // Parseval over many harmonics, for ramps up, down and to zero.
  for (RampPulse q :
       {p, RampPulse{10e-6, 4.44e-6, 6.44, 2.58}, RampPulse{10e-6, 6.78e-6, 6.6, 0}, RampPulse{10e-6, 10e-6, 1, 1}}) {
    double sum = meanCurrent(q) * meanCurrent(q);
    for (int n = 1; n <= 20000; ++n) sum += harmonicAmplitude(q, n) * harmonicAmplitude(q, n) / 2;
    EXPECT_NEAR(std::sqrt(sum) / rmsCurrent(q), 1, 2e-5);
  }
}

WindingInput primaryWinding() {
  // MAGNETICS.md §4: 36 turns of 0.40 mm grade 2 (0.459 mm), 2 layers, MLT
  // π(12.0 + 2·0.459) mm.
  return {"primary",
          36,
          2,
          std::numbers::pi * (12.0 + 2 * 0.459) * 1e-3,
          {WireKind::Round, 0.40e-3, 0.459e-3, 1, 1},
          primaryPulse(),
          kCopperIec60028};
}

TEST(CopperLoss, PublishedPrimaryExample) {
  Outcome<CopperLossResult> r = copperLoss(primaryWinding(), 100);
  ASSERT_TRUE(r.ok()) << r.problem().message;
  EXPECT_NEAR(r.value().dcResistanceOhm, 0.264, 0.001);
  EXPECT_NEAR(r.value().dcLossW, 0.050, 0.0005);
  // 0.117 W and Fr,eff = 2.35 are a sum of 400 harmonics, which leaves out
  // the rest of the series: a lower bound, some 3.5 % short (next test).
  EXPECT_GE(r.value().acLossW, 0.117);
  EXPECT_LE(r.value().acLossW, 0.117 * 1.05);
  EXPECT_GE(r.value().effectiveFactor, 2.35);
  EXPECT_LE(r.value().effectiveFactor, 2.35 * 1.05);
  EXPECT_NEAR(r.value().firstHarmonics[0].factor, 2.08, 0.006);
  EXPECT_NEAR(r.value().firstHarmonics[1].factor, 4.33, 0.006);
}

// The tail charged after kHarmonics against the series summed to 131072
// harmonics and what little it leaves, for solid wire and litz.
TEST(CopperLoss, TailOfTheSeries) {
  WindingInput litz = primaryWinding();
  litz.wire = {WireKind::Litz, 0.1e-3, 0.1e-3 * 0.459 / 0.40, 20, 1};
  for (const WindingInput& w : {primaryWinding(), litz}) {
    Outcome<CopperLossResult> r = copperLoss(w, 100);
    ASSERT_TRUE(r.ok());
    double dc = meanCurrent(w.current), weighted = dc * dc;
    for (int n = 1; n <= 131072; ++n) {
      double a = harmonicAmplitude(w.current, n);
      weighted += dowellFactor(r.value().delta1 * std::sqrt(double(n)), r.value().layersUsed) * a * a / 2;
    }
    double brute = r.value().dcResistanceOhm * weighted;
    EXPECT_GE(r.value().acLossW, brute);  // the brute sum still misses its own tail
    EXPECT_NEAR(r.value().acLossW / brute, 1, 0.01);
  }
}

TEST(CopperLoss, LitzAtTheFundamental) {
  // MAGNETICS.md §4: 20 × 0.1 mm litz in 2 layers at 100 kHz, Fr ≈ 1.09 at
  // the fundamental; the strand's outer diameter 0.1 · 0.459/0.40 mm.
  WindingInput w = primaryWinding();
  w.wire = {WireKind::Litz, 0.1e-3, 0.1e-3 * 0.459 / 0.40, 20, 1};
  Outcome<CopperLossResult> r = copperLoss(w, 100);
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(r.value().layersUsed, 8.94, 0.005);
  EXPECT_NEAR(r.value().firstHarmonics[0].factor, 1.09, 0.01);
  EXPECT_LT(r.value().firstHarmonics[0].factor, copperLoss(primaryWinding(), 100).value().firstHarmonics[0].factor);
}

TEST(CopperLoss, BadInputGetsAMessageOnItsField) {
  struct Case {
    const char* name;
    void (*spoil)(WindingInput&);
    const char* field;
  } cases[] = {
      {"zero turns", [](WindingInput& w) { w.turns = 0; }, "primary.turns"},
      {"negative turns", [](WindingInput& w) { w.turns = -3; }, "primary.turns"},
      {"NaN turns", [](WindingInput& w) { w.turns = NAN; }, "primary.turns"},
      {"open winding", [](WindingInput& w) { w.wire.copperDiameterM = 0; }, "primary.wire"},
      {"no strands", [](WindingInput& w) { w.wire.parallel = 0; }, "primary.wire"},
      {"outer below copper", [](WindingInput& w) { w.wire.outerDiameterM = 0.3e-3; }, "primary.wire"},
      {"no layers", [](WindingInput& w) { w.layers = 0; }, "primary.layers"},
      {"no turn length", [](WindingInput& w) { w.meanTurnLengthM = 0; }, "primary.MLT"},
      {"conduction longer than the period", [](WindingInput& w) { w.current.widthS = 2e-5; }, "primary.conduction"},
      {"negative current", [](WindingInput& w) { w.current.startA = -1; }, "primary.current"},
      {"current past any number", [](WindingInput& w) { w.current.endA = 1e300; }, "primary.current"},
      {"no period", [](WindingInput& w) { w.current.periodS = 0; }, "frequency"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindingInput w = primaryWinding();
    c.spoil(w);
    Outcome<CopperLossResult> r = copperLoss(w, 100);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.problem().field, c.field);
  }
}

// Whatever the wire, currents and temperature, a loss is finite and never
// below what the DC resistance alone gives.
TEST(CopperLoss, NeverNegativeNeverNaN) {
  std::mt19937 random(20);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 2000; ++i) {
    WindingInput w = primaryWinding();
    w.turns = 1 + std::floor(unit(random) * 200);
    w.layers = 1 + std::floor(unit(random) * 12);
    w.wire.copperDiameterM = 0.02e-3 + unit(random) * 3e-3;
    w.wire.outerDiameterM = w.wire.copperDiameterM * (1 + unit(random) * 0.5);
    w.wire.kind = unit(random) < 0.5 ? WireKind::Round : WireKind::Litz;
    w.wire.strands = w.wire.kind == WireKind::Litz ? 1 + std::floor(unit(random) * 400) : 1;
    w.current = {1 / (1e3 + unit(random) * 2e6), 0, unit(random) * 20, unit(random) * 20};
    w.current.widthS = w.current.periodS * (1e-4 + unit(random) * (1 - 1e-4));
    Outcome<CopperLossResult> r = copperLoss(w, -40 + unit(random) * 240);
    ASSERT_TRUE(r.ok()) << r.problem().message;
    ASSERT_TRUE(std::isfinite(r.value().acLossW));
    ASSERT_GE(r.value().acLossW, r.value().dcLossW * (1 - 1e-12));
    ASSERT_GE(r.value().dcLossW, 0);
  }
}

TEST(Thermal, McLymanWorkedExample) {
  // MAGNETICS.md §8: ETD 29's box 29.8 × 31.6 × 21.6 mm, 45.4 cm²; 0.94 W
  // rises 18.4 K. That is the document's own arithmetic with McLyman's
  // ΔT = 450·(P/A_t)^0.826, which it quotes from memory; McLyman's own worked
  // example (Transformer and Inductor Design Handbook) was not found in a
  // public copy, so the formula's coefficient and exponent rest on that
  // quotation alone.
  WoundCoreBox box{29.8e-3, 31.6e-3, 21.6e-3};
  EXPECT_NEAR(boxSurface(box) * 1e4, 45.4, 0.05);
  EXPECT_NEAR(mcLymanRise(0.94, boxSurface(box)).value(), 18.4, 0.1);
  EXPECT_EQ(mcLymanRise(0, boxSurface(box)).value(), 0);
  EXPECT_FALSE(mcLymanRise(1, 0).ok());
  EXPECT_FALSE(mcLymanRise(NAN, 1e-3).ok());
}

// McLyman's rise against the published thermal resistances of E and EFD
// sets in still air, as Encyclopedia Magnetica tabulates them (S. Zurek,
// "Thermal resistance of ferrite cores", encyclopedia-magnetica.com, its
// first Rth column, from the makers' data it cites). Each set is given
// the loss that its Rth turns into a 40 K rise, on the box of the bare core
// (A × 2B × C at the catalogue's nominal sizes; a bobbin makes it larger).
// The model reads +46 % for the smallest set and down to −31 % (E 55):
// high below about E 25 and EFD 30, low above E 32, the empirical model's
// own spread against measured sets. The bounds hold that spread (0.65 to
// 1.5 times the published rise), so a coefficient 10 % off, an exponent of
// 0.8 or 0.85, or a surface in the wrong unit fails.
TEST(Thermal, McLymanAgainstPublishedThermalResistances) {
  const struct {
    const char* set;
    double widthMm, heightMm, depthMm, rthKPerW;
  } sets[] = {
      {"E 13/7/4", 12.65, 12.8, 3.55, 94}, {"E 20/10/6", 20.1, 20, 5.65, 46},   {"E 25/13/7", 25.05, 25.1, 7.2, 40},
      {"E 30/15/7", 30.1, 30, 7.05, 23},   {"E 32/16/9", 32.1, 32.2, 9.15, 22}, {"E 42/21/15", 42.15, 42, 14.95, 19},
      {"E 55/28/21", 55.15, 55, 20.7, 11}, {"E 65/32/27", 65.15, 65, 27, 6.5},  {"EFD 15/8/5", 15, 15, 4.65, 75},
      {"EFD 20/10/7", 20, 20, 6.65, 45},   {"EFD 25/13/9", 25, 25, 9.1, 30},    {"EFD 30/15/9", 30, 30, 9.1, 25}};
  double lowest = INFINITY, highest = 0;
  for (const auto& c : sets) {
    const double surface = boxSurface({c.widthMm * 1e-3, c.heightMm * 1e-3, c.depthMm * 1e-3});
    const double ratio = mcLymanRise(40 / c.rthKPerW, surface).value() / 40;
    EXPECT_GE(ratio, 0.65) << c.set;
    EXPECT_LE(ratio, 1.5) << c.set;
    lowest = std::min(lowest, ratio);
    highest = std::max(highest, ratio);
  }
  // Both ways: the model is not simply high or low against the published figures.
  EXPECT_LT(lowest, 0.75);
  EXPECT_GT(highest, 1.4);
}

TEST(Thermal, InsulationClassesAndMargin) {
  // IEC 60085 thermal classes.
  const std::pair<InsulationClass, double> limits[] = {{InsulationClass::Y90, 90},   {InsulationClass::A105, 105},
                                                       {InsulationClass::E120, 120}, {InsulationClass::B130, 130},
                                                       {InsulationClass::F155, 155}, {InsulationClass::H180, 180},
                                                       {InsulationClass::N200, 200}, {InsulationClass::R220, 220}};
  for (auto [c, limit] : limits) EXPECT_EQ(classLimitC(c), limit) << className(c);
  HotSpotResult ok = hotSpot(40, 60, 10, InsulationClass::B130);
  EXPECT_EQ(ok.hotSpotC, 110);
  EXPECT_EQ(ok.marginK, 20);
  EXPECT_FALSE(ok.marginGone);
  HotSpotResult gone = hotSpot(70, 55, 10, InsulationClass::B130);
  EXPECT_TRUE(gone.marginGone);
  EXPECT_FALSE(hotSpot(70, 55, 10, InsulationClass::F155).marginGone);
}

// The flyback of MAGNETICS.md §§3–8 at low line: 3C95 ETD 29, primary as
// above, secondary 4 turns of 4 × 0.5 mm in one layer, aux 5 turns of
// 0.2 mm.
LossInput exampleDesign() {
  LossInput in;
  in.material = mas3C95();
  in.core = {76e-6, 72e-3, 5470e-9, 3000, {29.8e-3, 31.6e-3, 21.6e-3}};
  in.point = {FluxMode::Ccm, 100e3, 0.556, 0, 1030e-6, 0.808, 0.485};
  in.windings.push_back(primaryWinding());
  double period = 10e-6, off = (1 - 0.556) * period;
  in.windings.push_back({"secondary",
                         4,
                         1,
                         std::numbers::pi * (12.0 + 2 * 1.2 + 0.566) * 1e-3,
                         {WireKind::Round, 0.5e-3, 0.566e-3, 1, 4},
                         {period, off, 7.27, 2.91},
                         kCopperIec60028});
  in.windings.push_back({"aux",
                         5,
                         1,
                         std::numbers::pi * (12.0 + 2 * 1.9 + 0.239) * 1e-3,
                         {WireKind::Round, 0.2e-3, 0.239e-3, 1, 1},
                         {period, off, 0.064, 0.026},
                         kCopperIec60028});
  in.thermal = {40, InsulationClass::B130, 10};
  in.outputPowerW = 24;
  return in;
}

TEST(Budget, AddsUpAtTheTemperatureItGives) {
  Outcome<LossBudget> b = computeLosses(exampleDesign());
  ASSERT_TRUE(b.ok()) << b.problem().message;
  const LossBudget& r = b.value();
  ASSERT_EQ(r.windings.size(), 3u);
  EXPECT_TRUE(r.converged);
  EXPECT_LE(r.steps, kMaxTemperatureSteps);
  double copper = 0;
  for (const CopperLossResult& w : r.windings) {
    copper += w.acLossW;
    EXPECT_NEAR(w.temperatureC, r.temperatureC, kTemperatureToleranceK);
  }
  EXPECT_DOUBLE_EQ(r.copperW, copper);
  EXPECT_DOUBLE_EQ(r.totalW, r.core.lossW + copper);
  EXPECT_DOUBLE_EQ(r.shareOfOutput, r.totalW / 24);
  // A steady state: the rise McLyman gives for the total is the rise used.
  EXPECT_NEAR(r.temperatureC, 40 + mcLymanRise(r.totalW, r.surfaceM2).value(), kTemperatureToleranceK);
  EXPECT_NEAR(r.hotSpot.hotSpotC, r.temperatureC + 10, 1e-9);
  EXPECT_FALSE(r.hotSpot.marginGone);
}

TEST(Budget, SaysWhenTheMarginIsGoneAndNeverHangs) {
  LossInput in = exampleDesign();
  in.thermal.ambientC = 115;
  Outcome<LossBudget> b = computeLosses(in);
  ASSERT_TRUE(b.ok());
  EXPECT_TRUE(b.value().hotSpot.marginGone);
  bool warned = false;
  for (const Warning& w : b.value().warnings) warned |= w.field == "insulation";
  EXPECT_TRUE(warned);

  // A tiny box: the loss heats itself past kRunawayTemperatureC, where the
  // iteration stops with a clear message instead of a figure of 10¹⁹⁵ °C.
  in = exampleDesign();
  in.core.box = {3e-3, 3e-3, 3e-3};
  b = computeLosses(in);
  ASSERT_FALSE(b.ok());
  EXPECT_EQ(b.problem().field, "temperature");
  EXPECT_NE(b.problem().message.find("runs away"), std::string::npos) << b.problem().message;
  // A box a little too small still settles, hot, and says the margin is gone.
  in = exampleDesign();
  in.core.box = {8e-3, 8e-3, 8e-3};
  b = computeLosses(in);
  ASSERT_TRUE(b.ok()) << b.problem().message;
  EXPECT_LE(b.value().steps, kMaxTemperatureSteps);
  EXPECT_LE(b.value().temperatureC, kRunawayTemperatureC);
  EXPECT_TRUE(b.value().hotSpot.marginGone);

  in = exampleDesign();
  in.core.box = {-3e-3, -3e-3, 3e-3};
  EXPECT_EQ(computeLosses(in).problem().field, "core.box");
  // Sides every double holds whose surface no double holds: too large, not
  // "not above zero".
  in.core.box = {1e305, 1e305, 1e305};
  EXPECT_EQ(computeLosses(in).problem().field, "core.box");
  EXPECT_NE(computeLosses(in).problem().message.find("too large"), std::string::npos)
      << computeLosses(in).problem().message;

  in = exampleDesign();
  in.windings[1].turns = 0;
  b = computeLosses(in);
  ASSERT_FALSE(b.ok());
  EXPECT_EQ(b.problem().field, "secondary.turns");
}

SweepInput exampleSweep() {
  SweepInput s;
  s.design = exampleDesign();
  s.turnsPerLayer = {28, 16 / 4.0, 41};
  s.firstTurns = 10;
  s.lastTurns = 209;
  s.limitCurrentA = 0.9;
  s.saturationFluxT = 0.41;  // 3C95 at 100 °C, MAS line 37
  return s;
}

TEST(Sweep, FindsTheLeastLossAndWhereSaturationForbidsIt) {
  SweepInput s = exampleSweep();
  Outcome<SweepResult> r = sweepTurns(s);
  ASSERT_TRUE(r.ok()) << r.problem().message;
  const SweepResult& out = r.value();
  ASSERT_EQ(out.points.size(), 200u);
  ASSERT_GE(out.lowestIndex, 0);
  ASSERT_GE(out.lowestAllowedIndex, 0);
  ASSERT_EQ(out.points[out.designIndex].primaryTurns, 36);
  for (const SweepPoint& p : out.points) {
    ASSERT_TRUE(p.ok) << p.primaryTurns << " " << p.problem.message;
    EXPECT_GE(p.totalW, out.points[out.lowestIndex].totalW);
    // MAGNETICS.md §3: Np ≥ Lp·I/(B·Ae) keeps the flux at the limit below B.
    EXPECT_EQ(p.saturates, p.primaryTurns < 1030e-6 * 0.9 / (0.41 * 76e-6)) << p.primaryTurns;
    if (!p.saturates && p.gapPossible) {
      EXPECT_GE(p.totalW, out.points[out.lowestAllowedIndex].totalW);
    }
  }
  EXPECT_FALSE(out.points[out.lowestAllowedIndex].saturates);
  // 10 turns swing ΔB/2 = 0.33 T, past 3C95's fitted flux; 36 turns do not.
  EXPECT_TRUE(out.points.front().extrapolated);
  EXPECT_FALSE(out.points[out.designIndex].extrapolated);
  // MAGNETICS.md §6: 36 turns on ETD 29 (µr 3000) for 1030 µH want a
  // 0.0961 mm gap without fringing.
  EXPECT_NEAR(out.points[out.designIndex].gapM * 1e3, 0.0961, 0.0002);
  // The core loss falls with turns, the copper loss rises.
  EXPECT_GT(out.points.front().coreW, out.points.back().coreW);
  EXPECT_LT(out.points.front().copperW, out.points.back().copperW);
}

TEST(Sweep, BadInputGetsAMessage) {
  SweepInput s = exampleSweep();
  s.turnsPerLayer.pop_back();
  EXPECT_EQ(sweepTurns(s).problem().field, "turnsPerLayer");
  s = exampleSweep();
  s.firstTurns = 0;
  EXPECT_EQ(sweepTurns(s).problem().field, "sweep");
  s = exampleSweep();
  s.saturationFluxT = 0;
  EXPECT_EQ(sweepTurns(s).problem().field, "Bsat");
  s = exampleSweep();
  s.design.material.ranges.clear();
  Outcome<SweepResult> r = sweepTurns(s);
  ASSERT_TRUE(r.ok());
  for (const SweepPoint& p : r.value().points) EXPECT_EQ(p.problem.field, "material");
  EXPECT_EQ(r.value().lowestIndex, -1);
}

// A sweep that ends at the largest int still ends: its counter never steps
// past the last turn count (which overflowed and never stopped).
TEST(Sweep, EndsAtTheLargestTurnCount) {
  SweepInput s = exampleSweep();
  s.lastTurns = std::numeric_limits<int>::max();
  s.firstTurns = s.lastTurns - 2;
  Outcome<SweepResult> r = sweepTurns(s);
  ASSERT_TRUE(r.ok()) << r.problem().message;
  ASSERT_EQ(r.value().points.size(), 3u);
  EXPECT_EQ(r.value().points.back().primaryTurns, std::numeric_limits<int>::max());
  EXPECT_EQ(r.value().designIndex, -1);
}

// Each explanation carries its formula and the worked example's numbers.
TEST(Explain, WorkedExamplesExplainThemselves) {
  CoreLossInput low{mas3C95(), {FluxMode::Ccm, 100e3, 0.556, 0, 1030e-6, 0.808, 0.485}, 36, 76e-6, 5470e-9, 100};
  std::string core = explainCoreLoss(low, coreLoss(low).value());
  for (const char* part :
       {"ΔB = Lp·ΔI/(Np·Ae) = 1030 µH · 0.485 A/(36 · 76 mm²) = 0.183 T",
        "= 8.18 · 0.183^2.44 · 100000^1.045 · [0.556^-0.045 + 0.444^-0.045] · 1 = 44.7 kW/m³",
        "P = Pv·Ve = 44.7 kW/m³ · 5470 mm³ = 0.24", "3C95, 1 Hz–150 kHz: k = 92.17, α = 1.045, β = 2.44"})
    EXPECT_NE(core.find(part), std::string::npos) << part << "\n" << core;

  std::string copper = explainCopperLoss(primaryWinding(), copperLoss(primaryWinding(), 100).value());
  for (const char* part : {"primary: R_dc = ρ(T)·N·MLT/A_cu = 2.27e-8 Ω·m · 36 · 40.6 mm/0.126 mm² = 0.26", "Δ1 = 1.3",
                           "n = 1: 0.263 A, Fr = 2.08", "Σ(n ≤ 64) Fr(Δ1·√n, m)·I_n,rms² + 2·Fr(64)·I_rest²]",
                           "I_rest² = I_rms² − I_dc² − Σ I_n,rms² = "})
    EXPECT_NE(copper.find(part), std::string::npos) << part << "\n" << copper;

  LossBudget b;
  b.totalW = 0.94;
  b.surfaceM2 = boxSurface({29.8e-3, 31.6e-3, 21.6e-3});
  b.temperatureC = 40 + mcLymanRise(b.totalW, b.surfaceM2).value();
  b.hotSpot = hotSpot(40, b.temperatureC - 40, 10, InsulationClass::B130);
  std::string heat = explainTemperature(b, {40, InsulationClass::B130, 10});
  for (const char* part : {"450 · (0.94 W/45.4 cm²)^0.826 = 18.", "+ 10 = 68.", "against class B (130 °C): margin 61."})
    EXPECT_NE(heat.find(part), std::string::npos) << part << "\n" << heat;

  LossInput design = exampleDesign();
  Outcome<LossBudget> budget = computeLosses(design);
  ASSERT_TRUE(budget.ok());
  std::string all = explainBudget(design, budget.value());
  EXPECT_NE(all.find("% of 24 W output"), std::string::npos) << all;
  EXPECT_NE(all.find("secondary: R_dc"), std::string::npos) << all;
  EXPECT_NE(all.find("aux: R_dc"), std::string::npos) << all;
}

}  // namespace
