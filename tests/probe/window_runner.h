// SPDX-License-Identifier: GPL-3.0-or-later
// Runs probe cases through the real main window: texts typed into the real
// edits, the command's real button clicked, the texts read back.
#pragma once

#include <memory>

#include "probe/probe.h"

class TformMain;

namespace probe {

class WindowRunner {
 public:
  WindowRunner();  // needs a QApplication
  ~WindowRunner();
  CaseResult operator()(const core::PanelModel& panel, std::string_view command, const Texts& given,
                        char32_t separator);
  TformMain& window() { return *window_; }

 private:
  std::unique_ptr<TformMain> window_;
};

}  // namespace probe
