// SPDX-License-Identifier: GPL-3.0-or-later
// The auxiliary calculators as data: wire diameter from current density,
// strand conversion, two, three and four resistors in parallel, and the
// output voltage of a feedback divider; seven one-step commands, no reset.
#pragma once

#include "core/panel.h"

namespace auxcalc {

const core::PanelModel& model();

}  // namespace auxcalc
