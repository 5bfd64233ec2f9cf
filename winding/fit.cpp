// SPDX-License-Identifier: GPL-3.0-or-later
#include "winding/fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace winding {

namespace {

std::string mm(double m) { return number(m * 1e3) + " mm"; }
std::string percent(double share) { return number(std::round(share * 1000) / 10) + " %"; }

std::optional<Error> checkInputs(const Bobbin& b, const Construction& c, std::span<const WindingSpec> ws) {
  if (auto e = requirePositive(b.windingWidthM, "windingWidthM")) return e;
  if (auto e = requirePositive(b.windingHeightM, "windingHeightM")) return e;
  if (b.meanTurnLengthM) {
    if (auto e = requirePositive(*b.meanTurnLengthM, "meanTurnLengthM")) return e;
  } else {
    if (auto e = requirePositive(b.tubeWidthM, "tubeWidthM")) return e;
    if (b.tube == TubeShape::rectangular)
      if (auto e = requirePositive(b.tubeDepthM, "tubeDepthM")) return e;
  }
  if (auto e = requireNonNegative(c.marginM, "marginM")) return e;
  if (auto e = requireNonNegative(c.tapeThicknessM, "tapeThicknessM")) return e;
  for (auto [value, field] :
       {std::pair{c.interlayerTapeLayers, "interlayerTapeLayers"},
        std::pair{c.functionalTapeLayers, "functionalTapeLayers"}, std::pair{c.safetyTapeLayers, "safetyTapeLayers"},
        std::pair{c.outerWrapLayers, "outerWrapLayers"}})
    if (value < 0) return Error{field, "must not be negative, not " + std::to_string(value)};
  if (auto e = requireNonNegative(c.minimumLayerFill, "minimumLayerFill")) return e;
  if (c.minimumLayerFill > 1)
    return Error{"minimumLayerFill", "is a share of the width, at most 1, not " + number(c.minimumLayerFill)};
  if (auto e = requireNonNegative(c.coreWindowAreaM2, "coreWindowAreaM2")) return e;
  if (ws.empty()) return Error{"windings", "there is no winding to fit"};
  if (!c.tapeLayersBetween.empty() && c.tapeLayersBetween.size() != ws.size() - 1)
    return Error{"tapeLayersBetween", "needs " + std::to_string(ws.size() - 1) + " entries for " +
                                          std::to_string(ws.size()) + " windings, not " +
                                          std::to_string(c.tapeLayersBetween.size())};
  for (int layers : c.tapeLayersBetween)
    if (layers < 0) return Error{"tapeLayersBetween", "must not be negative, not " + std::to_string(layers)};
  for (std::size_t i = 0; i < ws.size(); ++i) {
    const WindingSpec& w = ws[i];
    const std::string at = "windings[" + std::to_string(i) + "].";
    if (auto e = requireWhole(w.turns, at + "turns")) {
      e->message = w.name + ": " + e->message;
      return e;
    }
    if (w.parallel < 1)
      return Error{at + "parallel", w.name + ": must be at least 1, not " + std::to_string(w.parallel)};
    if (auto e = checkWire(w.wire, at + "wire")) return e;
    if (c.safety == SafetyInsulation::tripleInsulatedSecondary && w.side == Side::secondary &&
        w.wire.kind != WireKind::tripleInsulated)
      return Error{at + "wire",
                   w.name + ": without margins the secondary needs triple-insulated wire, not \"" + w.wire.name + "\""};
  }
  return std::nullopt;
}

}  // namespace

