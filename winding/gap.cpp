// SPDX-License-Identifier: GPL-3.0-or-later
#include "winding/gap.h"

#include <algorithm>
#include <cmath>

#include "winding/wire.h"

namespace winding {

namespace {

constexpr double kSmallestGapM = 0.051e-3;  // PI AN-18 p.12
constexpr int kMaxIterations = 100;

// McLyman: F = 1 + (l/√A)·ln(2G/l), for l below 2G.
double fringing(double gapM, double areaM2, double windowHeightM) {
  return 1 + gapM / std::sqrt(areaM2) * std::log(2 * windowHeightM / gapM);
}

}  // namespace

Result<GapResult> airGap(const GapInput& in) {
  if (auto e = requirePositive(in.inductanceH, "inductanceH")) return *e;
  if (auto e = requirePositive(in.turns, "turns")) return *e;
  if (auto e = requirePositive(in.effectiveAreaM2, "effectiveAreaM2")) return *e;
  if (auto e = requirePositive(in.pathLengthM, "pathLengthM")) return *e;
  if (auto e = requirePositive(in.relativePermeability, "relativePermeability")) return *e;
  if (in.fringing)
    if (auto e = requirePositive(in.windowHeightM, "windowHeightM")) return *e;
  if (in.placement == GapPlacement::spacer) {
    if (auto e = requirePositive(in.centreLegAreaM2, "centreLegAreaM2")) return *e;
    if (auto e = requirePositive(in.outerLegsAreaM2, "outerLegsAreaM2")) return *e;
  }

  GapResult r;
  const double n2 = in.turns * in.turns;
  const double coreReluctanceM = in.pathLengthM / in.relativePermeability;  // le/µr, as a length
  r.ungappedInductanceH = kVacuumPermeabilityHPerM * n2 * in.effectiveAreaM2 / coreReluctanceM;
  r.inductanceFactorH = in.inductanceH / n2;
  // The gap's reluctance as a length over Ae: lg/Ae = N²/(µ0·L) − le/(µr·Ae).
  const double totalM = kVacuumPermeabilityHPerM * n2 * in.effectiveAreaM2 / in.inductanceH;
  r.gapWithoutFringingM = totalM - coreReluctanceM;
  if (!(r.gapWithoutFringingM > 0))
    return Error{"inductanceH", "the core without a gap gives " + number(r.ungappedInductanceH * 1e6) + " µH with " +
                                    number(in.turns) + " turns, not the " + number(in.inductanceH * 1e6) +
                                    " µH asked: more turns or a core of higher permeability"};

  // lg ← µ0·N²·Ae·F(lg)/L − le/µr; F > 1 raises lg at every step, and the
  // steps shrink by about lg·F'(lg), far below 1 for gaps much under √Ae.
  auto solve = [&](auto next, double start, double& out) -> std::optional<Error> {
    double x = start;
    for (int i = 1; i <= kMaxIterations; ++i) {
      const double y = next(x);
      if (!std::isfinite(y) || !(y > 0))
        return Error{"inductanceH", "the gap for " + number(in.inductanceH * 1e6) +
                                        " µH does not settle with fringing: it is too long for the window"};
      r.iterations = i;
      if (std::abs(y - x) <= 1e-12 * y) {
        out = y;
        return std::nullopt;
      }
      x = y;
    }
    return Error{"inductanceH", "the gap for " + number(in.inductanceH * 1e6) + " µH does not settle with fringing"};
  };

  r.gapM = r.gapWithoutFringingM;
  if (in.fringing) {
    const double g = in.windowHeightM, ae = in.effectiveAreaM2;
    if (r.gapWithoutFringingM >= 2 * g)
      return Error{"windowHeightM",
                   "the gap " + number(r.gapWithoutFringingM * 1e3) +
                       " mm is longer than twice the window height; the fringing law does not hold: fewer "
                       "turns, or a core of less Ae or a taller window"};
    auto next = [&](double lg) {
      if (!(lg < 2 * g)) return -1.0;
      return totalM * fringing(lg, ae, g) - coreReluctanceM;
    };
    if (auto e = solve(next, r.gapWithoutFringingM, r.gapM)) return *e;
    r.fringingFactor = fringing(r.gapM, ae, g);
  }

  if (in.placement == GapPlacement::spacer) {
    // Both crossings together carry the gap's reluctance lg/(µ0·Ae·F):
    // t·(1/(A_c·F_c(t)) + 1/(ΣA_o·F_o(t))) = lg₀/Ae, lg₀ the gap without fringing.
    const double ac = in.centreLegAreaM2, ao = in.outerLegsAreaM2, ae = in.effectiveAreaM2;
    const double target = r.gapWithoutFringingM / ae;
    double t = target / (1 / ac + 1 / ao);
    if (in.fringing) {
      const double g = in.windowHeightM;
      auto next = [&](double x) {
        if (!(x < 2 * g)) return -1.0;
        return target / (1 / (ac * fringing(x, ac, g)) + 1 / (ao * fringing(x, ao, g)));
      };
      const int centreIterations = r.iterations;
      if (auto e = solve(next, t, t)) return *e;
      r.iterations = std::max(centreIterations, r.iterations);
    }
    r.spacerThicknessM = t;
  }

  if (auto e = requireFiniteResults(
          {r.gapM, r.fringingFactor, r.inductanceFactorH, r.ungappedInductanceH, r.spacerThicknessM.value_or(0)},
          "gap"))
    return *e;
  const double thinnest = r.spacerThicknessM ? *r.spacerThicknessM : r.gapM;
  if (thinnest < kSmallestGapM)
    r.warnings.push_back("the gap of " + number(thinnest * 1e3) +
                         " mm is below 0.051 mm and hard to hold in production; specify the core by AL");
  return r;
}

Result<FluxResult> fluxDensity(const FluxInput& in) {
  if (auto e = requirePositive(in.inductanceH, "inductanceH")) return *e;
  if (auto e = requirePositive(in.turns, "turns")) return *e;
  if (auto e = requirePositive(in.effectiveAreaM2, "effectiveAreaM2")) return *e;
  if (auto e = requireNonNegative(in.peakCurrentA, "peakCurrentA")) return *e;
  if (auto e = requireNonNegative(in.rippleCurrentA, "rippleCurrentA")) return *e;
  if (auto e = requirePositive(in.currentLimitA, "currentLimitA")) return *e;
  if (auto e = requirePositive(in.saturationFluxT, "saturationFluxT")) return *e;
  FluxResult r;
  const double perAmpere = in.inductanceH / (in.turns * in.effectiveAreaM2);  // B = L·I/(N·Ae)
  r.peakFluxT = perAmpere * in.peakCurrentA;
  r.swingFluxT = perAmpere * in.rippleCurrentA;
  r.limitFluxT = perAmpere * in.currentLimitA;
  r.saturationFluxT = in.saturationFluxT;
  r.headroom = in.saturationFluxT / r.limitFluxT;
  r.saturates = r.limitFluxT >= in.saturationFluxT;
  if (r.saturates)
    r.message = "at the current limit " + number(in.currentLimitA) + " A the flux density reaches " +
                number(r.limitFluxT) + " T, at or above the saturation " + number(in.saturationFluxT) + " T";
  if (auto e = requireFiniteResults({r.peakFluxT, r.swingFluxT, r.limitFluxT, r.headroom}, "flux")) return *e;
  return r;
}

}  // namespace winding
