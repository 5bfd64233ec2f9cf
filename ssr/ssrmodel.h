// SPDX-License-Identifier: GPL-3.0-or-later
// The SSR designer (secondary-side regulation) as data: its 53 fields, its
// reset command, its design and verification commands and its layout.
#pragma once

#include "core/panel.h"

namespace ssr {

const core::PanelModel& model();

}  // namespace ssr
