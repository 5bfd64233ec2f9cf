// SPDX-License-Identifier: GPL-3.0-or-later
// The model of the 磁芯与绕组 (core and windings) tab: its own inputs as a
// plain struct, and one computation that runs the existing physics
// (magnetics/, winding/, losses/) on a design read from the PSR or SSR panel
// and turns every figure into a row the tab, the report and copy-as-table
// show: a key, a caption, the value in its display unit, the formula with its
// numbers, the source and its warnings. No formula of the physics is written
// again here; this layer converts, calls and explains.
//
// SI inside (the inputs' names carry their unit); rows carry display units.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "coretab/source.h"
#include "losses/budget.h"
#include "magnetics/bobbin.h"
#include "magnetics/catalogue.h"
#include "magnetics/geometry.h"
#include "winding/design.h"

namespace coretab {

// A wire for one winding: the suggestion (no name), or a catalogue wire by
// name, wound `parallel` side by side.
struct WireSelection {
  std::optional<std::string> name;
  int parallel = 1;
};

// A core typed in by hand: its effective parameters and window, and the
// outer size of the wound core, which the temperature rise needs.
struct CustomCoreInput {
  magnetics::CustomCore core;
  losses::WoundCoreBox box;
};

struct TabInputs {
  // The core: a catalogue shape by name or alias, or a custom core (used
  // when set; `shape` then names nothing).
  std::string shape;
  std::optional<CustomCoreInput> custom;
  magnetics::Construction construction;  // a pair, or a piece and a plate
  std::string material;
  // The bobbin: a catalogue bobbin by name; none: the catalogue's first for
  // the shape, else derived from the window with `allowance`.
  std::optional<std::string> bobbin;
  bool deriveBobbin = false;
  magnetics::BobbinAllowance allowance;
  double currentDensityAPerM2 = 5e6;
  // Wires for the primary, the secondary and the auxiliary winding, in
  // winding::kRoles order; suggestions are round wire of this enamel grade,
  // parallel round wire or litz.
  std::array<WireSelection, 3> wires;
  int enamelGrade = 1;
  bool tripleInsulatedSecondary = false;
  double marginM = 3e-3;          // each side, margin-wound safety insulation
  double tapeThicknessM = 25e-6;  // one layer of polyester tape (1 mil)
  int safetyTapeLayers = 3;
  winding::GapPlacement gap = winding::GapPlacement::centreLeg;
  // The bulk capacitor: none, no valley computed.
  std::optional<double> bulkCapacitanceF;
  double lineFrequencyHz = 50;
  double auxiliaryCurrentA = 0.01;  // the supply winding's load
  double ambientC = 40;
  losses::InsulationClass insulation = losses::InsulationClass::B130;
  double hotTemperatureC = 100;  // where B_sat and µr are taken and the windings sized
  // The switching frequency: none, the designer's.
  std::optional<double> switchingFrequencyHz;
  // The tab's own primary turns: none, the designer's. The secondary and the
  // auxiliary follow their ratio to the designer's primary (rounded, at least
  // one turn), the inductance stays and the gap follows it, as in the sweep.
  std::optional<double> primaryTurns;
  // The sweep: from firstTurns (0: the design's turns less 100, at least 1),
  // `count` turn counts; off, the rows up to the temperature only (a tab may
  // show them first and the plot after).
  bool sweep = true;
  int sweepFirstTurns = 0;
  int sweepCount = 200;
};

// The most turn counts one sweep takes (a plot of 200 follows typing).
inline constexpr int kMaxSweepCount = 1000;

enum class Level { warning, note };

struct RowWarning {
  Level level = Level::warning;
  std::string text;
};

struct Row {
  std::string key;      // "core.Ae"
  std::string caption;  // "有效截面积 (effective area) Ae"
  std::string value;    // in the display unit: "76.0"
  std::string unit;     // "mm²"
  std::string formula;  // "Ae = C1/C2 = ... = 76.0 mm²"
  std::string source;   // "IEC 60205"
  std::vector<RowWarning> warnings;
};

struct TabResult {
  // The first fault that stops the computation, on its field; the rows
  // computed before it stay.
  std::optional<Problem> problem;
  std::vector<Row> rows;
  // The figures, for the MAS export and the plot.
  std::optional<magnetics::CoreGeometry> geometry;
  std::optional<magnetics::BobbinWindow> bobbin;
  const magnetics::Material* material = nullptr;
  std::optional<winding::Design> design;
  std::array<std::string, 3> wireNames;  // catalogue names per role, "" when absent
  // The losses at the lowest and at the highest line, each at the
  // temperature its own losses give; the larger total is the worst case,
  // which drives the temperature rows and the sweep.
  std::optional<losses::LossBudget> lowLine;
  std::optional<losses::LossBudget> highLine;
  std::optional<losses::CoreLossResult> highLineCore;
  std::optional<winding::OperatingCurrents> highLineCurrents;
  bool highLineWorst = false;
  const losses::LossBudget* worstLine() const {
    return highLineWorst && highLine ? &*highLine : lowLine ? &*lowLine : nullptr;
  }
  // The turns the rows were computed with (the tab's own, or the designer's).
  double primaryTurns = 0, secondaryTurns = 0, auxiliaryTurns = 0;
  std::optional<losses::SweepResult> sweep;
  std::optional<double> minimumTurnsForSaturation;  // the fewest turns that do not saturate at the limit
  std::string shapeName;                            // the catalogue's name, or "custom"
  // What the sweep needs, set once the losses were computed: the sweep may
  // run with the rows (TabInputs::sweep) or after them (Model::addSweep).
  struct SweepPlan {
    losses::SweepInput input;
    double hotC = 0;
    double saturationFluxT = 0;
    bool custom = false;
  };
  std::optional<SweepPlan> sweepPlan;
  std::string bobbinName;  // the catalogue bobbin's, or empty when derived

