// SPDX-License-Identifier: GPL-3.0-or-later
// The auxiliary calculators' advisory checks: the current densities their
// captions recommend.
#pragma once

#include "core/checks.h"

namespace auxcalc {

const core::Checks& checks();

}  // namespace auxcalc
