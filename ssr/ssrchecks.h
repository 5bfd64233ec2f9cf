// SPDX-License-Identifier: GPL-3.0-or-later
// The SSR designer's advisory checks: where a design leaves the ranges its
// captions print or the conditions its rules hold for.
#pragma once

#include "core/checks.h"

namespace ssr {

const core::Checks& checks();

}  // namespace ssr
