// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "modeltest.h"
#include "psr/psrmodel.h"
#include "psr_expected.h"

namespace {

using modeltest::Texts;
const Texts& kDesign = expected::kPsrDesign;
const Texts& kVerify = expected::kPsrVerify;

class Psr : public modeltest::PanelTest {
 protected:
  Psr() : PanelTest(psr::model()) {}
};

TEST_F(Psr, TableHasTheFieldsOfThePanel) {
  EXPECT_EQ(panel.fields.size(), 48u);
  int inputs = 0;
  for (const auto& f : panel.fields) inputs += f.role == core::Role::Input;
  EXPECT_EQ(inputs, 23);
  EXPECT_EQ(resetFields(), 47u);
  EXPECT_EQ(steps("design").size(), 13u);
  EXPECT_EQ(steps("verify").size(), 12u);
  // Every step reads and writes fields of this panel, and writes results only.
  for (const auto& c : panel.commands)
    for (const auto& s : c.steps) {
      ASSERT_NE(panel.find(s.result), nullptr) << s.result;
      EXPECT_NE(panel.find(s.result)->role, core::Role::Input) << s.result;
      for (auto read : s.reads) EXPECT_NE(panel.find(read), nullptr) << read;
    }
}

TEST_F(Psr, FreshPanel) {
  for (const auto& f : panel.fields)
    if (f.role != core::Role::Input) {
      EXPECT_EQ(store.text(f.name), "0") << f.name;
    }
  expectTexts({{"f", "45"}, {"Vo", "26.5"}, {"C", "0.9"}, {"zLp", "1.6"}});
}

TEST_F(Psr, DesignFromInitialTexts) {
  ASSERT_TRUE(run("design").completed());
  expectTexts(kDesign);
  // Running it again reads the same texts and writes the same texts.
  const Texts first = all();
  ASSERT_TRUE(run("design").completed());
  EXPECT_EQ(all(), first);
}

TEST_F(Psr, VerifyFromInitialTextsWithOrWithoutDesign) {
  ASSERT_TRUE(run("verify").completed());
  expectTexts(kVerify);
  ASSERT_TRUE(run("design").completed());
  ASSERT_TRUE(run("verify").completed());
  expectTexts(kVerify);
}

TEST_F(Psr, UnderCommaSeparator) {
  store = core::freshStore(panel, U',');
  EXPECT_EQ(store.text("Vo"), "26,5");
  ASSERT_TRUE(run("design", U',').completed());
  EXPECT_EQ(store.text("n"), "3,17164179104478");
  EXPECT_EQ(store.text("Vmosds"), "458,296");
  EXPECT_EQ(store.text("Lg"), "0,248746080746966");
}

TEST_F(Psr, ResetThenCommands) {
  ASSERT_TRUE(run("design").completed());
  store.setText("C", "user text");
  core::runReset(panel, store, U'.');
  expectTexts({{"f", "50"},
               {"C", "user text"},
               {"Vo", "填写输出电压"},
               {"zNs", "调合适圈数"},
               {"zLp", "调合适感量"},
               {"n", "0"},
               {"Lg", "0"},
               {"Rdown", "30"},
               {"Vocc", "0.15"}});
  const Texts afterReset = all();
  core::Outcome o = run("design");
  EXPECT_EQ(o.failedStep, 0u);
  EXPECT_EQ(o.field, "Vo");
  o = run("verify");
  EXPECT_EQ(o.field, "zNs");
  EXPECT_EQ(all(), afterReset);
  core::runReset(panel, store, U'.');
  EXPECT_EQ(all(), afterReset);
  set({{"Vo", "26.5"}, {"Io", "0.45"}, {"Ae", "35"}, {"C", "0.9"}});
  ASSERT_TRUE(run("design").completed());
  EXPECT_EQ(store.text("n"), "3.17164179104478");
  EXPECT_NE(store.text("Lg"), "0");
  EXPECT_EQ(run("verify").field, "zNs");
}

struct EdgeCase {
  const char* name;
  const char* command;
  Texts given;
  std::size_t failedStep;  // steps.size() when it completes
  Texts expected;
};

// Test names show the case name, not the bytes of the case.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class PsrEdges : public Psr, public testing::WithParamInterface<EdgeCase> {};

TEST_P(PsrEdges, Run) {
  const EdgeCase& c = GetParam();
  // Start from a run with other inputs, so kept results are visibly stale.
  set({{"Vo", "12"}});
  ASSERT_TRUE(run(c.command).completed());
  const Texts before = all();
  store.setText("Vo", "26.5");
  set(c.given);
  const core::Outcome o = run(c.command);
  EXPECT_EQ(o.failedStep, c.failedStep);
  const auto& commandSteps = steps(c.command);
  for (std::size_t i = c.failedStep; i < commandSteps.size(); ++i)
    EXPECT_EQ(store.text(commandSteps[i].result), before.at(std::string(commandSteps[i].result)))
        << commandSteps[i].result;
  expectTexts(c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PsrEdges,
    testing::Values(
        EdgeCase{"zero_output_voltage_and_drop", "design", {{"Vo", "0"}, {"Vf", "0"}}, 0, {}},
        EdgeCase{"zero_compensation_voltage",
                 "design",
                 {{"Vocc", "0"}},
                 10,
                 {{"n", "3.17164179104478"}, {"Vod", "144.498032941176"}}},
        EdgeCase{"negative_compensation_resistor", "design", {{"Vo", "5"}, {"Vocc", "0.5"}}, 13, {{"Rocc", "-4.85"}}},
        EdgeCase{"empty_lower_resistor", "design", {{"Rdown", ""}}, 11, {{"Rocc", "380.983333333333"}}},
        EdgeCase{"acvmin_unread", "design", {{"ACVmin", "junk"}}, 13, kDesign},
        EdgeCase{"zero_coupling", "design", {{"C", "0"}}, 1, {{"n", "3.17164179104478"}}},
        EdgeCase{"blank_reflected_voltage", "design", {{"Vor", "   "}}, 0, {}},
        EdgeCase{"empty_lower_resistor_verify", "verify", {{"zRdown", ""}}, 0, {}},
        EdgeCase{"zero_sense_resistor", "verify", {{"zRs", "0"}}, 5, {{"zn", "3.2"}, {"zVor", "85.76"}}},
        EdgeCase{"zero_compensation_verify", "verify", {{"Vocc", "0"}}, 1, {{"zRup", "82.4938271604938"}}},
        EdgeCase{"fractional_turns", "verify", {{"zNp", "96.5"}, {"zNs", "30.25"}}, 12, {{"zn", "3.1900826446281"}}},
        EdgeCase{"scientific_inputs", "design", {{"Vor", "8.5E1"}, {"Bm", "3e3"}, {"Ae", "3.5e+1"}}, 13, kDesign}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Psr, LowSupplyGivesNegativeUpperResistor) {
  set({{"Vcc", "3"}});
  ASSERT_TRUE(run("design").completed());
  EXPECT_EQ(store.text("Rup").front(), '-');
}

}  // namespace
