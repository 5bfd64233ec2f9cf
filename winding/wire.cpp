// SPDX-License-Identifier: GPL-3.0-or-later
#include "winding/wire.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>

namespace winding {

Result<double> resistivityOhmM(const ConductorMaterial& m, double temperatureC) {
  if (auto e = requirePositive(m.resistivity20OhmM, "resistivity20OhmM")) return *e;
  if (auto e = requireFinite(m.temperatureCoefficientPerK, "temperatureCoefficientPerK")) return *e;
  if (auto e = requireFinite(temperatureC, "temperatureC")) return *e;
  const double rho = m.resistivity20OhmM * (1 + m.temperatureCoefficientPerK * (temperatureC - 20));
  if (!(rho > 0) || !std::isfinite(rho))
    return Error{"temperatureC", number(temperatureC) + " °C is outside the linear law of the conductor"};
  return rho;
}

Result<double> skinDepthM(double rho, double frequencyHz) {
  if (auto e = requirePositive(rho, "resistivityOhmM")) return *e;
  if (auto e = requirePositive(frequencyHz, "switchingFrequencyHz")) return *e;
  const double delta = std::sqrt(rho / (std::numbers::pi * frequencyHz * kVacuumPermeabilityHPerM));
  if (auto e = requireFiniteResults({delta}, "skinDepth")) return *e;
  if (!(delta > 0)) return Error{"switchingFrequencyHz", "gives no skin depth at " + number(frequencyHz) + " Hz"};
  return delta;
}

double strandDiameterM(const Wire& w) { return w.kind == WireKind::litz ? w.strandDiameterM : w.conductorDiameterM; }

double copperAreaM2(const Wire& w) {
  const double d = strandDiameterM(w);
  const int strands = w.kind == WireKind::litz ? w.strands : 1;
  return strands * std::numbers::pi * d * d / 4;
}

std::optional<Error> checkWire(const Wire& w, std::string_view field) {
  // The text is built only for a bad wire: the suggestion checks every
  // entry of a catalogue-long list on each computation.
  auto bad = [&](const std::string& what) { return Error{std::string(field), "wire \"" + w.name + "\": " + what}; };
  if (w.kind == WireKind::litz) {
    if (!(w.strands >= 1)) return bad("a litz wire needs at least one strand, not " + std::to_string(w.strands));
    if (!(w.strandDiameterM > 0) || !std::isfinite(w.strandDiameterM))
      return bad("strand diameter must be above 0, not " + number(w.strandDiameterM) + " m");
  } else if (!(w.conductorDiameterM > 0) || !std::isfinite(w.conductorDiameterM)) {
    return bad("conductor diameter must be above 0, not " + number(w.conductorDiameterM) + " m");
  }
  if (!std::isfinite(w.outerDiameterM) || !(w.outerDiameterM >= strandDiameterM(w)))
    return bad("outer diameter " + number(w.outerDiameterM) + " m must be at least the conductor's " +
               number(strandDiameterM(w)) + " m");
  // Litz: the bundle must hold its copper (a circle of area ≥ the strands').
  if (w.kind == WireKind::litz && std::numbers::pi * w.outerDiameterM * w.outerDiameterM / 4 < copperAreaM2(w))
    return bad("outer diameter " + number(w.outerDiameterM) + " m cannot hold " + std::to_string(w.strands) +
               " strands of " + number(w.strandDiameterM) + " m");
  return std::nullopt;
}

Result<WireChoice> suggestWire(const WireRequest& q, std::span<const Wire> wires) {
  if (auto e = requirePositive(q.rmsCurrentA, "rmsCurrentA")) return *e;
  if (auto e = requirePositive(q.currentDensityAPerM2, "currentDensityAPerM2")) return *e;
  if (auto e = requirePositive(q.skinDepthM, "skinDepthM")) return *e;
  if (auto e = requirePositive(q.maxStrandPerSkinDepth, "maxStrandPerSkinDepth")) return *e;
  if (q.maxParallel < 1) return Error{"maxParallel", "must be at least 1, not " + std::to_string(q.maxParallel)};
  if (wires.empty()) return Error{"wires", "the wire list is empty"};

  const double neededM2 = q.rmsCurrentA / q.currentDensityAPerM2;
  // In mm², as the messages give it, the copper must still be a number.
  if (!std::isfinite(neededM2 * 1e6))
    return Error{"currentDensityAPerM2", "the copper that " + number(q.rmsCurrentA) + " A needs at " +
                                             number(q.currentDensityAPerM2 * 1e-6) +
                                             " A/mm² lies beyond the range of numbers: raise the current density"};
  const double limitM = q.maxStrandPerSkinDepth * q.skinDepthM;
  // A stock size first; then rank: 0 one wire, 1 parallel wires, 2 litz;
  // then fewer parallel, then less copper.
  struct Candidate {
    bool stock;
    int rank;
    int parallel;
    double areaM2;
    const Wire* wire;
    auto key() const { return std::tuple(!stock, rank, parallel, areaM2); }
  };
  std::optional<Candidate> best;
  for (const Wire& w : wires) {
    if (checkWire(w, "wires")) continue;  // a damaged entry is never offered
    const bool tiw = w.kind == WireKind::tripleInsulated;
    if (q.tripleInsulated != tiw) continue;
    if (w.kind == WireKind::litz && !q.allowLitz) continue;
    if (strandDiameterM(w) > limitM) continue;
    const double area = copperAreaM2(w);
    const double wanted = std::ceil(neededM2 / area * (1 - 1e-12));
    if (!(wanted <= q.maxParallel)) continue;
    int parallel = static_cast<int>(wanted < 1 ? 1 : wanted);
    if (w.kind == WireKind::litz && parallel > 1) continue;  // a thicker litz is the answer, not two
    const int rank = w.kind == WireKind::litz ? 2 : (parallel == 1 ? 0 : 1);
    const Candidate c{w.stockSize, rank, parallel, parallel * area, &w};
    if (!best || c.key() < best->key()) best = c;
  }
  if (!best) {
    std::string kinds = q.tripleInsulated ? "triple-insulated wire" : q.allowLitz ? "round or litz wire" : "round wire";
    return Error{"wires", "no " + kinds + " of the list carries " + number(q.rmsCurrentA) + " A at " +
                              number(q.currentDensityAPerM2 * 1e-6) + " A/mm² (" + number(neededM2 * 1e6) +
                              " mm²) with strands of at most " + number(limitM * 1e3) + " mm (" +
                              number(q.maxStrandPerSkinDepth) + " × skin depth) and up to " +
                              std::to_string(q.maxParallel) + " in parallel"};
  }
  WireChoice r;
  r.wire = *best->wire;
  r.parallel = best->parallel;
  r.copperAreaM2 = best->areaM2;
  r.currentDensityAPerM2 = q.rmsCurrentA / r.copperAreaM2;
  if (auto e = requireFiniteResults({r.copperAreaM2, r.currentDensityAPerM2}, "wires")) return *e;
  return r;
}

Result<double> dcResistanceOhm(const Wire& w, int parallel, double turns, double meanTurnLengthM, double rho) {
  if (auto e = checkWire(w, "wire")) return *e;
  if (parallel < 1) return Error{"parallel", "must be at least 1, not " + std::to_string(parallel)};
  if (auto e = requirePositive(turns, "turns")) return *e;
  if (auto e = requirePositive(meanTurnLengthM, "meanTurnLengthM")) return *e;
  if (auto e = requirePositive(rho, "resistivityOhmM")) return *e;
  const double ohm = rho * turns * meanTurnLengthM / (parallel * copperAreaM2(w));
  if (auto e = requireFiniteResults({ohm}, "wire")) return *e;
  return ohm;
}

}  // namespace winding
