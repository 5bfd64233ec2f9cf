// SPDX-License-Identifier: GPL-3.0-or-later
// Copper loss of one winding: DC resistance at the winding's temperature
// times the RMS current squared, and the AC loss summed over the harmonics of
// the winding's own current with Dowell's factor for its layers at each
// harmonic (MAGNETICS.md §4; W. G. Hurley, E. Gath, J. G. Breslin, IEEE
// Trans. Power Electron. 15(2), 2000, for the per-harmonic sum):
//   P = R_dc·[I_dc² + Σ_n Fr(Δ1·√n, m)·I_n²/2],  R_dc = ρ(T)·N·MLT/A_cu.
// Primary and secondary of a flyback conduct at different times, so each
// winding is taken on its own, with its field zero on one side.
//
// Worked example (MAGNETICS.md §4): 36 turns of 0.40 mm wire in 2 layers,
// MLT 40.6 mm, the primary current of §3 at 100 kHz and 100 °C: R_dc =
// 0.264 Ω, 0.050 W at DC and 0.117 W with the AC effects (tested).
#pragma once

#include <array>
#include <string>

#include "losses/dowell.h"
#include "losses/harmonics.h"
#include "losses/outcome.h"

namespace losses {

enum class WireKind { Round, Litz };

struct Wire {
  WireKind kind = WireKind::Round;
  // Round: the wire's copper and outer diameter. Litz: one strand's.
  double copperDiameterM = 0;
  double outerDiameterM = 0;
  double strands = 1;   // litz strands per bundle
  double parallel = 1;  // wires or bundles wound side by side
};

struct WindingInput {
  std::string name;  // field prefix, e.g. "primary"
  double turns = 0;
  double layers = 1;
  double meanTurnLengthM = 0;
  Wire wire;
  RampPulse current;
  Conductor conductor = kCopperIec60028;
};

// Harmonics summed one by one; beyond them the rest of the current's energy
// (known exactly from its RMS by Parseval) is charged at twice the factor of
// the last one (the tail of a 1/n spectrum with Fr growing as √n; my
// derivation: Σ_{n>N} √n/n² ≈ 2√N·Σ_{n>N} 1/n²).
inline constexpr int kHarmonics = 64;
inline constexpr int kHarmonicsShown = 8;

struct HarmonicTerm {
  int n = 0;
  double rmsA = 0;  // I_n/√2
  double delta = 0;
  double factor = 0;  // Fr
  double lossW = 0;
};

// The current's spectrum, which the winding's temperature does not change.
struct WindingSpectrum {
  double dcA = 0;
  double rmsA = 0;
  std::array<double, kHarmonics + 1> halfSquares{};  // I_n²/2, [0] unused
  double tailSquare = 0;                             // I_rms² − I_dc² − Σ I_n²/2, ≥ 0
};

struct CopperLossResult {
  double temperatureC = 0;
  double resistivityOhmM = 0;
  double copperAreaM2 = 0;
  double dcResistanceOhm = 0;
  double rmsA = 0;
  double dcA = 0;
  double skinDepthM = 0;       // at the fundamental
  double delta1 = 0;           // Δ at the fundamental (the strand's for litz)
  double layersUsed = 0;       // m, or m_eff for litz
  double dcLossW = 0;          // R_dc·I_rms²
  double acLossW = 0;          // the per-harmonic sum, the winding's loss
  double effectiveFactor = 1;  // acLoss/dcLoss
  double tailSquareA2 = 0;     // the current's energy beyond the harmonics summed, I_rest²
  double tailFactor = 1;       // twice the last harmonic's Fr, what I_rest² is charged at
  std::array<HarmonicTerm, kHarmonicsShown> firstHarmonics{};
};

// A Problem names the field: "<name>.turns" for no turns, "<name>.wire" for
// an open winding (no copper), and so on.
Outcome<WindingSpectrum> windingSpectrum(const WindingInput& winding);
Outcome<CopperLossResult> copperLoss(const WindingInput& winding, const WindingSpectrum& spectrum, double temperatureC);
Outcome<CopperLossResult> copperLoss(const WindingInput& winding, double temperatureC);

}  // namespace losses
