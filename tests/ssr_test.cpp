// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>

#include "core/numtext.h"
#include "modeltest.h"
#include "ssr/ssrmodel.h"

namespace {

using modeltest::Texts;

class Ssr : public modeltest::PanelTest {
 protected:
  Ssr() : PanelTest(ssr::model()) {}

  // The design rules give these results to ten significant digits.
  void expectTenDigits(const Texts& values) {
    for (const auto& [k, v] : values) {
      const core::Parsed p = core::parseNumber(store.text(k));
      ASSERT_TRUE(p) << k << " " << store.text(k);
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.10g", p.value);
      EXPECT_EQ(buf, v) << k << " holds " << store.text(k);
    }
  }
};

const Texts kDesign = {
    {"n", "8.230452675"},      {"Dmax", "0.4807692308"}, {"Lp", "0.6144742831"},   {"Ipeak", "1.95"},
    {"Rs", "0.3205128205"},    {"Np", "32.91826517"},    {"Ns", "3.999569218"},    {"Nf", "4.937739775"},
    {"Vauxovp", "18.7037037"}, {"Vauxuvp", "16.968"},    {"Vmosds", "473.296"},    {"Vccd", "70.9944"},
    {"Vod", "57.505464"},      {"Bmocp", "3360"},        {"Rdown", "20.80509434"}, {"Rup", "108.905679"},
};

const Texts kVerify = {
    {"zVacuvp", "77.0155587"}, {"zVovp", "15.45"},        {"zLg", "0.2965035096"},  {"zn", "8.25"},
    {"zVor", "100.2375"},      {"zDmax", "0.4813614263"}, {"zIpeak", "1.96490111"}, {"zIocp", "6.458905937"},
    {"zBmax", "2748.11344"},   {"zBmocp", "3277.972028"}, {"zVds", "473.5335"},     {"zVccd", "71.56"},
    {"zVod", "57.398"},        {"zKrf", "0.513324161"},
};

TEST_F(Ssr, TableHasTheFieldsOfThePanel) {
  EXPECT_EQ(panel.fields.size(), 53u);
  int inputs = 0, editable = 0;
  for (const auto& f : panel.fields) {
    inputs += f.role == core::Role::Input;
    editable += f.role == core::Role::EditableResult;
  }
  EXPECT_EQ(inputs, 23);
  EXPECT_EQ(editable, 4);
  EXPECT_EQ(resetFields(), 53u);
  EXPECT_EQ(steps("design").size(), 16u);
  EXPECT_EQ(steps("verify").size(), 14u);
  // Names are compared with case: n and N-something are different fields.
  EXPECT_NE(&panel.field("n"), &panel.field("Nf"));
  EXPECT_EQ(panel.find("N"), nullptr);
  EXPECT_THROW(panel.field("N"), core::ProgrammingError);
}

TEST_F(Ssr, DesignFromInitialTexts) {
  ASSERT_TRUE(run("design").completed());
  expectTenDigits(kDesign);
  // Full texts, checked by hand: 100 / 12.15, 1.414 × 264 + 100, and 3 / 0.3
  // going through the extended quotient of the divider.
  expectTexts({{"n", "8.23045267489712"}, {"Vmosds", "473.296"}, {"Ipeak", "1.95"}, {"Bmocp", "3360"}});
}

TEST_F(Ssr, VerifyFromInitialTextsWithOrWithoutDesign) {
  ASSERT_TRUE(run("verify").completed());
  expectTenDigits(kVerify);
  const Texts first = all();
  ASSERT_TRUE(run("design").completed());
  ASSERT_TRUE(run("verify").completed());
  for (const auto& [k, v] : kVerify) EXPECT_EQ(store.text(k), first.at(k)) << k;
}

TEST_F(Ssr, RippleFactorOneHalvesTheInductance) {
  set({{"Krf", "1"}});
  ASSERT_TRUE(run("design").completed());
  expectTenDigits({{"Lp", "0.3072371416"},
                   {"Ipeak", "2.6"},
                   {"Rs", "0.2403846154"},
                   {"Np", "21.94551011"},
                   {"Ns", "2.666379479"},
                   {"Nf", "3.291826517"},
                   {"Vauxovp", "18.7037037"},
                   {"Vauxuvp", "16.968"},
                   {"Vmosds", "473.296"},
                   {"Vccd", "70.9944"},
                   {"Vod", "57.505464"},
                   {"Bmocp", "3360"},
                   {"Rdown", "20.80509434"},
                   {"Rup", "108.905679"}});
}

struct Stop {
  const char* name;
  const char* command;
  Texts given;
  std::size_t failedStep;
};

// Test names show the case name, not the bytes of the case.
void PrintTo(const Stop& c, std::ostream* os) { *os << c.name; }

class SsrStops : public Ssr, public testing::WithParamInterface<Stop> {};

TEST_P(SsrStops, KeepLaterFields) {
  const Stop& c = GetParam();
  set({{"Vo", "24"}, {"zNs", "5"}});  // an earlier run with other inputs
  ASSERT_TRUE(run(c.command).completed());
  const Texts before = all();
  set({{"Vo", "12"}, {"zNs", "4"}});
  set(c.given);
  const core::Outcome o = run(c.command);
  EXPECT_EQ(o.failedStep, c.failedStep);
  const auto& commandSteps = steps(c.command);
  for (std::size_t i = c.failedStep; i < commandSteps.size(); ++i) {
    const std::string name(commandSteps[i].result);
    EXPECT_EQ(store.text(name), before.at(name)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SsrStops,
                         testing::Values(Stop{"ripple_zero", "design", {{"Krf", "0"}}, 2},
                                         Stop{"flux_zero", "design", {{"Bmax", "0"}}, 5},
                                         Stop{"prompt_output_voltage", "design", {{"Vo", "填写输出电压"}}, 0},
                                         Stop{"lower_resistor_zero", "verify", {{"zRdown", "0"}}, 0},
                                         Stop{"secondary_turns_zero", "verify", {{"zNs", "0"}}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ssr, LowOverVoltageGivesNegativeLowerResistor) {
  set({{"Vovp", "1"}});
  ASSERT_TRUE(run("design").completed());
  expectTenDigits({{"Vauxovp", "1.419753086"}, {"Rdown", "-97.375625"}, {"Rup", "51.29251029"}});
}

TEST_F(Ssr, ZeroUnderVoltageCompletesInExtendedPrecision) {
  // 0.3 − 3 / 10 is not zero with 3 / 10 held in extended: step 16 divides
  // zero by a tiny number instead of zero by zero.
  set({{"Vacuvp", "0"}});
  ASSERT_TRUE(run("design").completed());
  expectTexts({{"Vauxuvp", "0"}, {"Rdown", "10"}, {"Rup", "0"}});
}

TEST_F(Ssr, ZeroSecondaryTurnsVerifies) {
  set({{"zNs", "0"}});
  EXPECT_EQ(run("verify").failedStep, 3u);
  expectTexts({{"zVovp", "-0.15"}, {"zn", "0"}});
}

TEST_F(Ssr, LowerResistorTenCompletesInExtendedPrecision) {
  set({{"zRdown", "10"}});
  ASSERT_TRUE(run("verify").completed());
  const double vacuvp = core::parseNumber(store.text("zVacuvp")).value;
  EXPECT_LT(vacuvp, 0);
  EXPECT_NEAR(vacuvp, -5.706e-15, 0.001e-15);
  EXPECT_NEAR(core::parseNumber(store.text("zVovp")).value, 28.676, 0.001);
}

TEST_F(Ssr, ResetThenCommands) {
  ASSERT_TRUE(run("design").completed());
  ASSERT_TRUE(run("verify").completed());
  core::runReset(panel, store, U'.');
  expectTexts({{"Vor", "85"},
               {"Vo", "填写输出电压"},
               {"Vovp", "填写输出过压"},
               {"zRup", "调合适电阻"},
               {"Rdown", "0"},
               {"zKrf", "0"},
               {"Krf", "0.5"}});
  const Texts once = all();
  core::runReset(panel, store, U'.');
  EXPECT_EQ(all(), once);
  EXPECT_EQ(run("design").field, "Vo");
  EXPECT_EQ(run("verify").field, "zRup");
  EXPECT_EQ(all(), once);
  set({{"Vo", "12"}, {"Vovp", "15"}, {"Io", "5"}, {"Iocp", "6"}, {"Ae", "130"}});
  ASSERT_TRUE(run("design").completed());
  for (const auto& s : steps("design")) EXPECT_NE(store.text(s.result), "0") << s.result;
}

TEST_F(Ssr, TypedEditableResultsAreNeverRead) {
  set({{"Rdown", "abc"}, {"Vauxovp", ""}, {"Vauxuvp", "x"}, {"Bmocp", "?"}});
  ASSERT_TRUE(run("design").completed());
  expectTenDigits(kDesign);
}

}  // namespace
