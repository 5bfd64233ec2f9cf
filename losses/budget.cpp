// SPDX-License-Identifier: GPL-3.0-or-later
#include "losses/budget.h"

#include <cmath>
#include <cstdio>

namespace losses {

namespace {

std::string number(double x) {
  char text[48];
  std::snprintf(text, sizeof text, "%.3g", x);
  return text;
}

// From startC (the ambient, or in the sweep the neighbour's temperature,
// which saves steps).
Outcome<LossBudget> compute(const LossInput& in, const std::vector<WindingSpectrum>& spectra, double startC) {
  if (!(std::isfinite(in.thermal.ambientC) && in.thermal.ambientC >= -100 && in.thermal.ambientC <= 300))
    return Problem{"ambient", "The ambient temperature must lie between −100 and 300 °C."};
  if (!(std::isfinite(in.thermal.hotSpotAllowanceK) && in.thermal.hotSpotAllowanceK >= 0))
    return Problem{"hotSpotAllowance", "The hot-spot allowance must be zero or above."};
  if (!(std::isfinite(in.outputPowerW) && in.outputPowerW > 0))
    return Problem{"Po", "The output power must be above zero."};
  LossBudget b;
  b.surfaceM2 = boxSurface(in.core.box);
  const WoundCoreBox& box = in.core.box;
  if (!(box.widthM > 0 && box.heightM > 0 && box.depthM > 0))
    return Problem{"core.box", "The wound core's outer size must be above zero."};
  if (!std::isfinite(b.surfaceM2))
    return Problem{"core.box", "The wound core's outer size is too large for its surface to be computed."};

  CoreLossInput core{
      in.material,        in.point, in.windings.front().turns, in.core.effectiveAreaM2, in.core.effectiveVolumeM3,
      in.thermal.ambientC};
  b.windings.resize(in.windings.size());
  double temperature = std::isfinite(startC) ? startC : in.thermal.ambientC;
  for (b.steps = 1; b.steps <= kMaxTemperatureSteps; ++b.steps) {
    core.temperatureC = temperature;
    Outcome<CoreLossResult> c = coreLoss(core);
    if (!c.ok()) return c.problem();
    b.core = std::move(c.value());
    b.copperW = 0;
    for (std::size_t i = 0; i < in.windings.size(); ++i) {
      Outcome<CopperLossResult> w = copperLoss(in.windings[i], spectra[i], temperature);
      if (!w.ok()) return w.problem();
      b.windings[i] = w.value();
      b.copperW += b.windings[i].acLossW;
    }
    b.totalW = b.core.lossW + b.copperW;
    Outcome<double> rise = mcLymanRise(b.totalW, b.surfaceM2);
    if (!rise.ok()) return rise.problem();
    double next = in.thermal.ambientC + rise.value();
    // Past it the fit says nothing and no insulation holds: the losses
    // outgrow what the surface sheds.
    if (next > kRunawayTemperatureC) {
      // Named by the loss that leads: a winding's ("<name>.temperature"), or
      // the core's and so the whole design's ("temperature").
      std::string field = "temperature", lead;
      double most = b.core.lossW;
      for (std::size_t i = 0; i < in.windings.size(); ++i)
        if (b.windings[i].acLossW > most) {
          most = b.windings[i].acLossW;
          field = in.windings[i].name + ".temperature";
          lead = " (the " + in.windings[i].name + " winding's copper " + number(most) + " W)";
        }
      return Problem{field, "The transformer runs away: at " + number(b.totalW) + " W" + lead + " it passes " +
                                number(kRunawayTemperatureC) + " °C, and the losses grow with the heat they make."};
    }
    double change = std::fabs(next - temperature);
    temperature = next;
    if (change < kTemperatureToleranceK) {
      b.converged = true;
      break;
    }
  }
  if (!b.converged) {
    b.steps = kMaxTemperatureSteps;
    b.warnings.push_back({"temperature", "The temperature did not settle in " + std::to_string(kMaxTemperatureSteps) +
                                             " steps: the losses grow with the heat they make."});
  }
  // The losses above were taken at the temperature before the last step,
  // within kTemperatureToleranceK of `temperature` when converged.
  b.temperatureC = temperature;
  b.shareOfOutput = b.totalW / in.outputPowerW;
  b.hotSpot = hotSpot(in.thermal.ambientC, temperature - in.thermal.ambientC, in.thermal.hotSpotAllowanceK,
                      in.thermal.insulation);
  b.warnings.insert(b.warnings.end(), b.core.warnings.begin(), b.core.warnings.end());
  if (b.hotSpot.marginGone)
    b.warnings.push_back({"insulation", "The hot spot of " + number(b.hotSpot.hotSpotC) + " °C exceeds class " +
                                            className(in.thermal.insulation) + " by " + number(-b.hotSpot.marginK) +
                                            " K: the margin is gone."});
  return b;
}

}  // namespace

Outcome<LossBudget> computeLosses(const LossInput& in) {
  if (in.windings.empty()) return Problem{"windings", "The transformer has no windings."};
  std::vector<WindingSpectrum> spectra;
  spectra.reserve(in.windings.size());
  for (const WindingInput& w : in.windings) {
    Outcome<WindingSpectrum> s = windingSpectrum(w);
    if (!s.ok()) return s.problem();
    spectra.push_back(s.value());
  }
  return compute(in, spectra, in.thermal.ambientC);
}

Outcome<SweepResult> sweepTurns(const SweepInput& in) {
  const LossInput& design = in.design;
  if (design.windings.empty()) return Problem{"windings", "The transformer has no windings."};
  if (in.turnsPerLayer.size() != design.windings.size())
    return Problem{"turnsPerLayer", "Every winding needs its turns per layer."};
  for (std::size_t i = 0; i < in.turnsPerLayer.size(); ++i)
    if (!(std::isfinite(in.turnsPerLayer[i]) && in.turnsPerLayer[i] >= 1))
      return Problem{design.windings[i].name + ".turnsPerLayer",
                     "The " + design.windings[i].name + " winding needs room for at least one turn per layer."};
  double designTurns = design.windings.front().turns;
  if (!(designTurns > 0 && std::isfinite(designTurns)))
    return Problem{design.windings.front().name + ".turns", "The primary has no turns."};
  if (!(in.firstTurns >= 1 && in.lastTurns >= in.firstTurns && in.lastTurns - in.firstTurns < 100000))
    return Problem{"sweep", "The sweep needs a first turn count of at least 1, not above the last."};
  if (!(std::isfinite(in.limitCurrentA) && in.limitCurrentA >= 0))
    return Problem{"Ilimit", "The current limit must be zero or above."};
  if (!(std::isfinite(in.saturationFluxT) && in.saturationFluxT > 0))
    return Problem{"Bsat", "The saturation flux density must be above zero."};
  const CoreGeometry& g = design.core;
  if (!(g.effectiveAreaM2 > 0 && g.effectiveLengthM > 0 && g.relativePermeability > 0))
    return Problem{"core", "The core needs its effective area, length and permeability."};

  // The currents do not change along the sweep, nor do their spectra.
  std::vector<WindingSpectrum> spectra;
  for (const WindingInput& w : design.windings) {
    Outcome<WindingSpectrum> s = windingSpectrum(w);
    if (!s.ok()) return s.problem();
    spectra.push_back(s.value());
  }

  SweepResult out;
  out.points.reserve(static_cast<std::size_t>(in.lastTurns - in.firstTurns + 1));
  LossInput trial = design;
  double start = design.thermal.ambientC;
  // Counted from the first, so that a last count of INT_MAX still ends.
  for (int step = 0; step <= in.lastTurns - in.firstTurns; ++step) {
    const int np = in.firstTurns + step;
    SweepPoint p;
    p.primaryTurns = np;
    for (std::size_t i = 0; i < design.windings.size(); ++i) {
      double turns = i == 0 ? np : std::max(1.0, std::round(np * design.windings[i].turns / designTurns));
      trial.windings[i].turns = turns;
      trial.windings[i].layers = std::ceil(turns / in.turnsPerLayer[i]);
    }
    // MAGNETICS.md §3 and §6.
    p.limitFluxT = design.point.inductanceH * in.limitCurrentA / (np * g.effectiveAreaM2);
    p.saturates = p.limitFluxT > in.saturationFluxT;
    p.gapM =
        kMu0 * np * np * g.effectiveAreaM2 / design.point.inductanceH - g.effectiveLengthM / g.relativePermeability;
    p.gapPossible = p.gapM >= 0;
    Outcome<LossBudget> b = compute(trial, spectra, start);
    if (b.ok()) {
      p.ok = true;
      if (b.value().converged) start = b.value().temperatureC;
      p.coreW = b.value().core.lossW;
      p.copperW = b.value().copperW;
      p.totalW = b.value().totalW;
      p.temperatureC = b.value().temperatureC;
      p.extrapolated = !b.value().core.warnings.empty();
      p.hotSpotC = b.value().hotSpot.hotSpotC;
      p.marginGone = b.value().hotSpot.marginGone;
    } else {
      p.problem = b.problem();
    }
    if (np == static_cast<int>(std::lround(designTurns))) out.designIndex = static_cast<int>(out.points.size());
    out.points.push_back(p);
  }
  for (std::size_t i = 0; i < out.points.size(); ++i) {
    const SweepPoint& p = out.points[i];
    if (!p.ok) continue;
    if (out.lowestIndex < 0 || p.totalW < out.points[out.lowestIndex].totalW) out.lowestIndex = static_cast<int>(i);
    if (!p.saturates && p.gapPossible &&
        (out.lowestAllowedIndex < 0 || p.totalW < out.points[out.lowestAllowedIndex].totalW))
      out.lowestAllowedIndex = static_cast<int>(i);
  }
  return out;
}

}  // namespace losses
