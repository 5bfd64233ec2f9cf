// SPDX-License-Identifier: GPL-3.0-or-later
// The PSR designer (primary-side regulation) as data: its 48 fields, its
// reset command, its design and verification commands and its layout.
#pragma once

#include "core/panel.h"

namespace psr {

const core::PanelModel& model();

}  // namespace psr
