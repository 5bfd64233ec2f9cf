// SPDX-License-Identifier: GPL-3.0-or-later
// The core and windings tab's model: a design read from the panels' texts
// with its units made SI, the physics run on a named core and material, and
// every bad input stopped on its field. The physics' own figures are tested
// in their folders; here the wiring between them is.
#include "coretab/coretab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <ostream>
#include <random>
#include <string>

#include "core/command.h"
#include "core/numtext.h"
#include "core/panel.h"
#include "coretab/mas.h"
#include "psr/psrmodel.h"
#include "ssr/ssrmodel.h"

namespace {

using coretab::Designer;

const magnetics::Catalogue& catalogue() {
  static const magnetics::Catalogue c = magnetics::Catalogue::read(KORVANE_TEST_CATALOGUE_DIR);
  return c;
}

const coretab::Model& model() {
  static const coretab::Model m(catalogue());
  return m;
}

const core::PanelModel& panel(Designer d) { return d == Designer::psr ? psr::model() : ssr::model(); }

void run(const core::PanelModel& p, core::FieldStore& s, std::string_view button) {
  core::RunOptions o;
  ASSERT_TRUE(core::runCommand(p.command(button)->steps, s, o).completed()) << button;
}

// A panel's defaults after its design command and its verification, as a
// user who presses both buttons sees them.
core::MemoryFieldStore verified(Designer d) {
  const core::PanelModel& p = panel(d);
  core::MemoryFieldStore s = core::freshStore(p, U'.');
  run(p, s, d == Designer::psr ? "count" : "count1");
  run(p, s, "count3");
  return s;
}

coretab::DesignerDesign read(Designer d, const core::FieldStore& s) {
  auto r = coretab::readDesign(d, s);
  EXPECT_TRUE(r.design) << (r.problems.empty() ? "" : r.problems[0].field + ": " + r.problems[0].message);
  return r.design.value_or(coretab::DesignerDesign{});
}

coretab::TabInputs named(std::string shape, std::string material) {
  coretab::TabInputs in;
  in.shape = std::move(shape);
  in.material = std::move(material);
  return in;
}

double parse(const core::FieldStore& s, std::string_view name) { return core::parseNumber(s.text(name)).value; }

// ---- Reading the designer panels ----

TEST(CoreTabSource, SsrDefaultsInSi) {
  const auto s = verified(Designer::ssr);
  const auto d = read(Designer::ssr, s);
  EXPECT_EQ(d.primaryTurns, 33);
  EXPECT_EQ(d.secondaryTurns, 4);
  EXPECT_EQ(d.auxiliaryTurns, 5);
  EXPECT_DOUBLE_EQ(d.inductanceH, 0.6e-3);     // zLp 0.6 mH
  EXPECT_DOUBLE_EQ(d.frequencyHz, 65e3);       // f 65 KHz
  EXPECT_DOUBLE_EQ(d.currentLimitA, 2.34375);  // Vth_oc/zRs = 0.75/0.32
  EXPECT_EQ(d.lowestLineVrms, 90);
  EXPECT_EQ(d.highestLineVrms, 264);
  EXPECT_EQ(d.outputVoltageV, 12);
  EXPECT_EQ(d.outputCurrentA, 5);
  EXPECT_DOUBLE_EQ(d.diodeDropV, 0.15);
  EXPECT_DOUBLE_EQ(d.efficiency, 0.9);  // ef 90 %
  EXPECT_EQ(d.auxiliaryVoltageV, 15);
  // zBmocp = 1e7·zLp·(Vth_oc/zRs)/zNp/Ae = 1e7·0.6·2.34375/33/130 Gs = 3277.97 Gs = 0.327797 T
  EXPECT_NEAR(d.designerFluxT, 0.6e-3 * 2.34375 / 33 / 130e-6, 1e-9);
}

TEST(CoreTabSource, PsrDefaultsInSi) {
  const auto s = verified(Designer::psr);
  const auto d = read(Designer::psr, s);
  EXPECT_EQ(d.primaryTurns, 96);
  EXPECT_EQ(d.secondaryTurns, 30);
  EXPECT_EQ(d.auxiliaryTurns, 17);
  EXPECT_DOUBLE_EQ(d.inductanceH, 1.6e-3);
  // The PSR's operating frequency is its verified zf:
  // zIpeak = 0.75/1.2 = 0.625 A, zIo = 0.625·3.2·0.9/4 = 0.45 A,
  // zf = 200·26.5·0.45/1.6/0.625²/85 = 44.8941 KHz.
  EXPECT_NEAR(d.frequencyHz, 3816.0 / 85 * 1e3, 1e-6);
  EXPECT_DOUBLE_EQ(d.currentLimitA, 0.625);
  EXPECT_EQ(d.lowestLineVrms, 90);  // ACVmin, not the SSR's Vacmin
  EXPECT_EQ(d.outputVoltageV, 26.5);
  EXPECT_DOUBLE_EQ(d.efficiency, 0.85);
  // zBm = 1e7·0.625·1.6/(96·35) Gs
  EXPECT_NEAR(d.designerFluxT, 0.625 * 1.6e-3 / (96 * 35e-6), 1e-9);
}

struct BadText {
  const char* name;
  Designer from;
  const char* field;
  const char* text;  // written after the verification
  bool rerun;        // the verification pressed again after the text
  const char* problemField;
  const char* says;
};

void PrintTo(const BadText& c, std::ostream* os) { *os << c.name; }

class CoreTabBadTexts : public testing::TestWithParam<BadText> {};

TEST_P(CoreTabBadTexts, NameTheField) {
  const BadText& c = GetParam();
  auto s = verified(c.from);
  s.setText(c.field, c.text);
  if (c.rerun) {
    core::RunOptions o;
    core::runCommand(panel(c.from).command("count3")->steps, s, o);
  }
  const auto r = coretab::readDesign(c.from, s);
  EXPECT_FALSE(r.design);
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_EQ(r.problems[0].field, c.problemField);
  EXPECT_NE(r.problems[0].message.find(c.says), std::string::npos) << r.problems[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoreTabBadTexts,
    testing::Values(BadText{"LpNotANumber", Designer::ssr, "zLp", "0.6x", false, "zLp", "not a number"},
                    BadText{"TurnsNotWhole", Designer::ssr, "zNs", "4.5", true, "zNs", "whole number"},
                    BadText{"NoPrimaryTurns", Designer::psr, "zNp", "0", false, "zNp", "whole number"},
                    // Whole and above 1, but more turns than the tab takes: the message gives the limit.
                    BadText{"TooManyTurns", Designer::ssr, "zNs", "1e15", true, "zNs", "1 to 1000000"},
                    BadText{"TooManyFeedbackTurns", Designer::psr, "zNf", "2000000", true, "zNf", "0 to 1000000"},
                    // A result still "0": the verification has not run.
                    BadText{"NotVerifiedPsr", Designer::psr, "zf", "0", false, "zf", "no result"},
                    BadText{"NotVerifiedSsr", Designer::ssr, "zIpeak", "0", false, "zIpeak", "no result"},
                    // A result unreadable: the verification failed.
                    BadText{"FailedVerification", Designer::psr, "zRs", "0", true, "zIpeak", "verification"},
                    // An input changed after the verification: the results are not this design's.
                    BadText{"StaleResults", Designer::ssr, "Vacmin", "100", false, "zDmax", "changed"},
                    BadText{"NegativeEfficiency", Designer::ssr, "ef", "-5", false, "ef", "above 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoreTabSource, FingerprintSeesAChange) {
  auto s = verified(Designer::ssr);
  const auto d = read(Designer::ssr, s);
  EXPECT_FALSE(coretab::changedSince(d, s));
  s.setText("zRup", s.text("zRup"));  // the same text: no change
  EXPECT_FALSE(coretab::changedSince(d, s));
  s.setText("Vo", "13");
  EXPECT_TRUE(coretab::changedSince(d, s));
  s.setText("Vo", "12");
  EXPECT_FALSE(coretab::changedSince(d, s));
  // Each panel's texts have their own fingerprint.
  EXPECT_NE(coretab::fingerprint(Designer::ssr, s), coretab::fingerprint(Designer::psr, verified(Designer::psr)));
}

// ---- The whole tab on named cores ----

TEST(CoreTabModel, SsrDefaultsOnEtd29InN87) {
  const auto s = verified(Designer::ssr);
  const auto d = read(Designer::ssr, s);
  auto in = named("ETD 29/16/10", "N87");
  in.bulkCapacitanceF = 100e-6;
  const auto r = model().compute(d, in);
  ASSERT_FALSE(r.problem) << r.problem->field << ": " << r.problem->message;
  ASSERT_TRUE(r.geometry && r.design && r.lowLine && r.highLineCore && r.sweep);
  const double ae = r.geometry->effective.areaM2;
  // Ae in mm² on its row, m² inside.
  EXPECT_EQ(r.row("core.Ae")->unit, "mm²");
  EXPECT_NEAR(std::stod(r.row("core.Ae")->value), ae * 1e6, 0.05);
  EXPECT_NE(r.row("core.Ae")->formula.find("Ae = C1/C2"), std::string::npos);
  // B at the limit by hand: Lp·Ilim/(N·Ae) in T, and the designer's zBmocp
  // (on its own Ae of 130 mm²) scaled to this core's Ae.
  const double b = 0.6e-3 * 2.34375 / (33 * ae);
  EXPECT_NEAR(r.design->flux.limitFluxT, b, 1e-12);
  EXPECT_NEAR(r.design->flux.limitFluxT, parse(s, "zBmocp") * 1e-4 * 130e-6 / ae, 1e-6);
  EXPECT_NEAR(std::stod(r.row("flux.limit")->value), b * 1e3, 0.5);  // mT
  // N87 at 100 °C: 0.3898 T by the maker; this design saturates at its limit.
  EXPECT_NEAR(r.design->flux.saturationFluxT, 0.3898, 1e-9);
  EXPECT_TRUE(r.design->flux.saturates);
  EXPECT_FALSE(r.row("flux.limit")->warnings.empty());
  // The operating point: 1.2·Vacmin = 108 V, Pin = 12·5/0.9, f = 65 kHz.
  EXPECT_NEAR(r.design->currents.periodS, 1 / 65e3, 1e-15);
  EXPECT_EQ(r.design->currents.mode, winding::ConductionMode::continuous);
  EXPECT_EQ(r.row("op.mode")->value, "CCM");
  // The gap's AL = L/N²: 0.6 mH/33² = 551 nH.
  EXPECT_NEAR(r.design->gap.inductanceFactorH, 0.6e-3 / (33.0 * 33.0), 1e-15);
  EXPECT_EQ(r.row("gap.AL")->value, "551");
  // The catalogue's bobbin for the shape.
  EXPECT_EQ(r.bobbinName, "Bobbin ETD 29");
  // Three windings, each with a wire, a current density and a resistance.
  for (const char* w : {"primary", "secondary", "auxiliary"}) {
    const std::string k = std::string("wire.") + w;
    ASSERT_TRUE(r.row(k)) << k;
    EXPECT_TRUE(r.row(k + ".J") && r.row(k + ".Rdc")) << k;
    EXPECT_LE(std::stod(r.row(k + ".J")->value), 5.0) << k;
  }
  // The valley of 100 µF at 50 Hz is below 1.2·Vacmin.
  EXPECT_FALSE(r.row("bulk.valley")->warnings.empty());
  // The highest line's bus: the crest √2 × Vacmax = 373 V (PI AN-17 p.8).
  EXPECT_NE(r.row("loss.core.high")->formula.find("at 373 V"), std::string::npos);
  // Losses: core at both lines, every winding, total, temperature, sweep.
  for (const char* k :
       {"loss.core.low", "loss.core.high", "loss.copper.primary", "loss.copper.secondary", "loss.copper.auxiliary",
        "loss.total", "thermal.rise", "thermal.hotSpot", "sweep.lowest", "sweep.allowed", "sweep.saturation"})
    EXPECT_TRUE(r.row(k)) << k;
  EXPECT_GT(r.lowLine->totalW, 0);
  EXPECT_NEAR(r.lowLine->shareOfOutput, r.lowLine->totalW / 60.0, 1e-12);  // Po = 12 V · 5 A
  EXPECT_EQ(r.sweep->points.size(), 200u);
  // The fewest turns that do not saturate, by hand: Lp·Ilim/(N·Ae) ≤ 0.3898 T.
  EXPECT_EQ(*r.minimumTurnsForSaturation, std::ceil(0.6e-3 * 2.34375 / (ae * 0.3898)));
  EXPECT_FALSE(r.row("sweep.saturation")->warnings.empty());
  // Every row has what the tab, the report and copy-as-table show.
  for (const coretab::Row& row : r.rows) {
    EXPECT_FALSE(row.caption.empty()) << row.key;
    EXPECT_FALSE(row.value.empty()) << row.key;
    EXPECT_FALSE(row.formula.empty()) << row.key;
    EXPECT_FALSE(row.source.empty()) << row.key;
    EXPECT_EQ(row.value.find("nan"), std::string::npos) << row.key;
    EXPECT_NE(row.value.front(), '-') << row.key;  // no negative figure
  }
}

TEST(CoreTabModel, PsrDefaultsOnE25In3C95RunDiscontinuous) {
  const auto d = read(Designer::psr, verified(Designer::psr));
  const auto r = model().compute(d, named("EE25", "3C95"));  // found by alias
  ASSERT_FALSE(r.problem) << r.problem->field << ": " << r.problem->message;
  EXPECT_EQ(r.shapeName, "E 25/13/7");
  EXPECT_EQ(r.design->currents.mode, winding::ConductionMode::discontinuous);
  EXPECT_EQ(r.row("op.mode")->value, "DCM");
  // DCM: the primary's peak is Ip = √(2·Pin/(Lp·f)), Pin = 26.5·0.45/0.85.
  const double pin = 26.5 * 0.45 / 0.85;
  EXPECT_NEAR(r.design->currents.primary.peakA, std::sqrt(2 * pin / (1.6e-3 * d.frequencyHz)), 1e-9);
  EXPECT_NEAR(r.design->flux.limitFluxT, 1.6e-3 * 0.625 / (96 * r.geometry->effective.areaM2), 1e-12);
  EXPECT_TRUE(r.lowLine && r.sweep);
  EXPECT_FALSE(r.design->flux.saturates);
}

// The duty row's printed equation gives the duty it shows. By hand, the PSR
// defaults (Np 96, Ns 30, Vo 26.5 V, Vf 0.3 V, Lp 1.6 mH, f = 3816/85 kHz,
// Pin = 26.5·0.45/0.85 = 14.03 W) at 1.2 × 90 V = 108 V: Ipk =
// √(2·14.03/(1.6e-3 · 44894)) = 0.625 A and D = Lp·Ipk·f/Vmin =
// 1.6e-3 · 0.625 · 44894/108 = 0.416; V_OR = 3.2 · 26.8 = 85.76 V, whose
// V_OR/(V_OR + Vmin) = 85.76/193.76 = 0.443 is the continuous-mode duty, not
// this one.
TEST(CoreTabModel, DutyFormulaInDiscontinuousModeIsTheOneComputed) {
  const auto d = read(Designer::psr, verified(Designer::psr));
  const auto r = model().compute(d, named("E 25/13/7", "3C95"));
  ASSERT_FALSE(r.problem) << r.problem->field << ": " << r.problem->message;
  ASSERT_EQ(r.design->currents.mode, winding::ConductionMode::discontinuous);
  const double f = 3816.0 / 85 * 1e3, pin = 26.5 * 0.45 / 0.85;
  const double ipk = std::sqrt(2 * pin / (1.6e-3 * f));
  EXPECT_NEAR(ipk, 0.625, 1e-9);
  const double duty = 1.6e-3 * ipk * f / 108;
  EXPECT_NEAR(r.design->currents.onFraction, duty, 1e-9);
  EXPECT_EQ(r.row("op.D")->value, "0.416");
  const std::string& formula = r.row("op.D")->formula;
  EXPECT_EQ(formula.find("VOR/(VOR + Vmin)"), std::string::npos) << formula;
  EXPECT_NE(formula.find("D = Lp·Ipk·f/Vmin = 1.60 mH · 0.625 A · 44.89 kHz / 108 V = 0.416"), std::string::npos)
      << formula;
}

// The sweep's layers follow what a layer holds, N_L = floor((bw − 2M)/(n·do))
// (MAGNETICS.md §7), not the turns the design happens to wind in it: a
// winding of one part-filled layer stays in one layer until its turns pass
// N_L. The floor is taken here by hand from the fit's usable width and each
// wire's outer diameter.
TEST(CoreTabModel, SweepLayersFollowWhatALayerHolds) {
  const auto d = read(Designer::ssr, verified(Designer::ssr));
  auto in = named("ETD 29/16/10", "3C95");
  const auto r = model().compute(d, in);
  ASSERT_FALSE(r.problem) << r.problem->field << ": " << r.problem->message;
  ASSERT_TRUE(r.sweepPlan);
  const losses::SweepInput& si = r.sweepPlan->input;
  ASSERT_EQ(si.turnsPerLayer.size(), si.design.windings.size());
  bool partFilled = false;
  for (std::size_t k = 0; k < si.design.windings.size(); ++k) {
    const std::string& name = si.design.windings[k].name;
    for (std::size_t i = 0; i < r.design->windings.size(); ++i) {
      const winding::WindingResult& w = r.design->windings[i];
      if (winding::roleName(w.role) != name) continue;
      const double pitch = w.wire.parallel * w.wire.wire.outerDiameterM;
      const double holds = std::floor(r.design->fit.usableWidthM / pitch * (1 + 1e-12));
      EXPECT_EQ(si.turnsPerLayer[k], holds) << name;
      if (r.design->fit.windings[i].layers == 1 && w.turns < holds) partFilled = true;
      const std::string& text = r.row("fit." + name + ".layers")->formula;
      EXPECT_NE(text.find(") = " + std::to_string(static_cast<int>(holds)) + " a layer"), std::string::npos) << text;
    }
  }
  EXPECT_TRUE(partFilled) << "the case must have a winding whose one layer is not full";
}

// A pot core is round, so its box for the temperature rise is A × 2B × A
// (Ferroxcube's and EPCOS's drawings of a P set: Ø A, height 2B). By hand
// for P 30/19 (means A 30.0, B 9.4 mm; MAS C 20–23 mm is not its depth):
// A_t = 2(30 · 18.8 + 18.8 · 30 + 30 · 30) = 4056 mm². With C, or the
// derived bobbin's flange of 24.4 mm, as the depth it would be 3509 mm²,
// and ΔT about 12 % high. The pot core's effective parameters never read
// C (MAGNETICS.md §1.2, P), and the smallest pot cores have none at all: the
// box must not need it.
TEST(CoreTabModel, PotCoreBoxIsRoundOfItsDiameter) {
  const auto d = read(Designer::ssr, verified(Designer::ssr));
  const auto r = model().compute(d, named("P 30/19", "3C95"));
  ASSERT_FALSE(r.problem) << r.problem->field << ": " << r.problem->message;
  ASSERT_TRUE(r.lowLine);
  EXPECT_NEAR(r.lowLine->surfaceM2 * 1e6, 4056, 0.5);
  const auto p = read(Designer::psr, verified(Designer::psr));
  const auto small = model().compute(p, named("P 7.4/4.0", "3C95"));
  if (small.problem) {
    EXPECT_EQ(small.problem->message.find("no outer size"), std::string::npos) << small.problem->message;
  }
}

// An RM core's outline is A by J, across the flats (Ferroxcube's RM8/I
// drawing: 23.2 × 19.7 mm and 16.4 mm high; its C of 10.8 mm is not a side
// of the box). By hand for RM 8 from the means of MAS's limits: A 22.75,
// 2B = 16.4, J 19.3 mm; the catalogue's bobbin flange is less than J, so
// A_t = 2(22.75 · 16.4 + 16.4 · 19.3 + 19.3 · 22.75) = 2257.4 mm².
TEST(CoreTabModel, RmCoreBoxIsAcrossItsFlats) {
  const auto d = read(Designer::psr, verified(Designer::psr));
  const auto r = model().compute(d, named("RM 8", "3C95"));
  ASSERT_FALSE(r.problem) << r.problem->field << ": " << r.problem->message;
  ASSERT_TRUE(r.lowLine);
  ASSERT_TRUE(r.bobbin);
  EXPECT_LT(r.bobbin->tube->depthM + 2 * r.bobbin->windingHeightM, 19.3e-3);
  EXPECT_NEAR(r.lowLine->surfaceM2 * 1e6, 2257.4, 0.5);
}

TEST(CoreTabModel, DutyFormulaInContinuousModeIsTheVoltSecondBalance) {
  // SSR defaults: Np 33, Ns 4, Vo 12 V, Vf 0.15 V: V_OR = 8.25 · 12.15 =
  // 100.2 V; at 108 V, D = 100.2/208.2 = 0.481.
  const auto d = read(Designer::ssr, verified(Designer::ssr));
  const auto r = model().compute(d, named("ETD 29/16/10", "3C95"));
  ASSERT_FALSE(r.problem) << r.problem->field << ": " << r.problem->message;
  ASSERT_EQ(r.design->currents.mode, winding::ConductionMode::continuous);
  EXPECT_EQ(r.row("op.D")->value, "0.481");
  EXPECT_NE(r.row("op.D")->formula.find("D = VOR/(VOR + Vmin) = 100 V/(100 V + 108 V) = 0.481"), std::string::npos)
      << r.row("op.D")->formula;
}

TEST(CoreTabModel, SsrInDiscontinuousModeWithALowerInductance) {
  auto s = verified(Designer::ssr);
  s.setText("zLp", "0.2");
  run(ssr::model(), s, "count3");
  const auto d = read(Designer::ssr, s);
  EXPECT_DOUBLE_EQ(d.inductanceH, 0.2e-3);
  const auto r = model().compute(d, named("ETD 29/16/10", "3C95"));
  ASSERT_TRUE(r.design);
  EXPECT_EQ(r.design->currents.mode, winding::ConductionMode::discontinuous);
}

TEST(CoreTabModel, SwitchingFrequencyOverride) {
  const auto d = read(Designer::ssr, verified(Designer::ssr));
  auto in = named("ETD 29/16/10", "3C95");
  in.switchingFrequencyHz = 100e3;
  const auto r = model().compute(d, in);
  ASSERT_TRUE(r.design);
  EXPECT_DOUBLE_EQ(r.design->currents.periodS, 1e-5);
  in.switchingFrequencyHz = -1;
  const auto bad = model().compute(d, in);
  ASSERT_TRUE(bad.problem);
  EXPECT_EQ(bad.problem->field, "switchingFrequency");
}

TEST(CoreTabModel, ChosenAndTripleInsulatedWires) {
  const auto d = read(Designer::ssr, verified(Designer::ssr));
  auto in = named("ETD 29/16/10", "N87");
  in.wires[0] = {"Round 0.5 - Grade 2", 1};
  in.tripleInsulatedSecondary = true;
  const auto r = model().compute(d, in);
  ASSERT_TRUE(r.design) << r.problem->message;
  EXPECT_EQ(r.row("wire.primary")->value, "Round 0.5 - Grade 2");
  EXPECT_NE(r.row("wire.primary")->formula.find("chosen"), std::string::npos);
  for (const winding::WindingResult& w : r.design->windings)
    if (w.role == winding::Role::secondary) {
      EXPECT_EQ(w.wire.wire.kind, winding::WireKind::tripleInsulated);
    }
  // J of the chosen wire by hand: Irms/(π/4·0.5²) in A/mm².
  const double j = r.design->currents.primary.rmsA / (M_PI / 4 * 0.25);
  EXPECT_NEAR(std::stod(r.row("wire.primary.J")->value), j, 0.01);
}

TEST(CoreTabModel, SpacerInEveryLeg) {
  const auto d = read(Designer::ssr, verified(Designer::ssr));
  auto in = named("ETD 29/16/10", "N87");
  in.gap = winding::GapPlacement::spacer;
  const auto r = model().compute(d, in);
  ASSERT_TRUE(r.design) << r.problem->message;
  ASSERT_TRUE(r.design->gap.spacerThicknessM);
  EXPECT_LT(*r.design->gap.spacerThicknessM, r.design->gap.gapM);  // about half the centre-leg gap
  EXPECT_TRUE(r.row("gap.spacer"));
  const auto doc = coretab::writeMas(d, in, r);
  ASSERT_TRUE(doc.json);
  EXPECT_NE(doc.json->find("\"additive\""), std::string::npos);
}

// The exported core's outer size (MAS processedDescription width, height,
// depth), after the effective parameters: the number after each key.
double exportedSize(const std::string& json, const std::string& key) {
  const std::size_t from = json.find("\"effectiveParameters\"");
  const std::size_t at = json.find("\"" + key + "\": ", from);
  if (from == std::string::npos || at == std::string::npos) return NAN;
  return std::stod(json.substr(at + key.size() + 4));
}

// By hand from the means of the catalogue's limits: P 30/19 is a round set
// Ø 30.0 mm, 2 × 9.4 = 18.8 mm high (its geometry reads no C, so the depth
// is the diameter); E 42/21/15 (B 21.0, D 15.15 mm) closed by a plate of
// its own yoke, B − D = 5.85 mm, is 21.0 + 5.85 = 26.85 mm high, not
// 2B = 42.0 mm, and with a 1 mm plate 22.0 mm.
TEST(CoreTabModel, ExportedOuterSizeOfPotCoreAndPlate) {
  const auto d = read(Designer::ssr, verified(Designer::ssr));
  {
    const auto in = named("P 30/19", "3C95");
    const auto r = model().compute(d, in);
    ASSERT_FALSE(r.problem) << r.problem->field << ": " << r.problem->message;
    const auto doc = coretab::writeMas(d, in, r);
    ASSERT_TRUE(doc.json) << doc.problem->message;
    EXPECT_NEAR(exportedSize(*doc.json, "width"), 30.0e-3, 1e-9);
    EXPECT_NEAR(exportedSize(*doc.json, "height"), 18.8e-3, 1e-9);
    EXPECT_NEAR(exportedSize(*doc.json, "depth"), 30.0e-3, 1e-9);
  }
  {
    auto in = named("E 42/21/15", "3C95");
    in.construction.kind = magnetics::Construction::Kind::PieceAndPlate;
    in.deriveBobbin = true;  // the pair's bobbin is twice the window's height
    const auto p = read(Designer::psr, verified(Designer::psr));
    const auto r = model().compute(p, in);
    ASSERT_FALSE(r.problem) << r.problem->field << ": " << r.problem->message;
    const auto doc = coretab::writeMas(p, in, r);
    ASSERT_TRUE(doc.json) << doc.problem->message;
    EXPECT_NEAR(exportedSize(*doc.json, "height"), 26.85e-3, 1e-9);
    in.construction.plateThicknessM = 1e-3;
    const auto r1 = model().compute(p, in);
    ASSERT_FALSE(r1.problem) << r1.problem->field << ": " << r1.problem->message;
    const auto doc1 = coretab::writeMas(p, in, r1);
    ASSERT_TRUE(doc1.json) << doc1.problem->message;
    EXPECT_NEAR(exportedSize(*doc1.json, "height"), 22.0e-3, 1e-9);
  }
}

TEST(CoreTabModel, CustomCoreTypedInSi) {
  const auto d = read(Designer::ssr, verified(Designer::ssr));
  coretab::TabInputs in;
  in.material = "N87";
  coretab::CustomCoreInput c;
  c.core.areaM2 = 76e-6;
  c.core.lengthM = 72e-3;
  c.core.volumeM3 = 5470e-9;
  c.core.windowWidthM = 6.6e-3;
  c.core.windowHeightM = 22e-3;
  c.core.column = magnetics::Column{magnetics::Column::Outline::Round, 9.8e-3, 9.8e-3};
  c.box = {30e-3, 32e-3, 21e-3};
  in.custom = c;
  const auto r = model().compute(d, in);
  ASSERT_FALSE(r.problem) << r.problem->field << ": " << r.problem->message;
  EXPECT_EQ(r.row("core.Ae")->value, "76.0");
  EXPECT_EQ(r.row("core.Ve")->value, "5470");
  EXPECT_NE(r.row("core.Ae")->formula.find("typed in"), std::string::npos);
  EXPECT_NEAR(r.design->flux.limitFluxT, 0.6e-3 * 2.34375 / (33 * 76e-6), 1e-12);
  EXPECT_TRUE(r.lowLine);
}

struct BadInput {
  const char* name;
  void (*change)(coretab::TabInputs&);
  const char* field;
  const char* says;
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

// A custom core of ETD 29's le, Ve, window and column with the Ae given,
// and no outer size.
coretab::CustomCoreInput customCore(double effectiveAreaM2) {
  coretab::CustomCoreInput c;
  c.core = {effectiveAreaM2,
            72e-3,
            5470e-9,
            std::nullopt,
            6.6e-3,
            22e-3,
            magnetics::Column{magnetics::Column::Outline::Round, 9.8e-3, 9.8e-3}};
  return c;
}

class CoreTabBadInputs : public testing::TestWithParam<BadInput> {};

TEST_P(CoreTabBadInputs, StopOnTheField) {
  const BadInput& c = GetParam();
  const auto d = read(Designer::ssr, verified(Designer::ssr));
  auto in = named("ETD 29/16/10", "N87");
  c.change(in);
  const auto r = model().compute(d, in);
  ASSERT_TRUE(r.problem);
  EXPECT_EQ(r.problem->field, c.field) << r.problem->message;
  EXPECT_NE(r.problem->message.find(c.says), std::string::npos) << r.problem->message;
  EXPECT_FALSE(coretab::writeMas(d, in, r).json && !r.design);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoreTabBadInputs,
    testing::Values(
        BadInput{"UnknownShape", [](coretab::TabInputs& in) { in.shape = "ETD 99"; }, "shape", "ETD 99"},
        BadInput{"UnknownMaterial", [](coretab::TabInputs& in) { in.material = "X99"; }, "material", "X99"},
        // N45 has its saturation at 100 °C but no loss coefficients.
        BadInput{"MaterialWithoutLossCoefficients", [](coretab::TabInputs& in) { in.material = "N45"; }, "material",
                 "Steinmetz"},
        BadInput{"MaterialWithoutHotSaturation", [](coretab::TabInputs& in) { in.material = "C350"; }, "material",
                 "saturation"},
        BadInput{"CustomCoreWithZeroArea",
                 [](coretab::TabInputs& in) {
                   in.custom = coretab::CustomCoreInput{};
                   in.custom->core.lengthM = 0.07;
                   in.custom->core.volumeM3 = 5e-6;
                   in.custom->core.windowWidthM = 6e-3;
                   in.custom->core.windowHeightM = 20e-3;
                 },
                 "custom.Ae", "Ae"},
        BadInput{"CustomCoreWithoutOuterSize", [](coretab::TabInputs& in) { in.custom = customCore(76e-6); },
                 "custom.box", "outer size"},
        BadInput{"UnknownWire", [](coretab::TabInputs& in) { in.wires[1].name = "Round 99"; }, "wire.secondary",
                 "Round 99"},
        BadInput{"WireTooWideForTheBobbin",
                 [](coretab::TabInputs& in) {
                   in.wires[0] = {"Round 6.0 - Triple Build", 4};
                 },
                 "wire.primary", "primary"},
        BadInput{"BobbinOfAnotherShape", [](coretab::TabInputs& in) { in.bobbin = "Bobbin ETD 34"; }, "bobbin",
                 "ETD 34"},
        BadInput{"MarginsLeaveNoWidth", [](coretab::TabInputs& in) { in.marginM = 10e-3; }, "margin", "margin"},
        BadInput{"NoCapacitance", [](coretab::TabInputs& in) { in.bulkCapacitanceF = 0; }, "bulkCapacitance",
                 "capacitance"},
        BadInput{"NoLineFrequency",
                 [](coretab::TabInputs& in) {
                   in.bulkCapacitanceF = 100e-6;
                   in.lineFrequencyHz = 0;
                 },
                 "lineFrequency", "line frequency"},
        BadInput{"CurrentDensityNotANumber", [](coretab::TabInputs& in) { in.currentDensityAPerM2 = std::nan(""); },
                 "currentDensity", "current density"},
        BadInput{"NoParallelWires", [](coretab::TabInputs& in) { in.wires[2].parallel = 0; }, "wire.auxiliary",
                 "parallel"},
        BadInput{"NoPrimaryTurns", [](coretab::TabInputs& in) { in.primaryTurns = 0; }, "primaryTurns",
                 "primary turns"},
        BadInput{"HalfATurn", [](coretab::TabInputs& in) { in.primaryTurns = 32.5; }, "primaryTurns", "whole number"},
        BadInput{"TurnsNotANumber", [](coretab::TabInputs& in) { in.primaryTurns = std::nan(""); }, "primaryTurns",
                 "primary turns"},
        // Far more turns than the window holds: the gap they need is no gap.
        BadInput{"TurnsNoGapCanTake", [](coretab::TabInputs& in) { in.primaryTurns = 100000; }, "primaryTurns",
                 "with 100000 turns, the gap"},
        BadInput{"CustomAreaNoGapCanTake",
                 [](coretab::TabInputs& in) {
                   in.custom = customCore(1e24);
                   in.custom->box = {30e-3, 31e-3, 22e-3};
                 },
                 "custom.Ae", "less Ae"},
        // Wires so thin that their copper runs the transformer away.
        BadInput{"CurrentDensityBeyondReason", [](coretab::TabInputs& in) { in.currentDensityAPerM2 = 1e36; },
                 "currentDensity", "winding's copper"},
        BadInput{"SweepTooLong", [](coretab::TabInputs& in) { in.sweepCount = 1000000; }, "sweepCount", "1000"},
        BadInput{"AmbientNotANumber", [](coretab::TabInputs& in) { in.ambientC = std::nan(""); }, "ambient", "ambient"},
        // A toroid is wound without a bobbin, which the fit needs.
        BadInput{"ToroidHasNoBobbin", [](coretab::TabInputs& in) { in.shape = "T 25/15/10"; }, "bobbin", "toroid"},
        // The core without a gap gives less than zLp.
        BadInput{"InductanceBeyondTheUngappedCore", [](coretab::TabInputs& in) { in.material = "K1"; }, "zLp",
                 "without a gap"}),
    [](const auto& info) { return std::string(info.param.name); });

// The temperature comes from the worse of the two lines (the larger total
// loss), whichever it is. On the SSR defaults in ETD 29 of 3C95, up to about
// 45 turns the core leads and the highest line's shorter on-time raises it
// (iGSE: 1.98 W against 1.48 W at 33 turns); from 60 turns the copper leads,
// which the lowest line's currents raise (3.38 W against 2.77 W).
TEST(CoreTabModel, TheWorseLineDrivesTheTemperature) {
  const auto d = read(Designer::ssr, verified(Designer::ssr));
  bool sawHigh = false, sawLow = false;
  for (double np : {18.0, 22.0, 26.0, 33.0, 45.0, 60.0, 80.0, 100.0}) {
    auto in = named("ETD 29/16/10", "3C95");
    in.primaryTurns = np;
    in.sweep = false;
    const auto r = model().compute(d, in);
    ASSERT_FALSE(r.problem) << np << ": " << r.problem->message;
    ASSERT_TRUE(r.lowLine && r.highLine) << np;
    const bool high = r.highLine->totalW > r.lowLine->totalW;
    EXPECT_EQ(r.highLineWorst, high) << np;
    const losses::LossBudget& worse = high ? *r.highLine : *r.lowLine;
    const losses::LossBudget& other = high ? *r.lowLine : *r.highLine;
    EXPECT_EQ(r.worstLine(), high ? &*r.highLine : &*r.lowLine);
    // Three significant digits on the rows; the other line's figure differs
    // by more than that where the test tells them apart.
    const auto near = [](const std::string& text, double x) { return std::abs(std::stod(text) - x) <= 0.006 * x; };
    EXPECT_TRUE(near(r.row("thermal.rise")->value, worse.hotSpot.surfaceRiseK)) << np;
    EXPECT_TRUE(near(r.row("thermal.hotSpot")->value, worse.hotSpot.hotSpotC)) << np;
    EXPECT_TRUE(near(r.row("loss.total")->value, worse.totalW)) << np;
    if (std::abs(other.hotSpot.surfaceRiseK - worse.hotSpot.surfaceRiseK) > 0.02 * worse.hotSpot.surfaceRiseK) {
      EXPECT_FALSE(near(r.row("thermal.rise")->value, other.hotSpot.surfaceRiseK)) << np;
      (high ? sawHigh : sawLow) = true;
    }
    EXPECT_NE(r.row("thermal.rise")->formula.find(high ? "highest line" : "lowest line"), std::string::npos);
    // Each line's core loss at its own temperature.
    EXPECT_TRUE(near(r.row("loss.core.low")->value, r.lowLine->core.lossW)) << np;
    EXPECT_TRUE(near(r.row("loss.core.high")->value, r.highLine->core.lossW)) << np;
    EXPECT_TRUE(near(r.row("loss.share")->value, worse.shareOfOutput * 100)) << np;
  }
  EXPECT_TRUE(sawHigh) << "no turn count where the highest line is the worse";
  EXPECT_TRUE(sawLow) << "no turn count where the lowest line is the worse";
}

// The tab's own turns: the secondary and the auxiliary follow their ratio
// (rounded), the inductance stays, so AL and the flux follow 1/N² and 1/N.
TEST(CoreTabModel, TheTabsOwnTurnsCarryTheOthers) {
  const auto d = read(Designer::ssr, verified(Designer::ssr));
  auto in = named("ETD 29/16/10", "N87");
  in.primaryTurns = 40;
  const auto r = model().compute(d, in);
  ASSERT_FALSE(r.problem) << r.problem->message;
  EXPECT_EQ(d.primaryTurns, 33);  // the designer's design stays
  EXPECT_EQ(r.primaryTurns, 40);
  EXPECT_EQ(r.secondaryTurns, 5);            // round(4 · 40/33) = round(4.85)
  EXPECT_EQ(r.auxiliaryTurns, 6);            // round(5 · 40/33) = round(6.06)
  EXPECT_EQ(r.row("gap.AL")->value, "375");  // 0.6 mH/40² = 375 nH
  const double ae = r.geometry->effective.areaM2;
  EXPECT_NEAR(r.design->flux.limitFluxT, 0.6e-3 * 2.34375 / (40 * ae), 1e-12);
  EXPECT_EQ(r.sweep->points[std::size_t(r.sweep->designIndex)].primaryTurns, 40);
  // The designer's own turns given again are the designer's design.
  in.primaryTurns = 33;
  const auto same = model().compute(d, in);
  EXPECT_EQ(same.row("gap.AL")->value, "551");
}

// The sweep after the rows is the sweep with them.
TEST(CoreTabModel, ASweepAddedLaterIsTheSame) {
  const auto d = read(Designer::ssr, verified(Designer::ssr));
  auto in = named("ETD 29/16/10", "N87");
  const auto whole = model().compute(d, in);
  in.sweep = false;
  auto later = model().compute(d, in);
  EXPECT_FALSE(later.sweep);
  EXPECT_FALSE(later.row("sweep.lowest"));
  coretab::Model::addSweep(later);
  ASSERT_TRUE(later.sweep && whole.sweep);
  ASSERT_EQ(later.rows.size(), whole.rows.size());
  for (std::size_t i = 0; i < whole.rows.size(); ++i) {
    EXPECT_EQ(later.rows[i].key, whole.rows[i].key);
    EXPECT_EQ(later.rows[i].formula, whole.rows[i].formula) << whole.rows[i].key;
  }
  ASSERT_EQ(later.sweep->points.size(), whole.sweep->points.size());
  for (std::size_t i = 0; i < whole.sweep->points.size(); ++i)
    EXPECT_EQ(later.sweep->points[i].totalW, whole.sweep->points[i].totalW);
  // Twice is once.
  coretab::Model::addSweep(later);
  EXPECT_EQ(later.rows.size(), whole.rows.size());
}

TEST(CoreTabModel, TurnsThatDoNotFitAreSaidOnTheBuild) {
  auto s = verified(Designer::ssr);
  s.setText("zNp", "150");
  s.setText("zNs", "18");
  run(ssr::model(), s, "count3");
  const auto d = read(Designer::ssr, s);
  const auto r = model().compute(d, named("ETD 29/16/10", "N87"));
  ASSERT_TRUE(r.design) << r.problem->field << ": " << r.problem->message;
  EXPECT_FALSE(r.design->fit.fits);
  const coretab::Row* build = r.row("fit.build");
  ASSERT_TRUE(build);
  ASSERT_FALSE(build->warnings.empty());
  EXPECT_NE(build->formula.find(">"), std::string::npos) << build->formula;
}

// Random texts in the fields read, the verification pressed again: a design
// or a problem on a field, and a tab of finite, non-negative figures or a
// problem on a field; never a crash or a "nan" on screen.
TEST(CoreTabModel, RandomTextsGiveNumbersOrProblems) {
  const char* texts[] = {"", "abc", "0", "-1", "1e308", "1e-300", "0.001", "3", "33", "4.5", "100", "1000", "90"};
  std::mt19937 random(20261221);
  const auto names = coretab::fieldsRead(Designer::ssr);
  for (int trial = 0; trial < 150; ++trial) {
    auto s = verified(Designer::ssr);
    const int changes = 1 + static_cast<int>(random() % 3);
    for (int k = 0; k < changes; ++k) s.setText(names[random() % names.size()], texts[random() % std::size(texts)]);
    core::RunOptions o;
    core::runCommand(ssr::model().command("count3")->steps, s, o);
    const auto rd = coretab::readDesign(Designer::ssr, s);
    if (!rd.design) {
      ASSERT_EQ(rd.problems.size(), 1u);
      EXPECT_TRUE(s.contains(rd.problems[0].field)) << rd.problems[0].field;
      continue;
    }
    auto in = named("ETD 29/16/10", "3C95");
    in.sweepCount = 20;
    const auto r = model().compute(*rd.design, in);
    if (r.problem) {
      EXPECT_FALSE(r.problem->field.empty());
    }
    for (const coretab::Row& row : r.rows) {
      EXPECT_EQ(row.value.find("nan"), std::string::npos) << row.key;
      EXPECT_EQ(row.value.find("inf"), std::string::npos) << row.key;
      EXPECT_NE(row.value.front(), '-') << row.key;
    }
  }
}

// ---- The MAS document ----

TEST(CoreTabMas, HoldsTheMagneticAndItsOutputs) {
  const auto d = read(Designer::ssr, verified(Designer::ssr));
  const auto in = named("ETD 29/16/10", "N87");
  const auto r = model().compute(d, in);
  const auto doc = coretab::writeMas(d, in, r);
  ASSERT_TRUE(doc.json) << doc.problem->message;
  const std::string& j = *doc.json;
  for (const char* s :
       {"\"shape\": \"ETD 29/16/10\"", "\"material\": \"N87\"", "\"numberTurns\": 33", "\"numberTurns\": 4",
        "\"numberTurns\": 5", "\"processedDescription\"", "\"effectiveArea\"", "\"coreLosses\"", "\"windingLosses\"",
        "\"maximumTemperature\"", "\"bobbin\": \"Bobbin ETD 29\"", "\"magnetizingInductance\""})
    EXPECT_NE(j.find(s), std::string::npos) << s;
  EXPECT_EQ(j.find("nan"), std::string::npos);
  EXPECT_EQ(j.find("inf"), std::string::npos);
  // Both lines, each with its outputs, in the same order.
  const auto count = [&](std::string_view what) {
    int n = 0;
    for (std::size_t at = j.find(what); at != std::string::npos; at = j.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("\"name\": \"Lowest line\""), 1);
  EXPECT_EQ(count("\"name\": \"Highest line\""), 1);
  EXPECT_EQ(count("\"methodUsed\": \"iGSE\""), 2);
  EXPECT_EQ(count("\"methodUsed\": \"McLyman\""), 2);
  const std::size_t outputs = j.find("\"outputs\"");
  const std::size_t high = j.find("\"maximumTemperature\"", j.find("\"maximumTemperature\"", outputs) + 1);
  ASSERT_NE(high, std::string::npos);
  EXPECT_NEAR(std::stod(j.substr(j.find(':', high) + 1)), r.highLine->hotSpot.hotSpotC, 1e-9);
}

// The suggested wires of both designers' defaults are sizes sold from stock:
// the SSR's auxiliary winding gets 0.071 mm (R 20), not 41.5 AWG.
TEST(CoreTabModel, SuggestsStockWires) {
  for (Designer d : {Designer::ssr, Designer::psr}) {
    const auto r = model().compute(read(d, verified(d)), named("ETD 29/16/10", "N87"));
    ASSERT_FALSE(r.problem) << r.problem->message;
    for (const std::string& name : r.wireNames) {
      const magnetics::Wire* w = catalogue().wire(name);
      ASSERT_NE(w, nullptr) << name;
      EXPECT_TRUE(magnetics::isStockSize(*w)) << name;
    }
    if (d == Designer::ssr) {
      EXPECT_EQ(r.wireNames[2], "Round 0.071 - Grade 1");
    }
  }
}

TEST(CoreTabMas, StringsAreEscaped) { EXPECT_EQ(coretab::jsonString("a\"b\\c\n\x01µ"), "\"a\\\"b\\\\c\\n\\u0001µ\""); }

}  // namespace