Result<FitResult> fitWindings(const Bobbin& b, const Construction& c, std::span<const WindingSpec> ws) {
  if (auto e = checkInputs(b, c, ws)) return *e;
  const bool margins = c.safety == SafetyInsulation::marginTape;
  FitResult r;
  r.windowHeightM = b.windingHeightM;
  r.usableWidthM = b.windingWidthM - (margins ? 2 * c.marginM : 0.0);
  if (!(r.usableWidthM > 0))
    return Error{"marginM",
                 "two margins of " + mm(c.marginM) + " leave nothing of the winding width " + mm(b.windingWidthM)};

  double below = 0;  // height of everything under the winding
  double copperM2 = 0, wireSquareM2 = 0;
  for (std::size_t i = 0; i < ws.size(); ++i) {
    const WindingSpec& w = ws[i];
    const double pitchM = w.parallel * w.wire.outerDiameterM;  // one turn's share of the width
    WindingFit f;
    f.name = w.name;
    // floor, forgiving the last bit of a width that is an exact multiple.
    const double perLayer = std::floor(r.usableWidthM / pitchM * (1 + 1e-12));
    if (perLayer < 1)
      return Error{"windings[" + std::to_string(i) + "].wire",
                   w.name + ": one turn of " + std::to_string(w.parallel) + " × " + mm(w.wire.outerDiameterM) + " = " +
                       mm(pitchM) + " is wider than the usable width " + mm(r.usableWidthM)};
    const double turns = w.turns;  // whole, 1 to 1e6
    const double perLayerTurns = std::min(perLayer, turns);
    const double layers = std::max(1.0, std::ceil(turns / perLayerTurns));
    f.turnsPerLayer = static_cast<int>(perLayerTurns);
    f.layerCapacity = static_cast<int>(std::min(perLayer, 1e9));
    f.layers = static_cast<int>(layers);
    f.lastLayerTurns = static_cast<int>(turns - (layers - 1) * perLayerTurns);
    f.lastLayerFill = f.lastLayerTurns * pitchM / r.usableWidthM;
    f.buildM = layers * w.wire.outerDiameterM + (layers - 1) * c.interlayerTapeLayers * c.tapeThicknessM;
    const double midM = below + f.buildM / 2;
    if (b.meanTurnLengthM)
      f.meanTurnLengthM = *b.meanTurnLengthM;
    else if (b.tube == TubeShape::round)
      f.meanTurnLengthM = std::numbers::pi * (b.tubeWidthM + 2 * midM);
    else
      f.meanTurnLengthM = 2 * (b.tubeWidthM + b.tubeDepthM) + 2 * std::numbers::pi * midM;
    f.copperAreaM2 = turns * w.parallel * copperAreaM2(w.wire);
    f.wireLengthM = turns * f.meanTurnLengthM;
    copperM2 += f.copperAreaM2;
    wireSquareM2 += turns * w.parallel * w.wire.outerDiameterM * w.wire.outerDiameterM;

    int tapeLayers = c.outerWrapLayers;
    if (i + 1 < ws.size()) {
      const bool barrier = ws[i + 1].side != w.side;
      if (!c.tapeLayersBetween.empty())
        tapeLayers = c.tapeLayersBetween[i];
      else
        tapeLayers = barrier && margins ? c.safetyTapeLayers : c.functionalTapeLayers;
      if (barrier && margins && tapeLayers < c.safetyTapeLayers)
        r.warnings.push_back({FitProblem::safetyTapeTooThin, static_cast<int>(i),
                              w.name + " and " + ws[i + 1].name + " are on the two sides of the safety barrier with " +
                                  std::to_string(tapeLayers) +
                                  " layers of tape between them; margin-wound "
                                  "insulation takes " +
                                  std::to_string(c.safetyTapeLayers)});
    }
    const double tapeM = tapeLayers * c.tapeThicknessM;
    r.tapeBetweenM.push_back(tapeM);
    below += f.buildM + tapeM;

    if (f.lastLayerFill < c.minimumLayerFill)
      r.warnings.push_back({FitProblem::layerNotFull, static_cast<int>(i),
                            w.name + ": the " + (f.layers == 1 ? std::string("only") : "last") + " layer of " +
                                std::to_string(f.lastLayerTurns) + " turns covers " + mm(f.lastLayerTurns * pitchM) +
                                " of " + mm(r.usableWidthM) + " (" + percent(f.lastLayerFill) + "), less than the " +
                                percent(c.minimumLayerFill) +
                                " a layer needs to lie flat; spread it, or wind it with parallel wires"});
    r.windings.push_back(std::move(f));
  }
  r.buildM = below;
  r.fits = r.buildM <= r.windowHeightM;
  if (!r.fits)
    r.warnings.push_back({FitProblem::buildExceedsWindow, -1,
                          "the build of " + mm(r.buildM) + " exceeds the window height " + mm(r.windowHeightM) +
                              " by " + mm(r.buildM - r.windowHeightM)});
  const double bobbinWindowM2 = b.windingWidthM * b.windingHeightM;
  r.copperFill = copperM2 / (c.coreWindowAreaM2 > 0 ? c.coreWindowAreaM2 : bobbinWindowM2);
  r.totalFill = wireSquareM2 / bobbinWindowM2;
  if (auto e = requireFiniteResults({r.buildM, r.copperFill, r.totalFill}, "fit")) return *e;
  for (const WindingFit& f : r.windings)
    if (auto e = requireFiniteResults({f.meanTurnLengthM, f.wireLengthM, f.copperAreaM2}, "fit")) return *e;
  return r;
}

}  // namespace winding
