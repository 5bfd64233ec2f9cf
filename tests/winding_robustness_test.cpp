// SPDX-License-Identifier: GPL-3.0-or-later
// Every function of the winding physics on fixed-seed random inputs across
// 60 decades, with zeros, negatives, infinities and NaNs among them: it
// returns an error or a result whose every figure is a finite number, and
// the figures keep the relations that hold for any current pulse.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "winding/bulkcap.h"
#include "winding/fit.h"
#include "winding/gap.h"
#include "winding/waveforms.h"
#include "winding/wire.h"

namespace {

using namespace winding;

class Inputs {
 public:
  explicit Inputs(unsigned seed) : rng_(seed) {}
  // Mostly positive magnitudes from 1e-30 to 1e30; now and then a value no
  // input should hold.
  double next() {
    static constexpr double kOdd[] = {
        0.0,    -1.0, -1e-300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
        5e-324, 1e308};
    if (std::uniform_int_distribution<int>(0, 15)(rng_) == 0)
      return kOdd[std::uniform_int_distribution<int>(0, 6)(rng_)];
    return std::pow(10.0, std::uniform_real_distribution<double>(-30, 30)(rng_));
  }
  // A value near a typical one, to reach the deeper branches.
  double near(double typical) {
    if (std::uniform_int_distribution<int>(0, 3)(rng_) == 0) return next();
    return typical * std::pow(10.0, std::uniform_real_distribution<double>(-1.5, 1.5)(rng_));
  }
  int whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

