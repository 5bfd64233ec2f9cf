// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the windings fit the bobbin: turns per layer across the winding
// width less the margins, layers per winding, the build height with the
// tape between layers, between windings and over the top, the copper and
// the total fill of the window, and each winding's mean turn length. The
// result says, with the numbers, when the build exceeds the window height,
// when a winding's last layer covers too little of the width to be wound
// flat, and when the tape between a primary-side and a secondary-side
// winding is thinner than the safety insulation asks.
//
// Sources (MAGNETICS.md §7):
//  - N_L = floor((bw − 2M)/(n_par·d_o)), layers = ceil(N/N_L), build
//    h = Σ layers·d_o + Σ tape layers·t_tape ≤ hw; copper fill Σ N·n_par·A_cu
//    over the core window, total fill Σ N·n_par·d_o² over the bobbin window.
//  - Margin-wound safety insulation: margins M on both sides and three
//    layers of tape between primary and secondary (PI AN-18 p.7).
//    Triple-insulated secondary: no margins, one layer of tape (AN-17 p.5,
//    AN-19 p.10; AN-18's triple-insulated example uses basic tape only).
//  - A winding should form as complete a layer as possible (AN-18 p.11,
//    bias winding); the least fill of a last layer is the caller's.
//  - MLT at the winding's mid-height r above the tube: π(D + 2r) on a round
//    tube (MAGNETICS.md §4: π(12.0 + 2·0.459) mm); on a rectangular tube
//    the tube's perimeter offset by r, 2(w + d) + 2πr (geometry).
//
// Worked example (MAGNETICS.md §7, ETD 29 bobbin, bw 19.0 mm, hw 4.8 mm,
// M = 3 mm): 36 turns of 0.459 mm take 28 turns a layer, 2 layers; build
// 2.12 mm; copper fill 0.054 of the 145.2 mm² core window, total 0.14.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "winding/result.h"
#include "winding/wire.h"

namespace winding {

enum class TubeShape { round, rectangular };

struct Bobbin {
  double windingWidthM = 0;   // bw, along the leg between the flanges
  double windingHeightM = 0;  // hw, radial depth from the tube to the flange edge
  // The mean turn length: one figure for every winding, or computed from
  // the tube (its outer surface, where the first layer lies).
  std::optional<double> meanTurnLengthM;
  TubeShape tube = TubeShape::round;
  double tubeWidthM = 0;  // diameter of a round tube
  double tubeDepthM = 0;  // rectangular tube only
};

enum class Side { primary, secondary };  // of the safety barrier
enum class SafetyInsulation { marginTape, tripleInsulatedSecondary };

struct WindingSpec {
  std::string name;  // for messages: "primary", "secondary", "auxiliary"
  Side side = Side::primary;
  double turns = 0;  // whole turns
  Wire wire;
  int parallel = 1;  // wires wound side by side
};

struct Construction {
  SafetyInsulation safety = SafetyInsulation::marginTape;
  double marginM = 0;         // each side, margin-wound only
  double tapeThicknessM = 0;  // one layer
  int interlayerTapeLayers = 1;
  int functionalTapeLayers = 1;  // between windings on the same side
  int safetyTapeLayers = 3;      // between primary-side and secondary-side windings (margin-wound)
  int outerWrapLayers = 3;
  // Tape layers between winding i and i + 1, instead of the rule above
  // (size windings − 1); a safety boundary given fewer than safetyTapeLayers
  // gets a warning.
  std::vector<int> tapeLayersBetween;
  double minimumLayerFill = 0.5;  // least share of the width a last layer covers
  double coreWindowAreaM2 = 0;    // for the copper fill; 0: the bobbin window
};

struct WindingFit {
  std::string name;
  int turnsPerLayer = 0;  // the turns wound in a full layer: N_L, or all of them when fewer
  int layerCapacity = 0;  // N_L = floor((bw − 2M)/(n_par·d_o)), what a layer holds
  int layers = 0;
  int lastLayerTurns = 0;
  double lastLayerFill = 0;  // share of the usable width the last layer covers
  double buildM = 0;         // its layers and its interlayer tape
  double meanTurnLengthM = 0;
  double copperAreaM2 = 0;  // N·n_par·A_cu
  double wireLengthM = 0;   // N·MLT, one of the parallel wires
};

enum class FitProblem { buildExceedsWindow, layerNotFull, safetyTapeTooThin };

struct FitWarning {
  FitProblem problem;
  int winding = -1;  // index into the windings, -1 for the whole build
  std::string message;
};

struct FitResult {
  double usableWidthM = 0;  // bw − 2M
  std::vector<WindingFit> windings;
  std::vector<double> tapeBetweenM;  // after winding i, the last being the outer wrap
  double buildM = 0;
  double windowHeightM = 0;
  double copperFill = 0;
  double totalFill = 0;
  bool fits = false;  // build ≤ window height
  std::vector<FitWarning> warnings;
};

// MAGNETICS.md §7 (turns per layer, layers, build, fill); AN-17 p.5 and
// AN-18 p.7 (margins, three tape layers or triple-insulated wire).
Result<FitResult> fitWindings(const Bobbin& bobbin, const Construction& construction,
                              std::span<const WindingSpec> windings);

}  // namespace winding
