// A panel model on an in-memory store, fresh for each test.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/panel.h"

namespace modeltest {

using Texts = std::map<std::string, std::string>;

class PanelTest : public testing::Test {
 protected:
  explicit PanelTest(const core::PanelModel& model) : panel(model), store(core::freshStore(model, U'.')) {}

  core::Outcome run(std::string_view command, char32_t sep = U'.') {
    core::RunOptions o;
    o.separator = sep;
    return core::runCommand(panel.command(command)->steps, store, o);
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
