// SPDX-License-Identifier: GPL-3.0-or-later
// A panel model on an in-memory store, fresh for each test.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/panel.h"
#include "probe/probe.h"

namespace modeltest {

using Texts = std::map<std::string, std::string>;

class PanelTest : public testing::Test {
 protected:
  explicit PanelTest(const core::PanelModel& model) : panel(model), store(core::freshStore(model, U'.')) {}

  // A command by the test driver's name (design, verify, count5, ...).
  const core::Steps& steps(std::string_view command) const {
    return panel.command(probe::buttonOf(panel, command))->steps;
  }
  core::Outcome run(std::string_view command, char32_t sep = U'.') {
    core::RunOptions o;
    o.separator = sep;
    return core::runCommand(steps(command), store, o);
  }
  std::size_t resetFields() const {
    std::size_t n = 0;
    for (const auto& f : panel.fields) n += f.reset.has_value();
    return n;
  }
  void set(const Texts& texts) {
    for (const auto& [k, v] : texts) store.setText(k, v);
  }
  void expectTexts(const Texts& texts) {
    for (const auto& [k, v] : texts) EXPECT_EQ(store.text(k), v) << k;
  }
  Texts all() const {
    Texts t;
    for (const auto& [k, v] : store.fields()) t[k] = v;
    return t;
  }

  const core::PanelModel& panel;
  core::MemoryFieldStore store;
};

}  // namespace modeltest