  const Row* row(std::string_view key) const;
};

// The tab's model over one catalogue: the catalogue's wires made ready for
// the wire suggestion once, then any number of computations.
class Model {
 public:
  explicit Model(const magnetics::Catalogue& catalogue);
  TabResult compute(const DesignerDesign& design, const TabInputs& inputs) const;
  // The turns sweep and its rows for a result computed without it (a page
  // shows the rows at once and the plot a moment later); nothing when the
  // result has no sweep plan or has its sweep.
  static void addSweep(TabResult& result);
  const magnetics::Catalogue& catalogue() const { return *catalogue_; }
  // The catalogue wires a winding may be given (those the winding model can
  // use), by name in catalogue order.
  const std::vector<std::string>& choosableWires() const { return choosable_; }

 private:
  const magnetics::Catalogue* catalogue_;
  std::array<std::vector<winding::Wire>, 4> suggestible_;  // per enamel grade 0-3: the wires a suggestion may take
  std::vector<const magnetics::Wire*> suggestibleSource_[4];
  std::vector<std::string> choosable_;
};

// A catalogue wire in the winding model's terms.
winding::Wire windingWire(const magnetics::Wire& wire);

// The core set's own outline, before any winding: A wide; 2B high, or B and
// the plate for a piece closed by a plate (the plate B − D unless given);
// C deep. A pot core is round, as deep as its diameter A (its C, where the
// catalogue gives one, is not the depth, and the smallest sizes have none).
// An RM core is as deep as J across its flats where `rmAcrossFlats`
// (Ferroxcube's RM8/I drawing: 23.2 × 19.7 mm, 16.4 mm high; its C, 10.8 mm,
// is the legs' width), else C, the depth MAS defines. Empty where the shape
// lacks a letter this needs.
std::optional<losses::WoundCoreBox> coreOutline(const magnetics::CoreGeometry& g, const magnetics::Construction& c,
                                                bool rmAcrossFlats);

}  // namespace coretab
