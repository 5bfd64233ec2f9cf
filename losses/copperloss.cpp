// SPDX-License-Identifier: GPL-3.0-or-later
#include "losses/copperloss.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace losses {

namespace {

bool positive(double x) { return std::isfinite(x) && x > 0; }
bool nonNegative(double x) { return std::isfinite(x) && x >= 0; }

std::optional<Problem> check(const WindingInput& w) {
  const std::string& f = w.name;
  if (!positive(w.turns)) return Problem{f + ".turns", "The " + f + " winding has no turns."};
  if (!(std::isfinite(w.layers) && w.layers >= 1))
    return Problem{f + ".layers", "The " + f + " winding needs at least one layer."};
  if (!positive(w.meanTurnLengthM))
    return Problem{f + ".MLT", "The " + f + " winding's mean turn length must be above zero."};
  const Wire& wire = w.wire;
  if (!positive(wire.copperDiameterM) || !(std::isfinite(wire.parallel) && wire.parallel >= 1) ||
      !(std::isfinite(wire.strands) && wire.strands >= 1))
    return Problem{f + ".wire", "The " + f + " winding is open: it has no copper."};
  if (!(std::isfinite(wire.outerDiameterM) && wire.outerDiameterM >= wire.copperDiameterM))
    return Problem{f + ".wire", "The " + f + " wire's outer diameter is below its copper diameter."};
  if (!positive(w.conductor.resistivity20OhmM) || !std::isfinite(w.conductor.temperatureCoefficientPerK))
    return Problem{f + ".conductor", "The " + f + " conductor's resistivity must be above zero."};
  const RampPulse& c = w.current;
  if (!positive(c.periodS)) return Problem{"frequency", "The switching frequency must be above zero."};
  if (!(positive(c.widthS) && c.widthS <= c.periodS * (1 + 1e-12)))
    return Problem{f + ".conduction", "The " + f + " winding's conduction time must lie within the period."};
  if (!nonNegative(c.startA) || !nonNegative(c.endA))
    return Problem{f + ".current", "The " + f + " winding's current must be zero or above."};
  return std::nullopt;
}

}  // namespace

Outcome<WindingSpectrum> windingSpectrum(const WindingInput& w) {
  if (auto p = check(w)) return *p;
  WindingSpectrum s;
  s.dcA = meanCurrent(w.current);
  s.rmsA = rmsCurrent(w.current);
  double sum = s.dcA * s.dcA;
  for (int n = 1; n <= kHarmonics; ++n) {
    double a = harmonicAmplitude(w.current, n);
    s.halfSquares[n] = a * a / 2;
    sum += s.halfSquares[n];
  }
  // Parseval: what the listed harmonics leave of I_rms².
  s.tailSquare = std::max(0.0, s.rmsA * s.rmsA - sum);
  return s;
}

Outcome<CopperLossResult> copperLoss(const WindingInput& w, const WindingSpectrum& s, double temperatureC) {
  if (auto p = check(w)) return *p;
  if (!std::isfinite(temperatureC)) return Problem{w.name + ".temperature", "The winding temperature is not a number."};
  CopperLossResult r;
  r.temperatureC = temperatureC;
  r.resistivityOhmM = resistivity(w.conductor, temperatureC);
  if (!positive(r.resistivityOhmM))
    return Problem{w.name + ".temperature", "The copper's resistivity is not above zero at this temperature."};
  const Wire& wire = w.wire;
  double strandArea = std::numbers::pi * wire.copperDiameterM * wire.copperDiameterM / 4;
  r.copperAreaM2 = strandArea * wire.strands * wire.parallel;
  // MAGNETICS.md §4: R_dc = ρ(T)·N·MLT/A_cu.
  r.dcResistanceOhm = r.resistivityOhmM * w.turns * w.meanTurnLengthM / r.copperAreaM2;
  r.rmsA = s.rmsA;
  r.dcA = s.dcA;
  double frequency = 1 / w.current.periodS;
  r.skinDepthM = skinDepth(r.resistivityOhmM, frequency);
  // Round wire: the pitch is the outer diameter, wound tight. Litz: the
  // strand in its bundle (Wojda and Kazimierczuk 2018, eqs. 4 and 6).
  r.delta1 = roundWireDelta(wire.copperDiameterM, wire.outerDiameterM, r.skinDepthM);
  r.layersUsed = wire.kind == WireKind::Litz ? litzEffectiveLayers(w.layers, wire.strands) : w.layers;

  double weighted = s.dcA * s.dcA;
  double lastFactor = 1;
  for (int n = 1; n <= kHarmonics; ++n) {
    double delta = r.delta1 * std::sqrt(static_cast<double>(n));
    double factor = dowellFactor(delta, r.layersUsed);
    weighted += factor * s.halfSquares[n];
    lastFactor = factor;
    if (n <= kHarmonicsShown)
      r.firstHarmonics[n - 1] = {n, std::sqrt(s.halfSquares[n]), delta, factor,
                                 r.dcResistanceOhm * factor * s.halfSquares[n]};
  }
  r.tailSquareA2 = s.tailSquare;
  r.tailFactor = 2 * lastFactor;
  weighted += r.tailFactor * s.tailSquare;
  r.dcLossW = r.dcResistanceOhm * s.rmsA * s.rmsA;
  r.acLossW = r.dcResistanceOhm * weighted;
  if (!std::isfinite(r.acLossW))
    return Problem{w.name + ".current",
                   "The " + w.name + " winding's current is too large for its loss to be computed."};
  r.effectiveFactor = r.dcLossW > 0 ? r.acLossW / r.dcLossW : 1;
  return r;
}

Outcome<CopperLossResult> copperLoss(const WindingInput& w, double temperatureC) {
  Outcome<WindingSpectrum> s = windingSpectrum(w);
  if (!s.ok()) return s.problem();
  return copperLoss(w, s.value(), temperatureC);
}

}  // namespace losses