 private:
  std::mt19937 rng_;
};

bool finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

void expectSound(const WindingCurrent& w) {
  ASSERT_TRUE(
      finite({w.peakA, w.valleyA, w.rippleA, w.averageA, w.rmsA, w.pulse.startFraction, w.pulse.widthFraction}));
  EXPECT_GE(w.peakA, w.valleyA);
  EXPECT_GE(w.valleyA, 0);
  // RMS at least the average (Cauchy–Schwarz), at most the peak times √width.
  EXPECT_GE(w.rmsA * (1 + 1e-12), w.averageA);
  EXPECT_LE(w.rmsA, w.peakA * std::sqrt(w.pulse.widthFraction) * (1 + 1e-12));
}

TEST(WindingRobustness, OperatingCurrents) {
  Inputs in(1);
  int good = 0;
  for (int i = 0; i < 20000; ++i) {
    OperatingPoint p;
    p.busVoltageV = in.near(100);
    p.inputPowerW = in.near(30);
    p.switchingFrequencyHz = in.near(1e5);
    p.primaryInductanceH = in.near(1e-3);
    p.primaryTurns = in.near(40);
    p.secondaryTurns = in.near(4);
    p.auxiliaryTurns = in.whole(0, 1) ? in.near(5) : 0;
    p.outputVoltageV = in.near(12);
    p.outputDiodeDropV = in.near(0.5);
    p.outputCurrentA = in.near(2);
    p.auxiliaryDiodeDropV = in.near(0.7);
    p.auxiliaryCurrentA = p.auxiliaryTurns > 0 ? in.near(0.02) : 0;
    p.switchDropV = in.whole(0, 1) ? in.near(1) : 0;
    p.basis = in.whole(0, 1) ? SecondaryBasis::transferredPower : SecondaryBasis::loadCurrent;
    auto r = operatingCurrents(p);
    if (!r) {
      EXPECT_FALSE(r.error().field.empty());
      EXPECT_FALSE(r.error().message.empty());
      continue;
    }
    ++good;
    expectSound(r->primary);
    expectSound(r->secondary);
    expectSound(r->auxiliary);
    EXPECT_GE(r->onFraction, 0);
    EXPECT_LE(r->onFraction + r->demagFraction, 1 + 1e-9);
  }
  EXPECT_GT(good, 1000);  // the typical values get through often enough to test the results
}

TEST(WindingRobustness, WireFitGapAndCapacitor) {
  Inputs in(2);
  int goodFits = 0, goodGaps = 0, goodCaps = 0, goodWires = 0;
  for (int i = 0; i < 20000; ++i) {
    Wire wire{"w", in.near(4e-4), 0, WireKind::round, 1, 0};
    wire.outerDiameterM = wire.conductorDiameterM * (in.whole(0, 9) ? 1.1 : in.near(1));
    wire.strandDiameterM = wire.conductorDiameterM;
    const std::vector<Wire> list{wire, Wire{"l", 0, in.near(1e-3), WireKind::litz, in.whole(-1, 200), in.near(1e-4)}};

    WireRequest q;
    q.rmsCurrentA = in.near(1);
    q.currentDensityAPerM2 = in.near(5e6);
    q.skinDepthM = in.near(2e-4);
    q.maxParallel = in.whole(-1, 10);
    if (auto w = suggestWire(q, list)) {
      ++goodWires;
      EXPECT_TRUE(finite({w->copperAreaM2, w->currentDensityAPerM2}));
      EXPECT_LE(w->currentDensityAPerM2, q.currentDensityAPerM2 * (1 + 1e-9));
    }

    Bobbin b;
    b.windingWidthM = in.near(0.019);
    b.windingHeightM = in.near(0.0048);
    b.tubeWidthM = in.near(0.012);
    Construction c;
    c.marginM = in.whole(0, 1) ? in.near(0.003) : 0;
    c.tapeThicknessM = in.near(5e-5);
    std::vector<WindingSpec> ws{
        {"primary", Side::primary, static_cast<double>(in.whole(0, 3000)), wire, in.whole(0, 4)},
        {"secondary", Side::secondary, static_cast<double>(in.whole(1, 30)), wire, 1}};
    if (auto f = fitWindings(b, c, ws)) {
      ++goodFits;
      EXPECT_TRUE(finite({f->buildM, f->copperFill, f->totalFill}));
      EXPECT_EQ(f->fits, f->buildM <= f->windowHeightM);
      for (const WindingFit& w : f->windings) {
        EXPECT_GE(w.layers, 1);
        EXPECT_GE(w.lastLayerTurns, 1);
        EXPECT_LE(w.lastLayerTurns, w.turnsPerLayer);
        EXPECT_TRUE(finite({w.meanTurnLengthM, w.lastLayerFill}));
      }
    }

    GapInput g;
    g.inductanceH = in.near(1e-3);
    g.turns = in.near(36);
    g.effectiveAreaM2 = in.near(7.6e-5);
    g.pathLengthM = in.near(0.072);
    g.relativePermeability = in.near(3000);
    g.windowHeightM = in.near(0.022);
    g.placement = in.whole(0, 1) ? GapPlacement::centreLeg : GapPlacement::spacer;
    g.centreLegAreaM2 = in.near(7e-5);
    g.outerLegsAreaM2 = in.near(7e-5);
    if (auto r = airGap(g)) {
      ++goodGaps;
      EXPECT_TRUE(finite({r->gapM, r->fringingFactor, r->inductanceFactorH}));
      EXPECT_GT(r->gapM, 0);
      EXPECT_GE(r->fringingFactor, 1);
    }

    BulkCapacitorInput k;
    k.capacitanceF = in.near(68e-6);
    k.lineFrequencyHz = in.near(50);
    k.lowestLineVrms = in.near(85);
    k.inputPowerW = in.near(28);
    k.model = static_cast<ConductionTime>(in.whole(0, 2));
    k.conductionTimeS = in.near(3e-3);
    k.chargeFraction = in.near(0.2);
    if (in.whole(0, 1)) {
      k.reflectedVoltageV = in.near(100);
      k.switchingFrequencyHz = in.near(1e5);
      k.rippleFactor = in.near(0.5);
    }
    if (auto r = bulkCapacitorValley(k)) {
      ++goodCaps;
      EXPECT_TRUE(finite({r->valleyVoltageV, r->conductionTimeS, r->differenceV}));
      EXPECT_GT(r->valleyVoltageV, 0);
      EXPECT_LE(r->valleyVoltageV, r->peakVoltageV);
    }
  }
  EXPECT_GT(goodWires, 500);
  EXPECT_GT(goodFits, 500);
  EXPECT_GT(goodGaps, 500);
  EXPECT_GT(goodCaps, 500);
}

// A result out of range is refused in words: the message quotes a figure
// only when it is a number, never "inf" or "nan".
TEST(WindingRobustness, OutOfRangeSaysNoInfinity) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double v : {inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1e200, -1e-200}) {
    const auto e = requireFiniteResults({1.0, v}, "core.gap");
    ASSERT_TRUE(e) << v;
    EXPECT_EQ(e->field, "core.gap");
    for (const char* word : {"inf", "nan"}) EXPECT_EQ(e->message.find(word), std::string::npos) << e->message;
  }
  EXPECT_FALSE(requireFiniteResults({1.0, -2e-3, 0.0}, "core.gap"));
}

}  // namespace
