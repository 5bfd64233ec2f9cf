// SPDX-License-Identifier: GPL-3.0-or-later
#include "coretab/coretab.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/translate.h"
#include "losses/explain.h"
#include "waveform/sweep.h"

namespace coretab {

namespace {

// A figure with `sig` significant digits in fixed notation, trailing zeros
// kept ("76.0", "0.105", "1030"): as the results show it.
std::string fixed(double x, int sig = 3) {
  if (!std::isfinite(x)) return "—";
  if (x == 0) return "0";
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(x))));
  const int decimals = std::max(0, sig - 1 - magnitude);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, x);
  return text;
}

std::string whole(double x) { return fixed(std::round(x), 1 + static_cast<int>(std::log10(std::max(1.0, x)))); }

std::string roleCaption(winding::Role r) {
  switch (r) {
    case winding::Role::primary:
      return core::translate("coretab", "初级 (primary)");
    case winding::Role::secondary:
      return core::translate("coretab", "次级 (secondary)");
    case winding::Role::auxiliary:
      return core::translate("coretab", "反馈 (auxiliary)");
  }
  return "";
}

int roleIndex(winding::Role r) { return static_cast<int>(r); }

std::string wireField(winding::Role r) { return std::string("wire.") + winding::roleName(r); }

struct RowSink {
  std::vector<Row>& rows;
  Row& add(std::string key, std::string caption, std::string value, std::string unit, std::string formula,
           std::string source) {
    rows.push_back(Row{std::move(key),
                       std::move(caption),
                       std::move(value),
                       std::move(unit),
                       std::move(formula),
                       std::move(source),
                       {}});
    return rows.back();
  }
};

// A winding-physics error on the field of this tab or of the designer panel
// it comes from.
Problem fromWinding(const winding::Error& e, Designer from, bool frequencyOverridden,
                    const std::vector<winding::Role>& fitOrder, bool custom) {
  const std::string& f = e.field;
  auto starts = [&](std::string_view prefix) { return f.rfind(prefix, 0) == 0; };
  const bool psrPanel = from == Designer::psr;
  std::string field = "design";
  if (f == "operating.primaryTurns")
    field = "zNp";
  else if (f == "operating.secondaryTurns")
    field = "zNs";
  else if (f == "operating.auxiliaryTurns")
    field = "zNf";
  else if (f == "operating.primaryInductanceH" || f == "core.inductanceH")
    field = "zLp";
  else if (f == "operating.switchingFrequencyHz" || f == "copper.switchingFrequencyHz")
    field = frequencyOverridden ? "switchingFrequency" : (psrPanel ? "zf" : "f");
  else if (f == "operating.auxiliaryCurrentA")
    field = "auxiliaryCurrent";
  else if (f == "operating.busVoltageV")
    field = psrPanel ? "ACVmin" : "Vacmin";
  else if (f == "operating.outputVoltageV")
    field = "Vo";
  else if (f == "operating.outputCurrentA")
    field = "Io";
  else if (f == "operating.inputPowerW")
    field = psrPanel ? "efficiency" : "ef";
  else if (starts("operating."))
    field = "Vf";
  else if (f.ends_with(".currentDensityAPerM2"))
    field = "currentDensity";
  else if (starts("primary.") || starts("secondary.") || starts("auxiliary."))
    field = "wire." + f.substr(0, f.find('.'));
  else if (f == "fit.marginM")
    field = "margin";
  else if (starts("fit.windings[")) {
    const std::size_t i = static_cast<std::size_t>(std::atoi(f.c_str() + 13));
    field = i < fitOrder.size() ? wireField(fitOrder[i]) : "bobbin";
  } else if (f == "fit.tapeThicknessM")
    field = "tapeThickness";
  else if (starts("fit."))
    field = "bobbin";
  else if (custom && (f == "core.effectiveAreaM2" || f == "core.windowHeightM"))
    field = "custom.Ae";  // the gap too long for the window grows with Ae
  else if (custom && f == "core.pathLengthM")
    field = "custom.le";
  else if (starts("core."))
    field = "shape";
  else if (f == "bulkCapacitor.capacitanceF")
    field = "bulkCapacitance";
  else if (f == "bulkCapacitor.lineFrequencyHz")
    field = "lineFrequency";
  else if (starts("bulkCapacitor."))
    field = psrPanel ? "ACVmin" : "Vacmin";
  else if (starts("copper."))
    field = "hotTemperature";
  return {field, field + ": " + e.message + " (" + f + ")"};
}

Problem fromLosses(const losses::Problem& p, bool custom, bool ownTurns = false, const TabInputs* in = nullptr) {
  const std::string& f = p.field;
  std::string field = f;
  for (std::size_t i = 0; i < winding::kRoles.size(); ++i) {
    const std::string name = winding::roleName(winding::kRoles[i]);
    if (f.rfind(name + ".", 0) != 0) continue;
    field = wireField(winding::kRoles[i]);
    // A suggested wire's copper comes from the current density.
    if (f == name + ".temperature" && in && i < in->wires.size() && !in->wires[i].name) field = "currentDensity";
  }
  if (f == "core.box") field = custom ? "custom.box" : "shape";
  if (f == "core" || f == "Bsat") field = "material";
  if (f == "temperature") field = "ambient";
  // A runaway with the tab's own turns is on the turns, whichever loss leads.
  if ((f == "temperature" || f.ends_with(".temperature")) && ownTurns) field = "primaryTurns";
  return {field, field + ": " + p.message};
}

// The area of the first path section whose name is one of `names`.
double sectionArea(const magnetics::CoreGeometry& g, std::initializer_list<std::string_view> names) {
  for (const magnetics::PathSection& s : g.sections)
    for (std::string_view n : names)
      if (s.what == n && s.areaM2) return *s.areaM2;
  return 0;
}

std::optional<double> dimension(const magnetics::CoreGeometry& g, std::string_view letter) {
  for (const auto& [l, v] : g.dimensionsUsed)
    if (l == letter) return v;
  return std::nullopt;
}

losses::WireKind lossKind(winding::WireKind k) {
  return k == winding::WireKind::litz ? losses::WireKind::Litz : losses::WireKind::Round;
}

// The winding model's wire in the loss model's terms. Litz: the strand's
// copper, and as its pitch the bundle's diameter over √strands (strands
// packed square in the bundle).
losses::Wire lossWire(const winding::WireChoice& c) {
  losses::Wire w;
  w.kind = lossKind(c.wire.kind);
  w.parallel = c.parallel;
  if (c.wire.kind == winding::WireKind::litz) {
    w.copperDiameterM = c.wire.strandDiameterM;
    w.strands = c.wire.strands;
    w.outerDiameterM = std::max(c.wire.strandDiameterM, c.wire.outerDiameterM / std::sqrt(double(c.wire.strands)));
  } else {
    w.copperDiameterM = c.wire.conductorDiameterM;
    w.outerDiameterM = c.wire.outerDiameterM;
  }
  return w;
}

losses::RampPulse ramp(const winding::WindingCurrent& c, double periodS) {
  return {periodS, c.pulse.widthFraction * periodS, c.pulse.startCurrentA, c.pulse.endCurrentA};
}

losses::CoreLossMaterial lossMaterial(const magnetics::Material& m) {
  losses::CoreLossMaterial out;
  out.name = m.name;
  for (const magnetics::SteinmetzRange& s : m.steinmetz)
    out.ranges.push_back({s.minimumFrequencyHz, s.maximumFrequencyHz, s.k, s.alpha, s.beta, s.ct0, s.ct1, s.ct2});
  return out;
}

losses::FluxOperatingPoint fluxPoint(const winding::OperatingCurrents& c, double frequencyHz, double inductanceH) {
  losses::FluxOperatingPoint p;
  p.mode = c.mode == winding::ConductionMode::continuous ? losses::FluxMode::Ccm : losses::FluxMode::Dcm;
  p.frequencyHz = frequencyHz;
  p.dutyOn = c.onFraction;
  p.dutyDemag = c.demagFraction;
  p.inductanceH = inductanceH;
  p.peakCurrentA = c.primary.peakA;
  p.rippleCurrentA = c.primary.rippleA;
  return p;
}

void addWarnings(Row& row, const losses::Warnings& ws) {
  for (const losses::Warning& w : ws) row.warnings.push_back({Level::warning, w.message});
}

// The tab's own numbers, each on its field, before any physics runs: a
// figure that is not finite or lies outside its range goes no further.
std::optional<Problem> checkInputs(const TabInputs& in) {
  auto bad = [](std::string field, std::string what) -> std::optional<Problem> {
    return Problem{field, field + ": " + what};
  };
  auto finite = [](double x) { return std::isfinite(x); };
  if (!finite(in.currentDensityAPerM2) || !(in.currentDensityAPerM2 > 0))
    return bad("currentDensity", "the current density must be above 0 A/mm²");
  if (!finite(in.marginM) || in.marginM < 0) return bad("margin", "the margin must be 0 mm or more");
  if (!finite(in.tapeThicknessM) || in.tapeThicknessM < 0)
    return bad("tapeThickness", "the tape thickness must be 0 mm or more");
  if (in.safetyTapeLayers < 0 || in.safetyTapeLayers > 100)
    return bad("safetyTapeLayers", "the tape layers must lie between 0 and 100");
  if (!finite(in.auxiliaryCurrentA) || in.auxiliaryCurrentA < 0)
    return bad("auxiliaryCurrent", "the auxiliary winding's current must be 0 A or more");
  if (!finite(in.ambientC) || in.ambientC < -100 || in.ambientC > 300)
    return bad("ambient", "the ambient temperature must lie between −100 and 300 °C");
  if (!finite(in.hotTemperatureC) || in.hotTemperatureC < -100 || in.hotTemperatureC > 300)
    return bad("hotTemperature", "the hot temperature must lie between −100 and 300 °C");
  if (in.switchingFrequencyHz && (!finite(*in.switchingFrequencyHz) || !(*in.switchingFrequencyHz > 0)))
    return bad("switchingFrequency", "the switching frequency must be above 0 kHz");
  if (in.bulkCapacitanceF && (!finite(*in.bulkCapacitanceF) || !(*in.bulkCapacitanceF > 0)))
    return bad("bulkCapacitance", "the bulk capacitance must be above 0 µF");
  if (in.bulkCapacitanceF && (!finite(in.lineFrequencyHz) || !(in.lineFrequencyHz > 0)))
    return bad("lineFrequency", "the line frequency must be above 0 Hz");
  if (in.sweepFirstTurns < 0 || in.sweepFirstTurns > 100000)
    return bad("sweepFirstTurns", "the sweep's first turns must lie between 0 (automatic) and 100000");
  if (in.sweepCount < 1 || in.sweepCount > kMaxSweepCount)
    return bad("sweepCount", "the sweep takes 1 to " + std::to_string(kMaxSweepCount) + " turn counts");
  for (winding::Role r : winding::kRoles) {
    const WireSelection& w = in.wires[roleIndex(r)];
    if (w.parallel < 1 || w.parallel > 100) return bad(wireField(r), "the parallel wires must be 1 to 100");
  }
  if (in.primaryTurns && (!finite(*in.primaryTurns) || *in.primaryTurns < 1 || *in.primaryTurns > 100000 ||
                          *in.primaryTurns != std::floor(*in.primaryTurns)))
    return bad("primaryTurns", "the primary turns must be a whole number from 1 to 100000");
  return std::nullopt;
}

}  // namespace

std::optional<losses::WoundCoreBox> coreOutline(const magnetics::CoreGeometry& g, const magnetics::Construction& c,
                                                bool rmAcrossFlats) {
  const bool pot = g.family == magnetics::Family::P, rm = g.family == magnetics::Family::Rm;
  const auto A = dimension(g, "A"), B = dimension(g, "B");
  const auto depth = pot ? A : rm && rmAcrossFlats ? dimension(g, "J") : dimension(g, "C");
  if (!A || !B || !depth) return std::nullopt;
  const bool plate = c.kind == magnetics::Construction::Kind::PieceAndPlate;
  const double height = plate ? *B + c.plateThicknessM.value_or(*B - dimension(g, "D").value_or(0)) : 2 * *B;
  return losses::WoundCoreBox{*A, height, *depth};
}

winding::Wire windingWire(const magnetics::Wire& w) {
  winding::Wire out;
  out.name = w.name;
  out.outerDiameterM = w.outerDiameterForBuildM();
  out.stockSize = magnetics::isStockSize(w);
  if (w.kind == magnetics::WireKind::Litz) {
    out.kind = winding::WireKind::litz;
    out.strands = std::max(1, w.conductors);
    out.strandDiameterM = w.conductorDiameterM.value();
    out.conductorDiameterM = 0;
  } else {
    out.kind = w.insulation == magnetics::Insulation::TripleInsulated ? winding::WireKind::tripleInsulated
                                                                      : winding::WireKind::round;
    out.conductorDiameterM = w.conductorDiameterM.value();
    out.strandDiameterM = out.conductorDiameterM;
  }
  return out;
}

const Row* TabResult::row(std::string_view key) const {
  for (const Row& r : rows)
    if (r.key == key) return &r;
  return nullptr;
}

Model::Model(const magnetics::Catalogue& catalogue) : catalogue_(&catalogue) {
  for (const magnetics::Wire& w : catalogue.wires()) {
    const winding::Wire ww = windingWire(w);
    if (winding::checkWire(ww, "wire")) continue;  // a catalogue wire the winding model cannot use
    choosable_.push_back(w.name);
    for (int grade = 0; grade < 4; ++grade) {
      // Enamelled round wire of the grade asked for; litz and triple-insulated
      // wire whatever their build.
      const bool enamel = w.kind == magnetics::WireKind::Round && w.insulation == magnetics::Insulation::Enamel;
      const bool other = w.kind == magnetics::WireKind::Litz || w.insulation == magnetics::Insulation::TripleInsulated;
      if ((enamel && w.grade == grade) || other) {
        suggestible_[grade].push_back(ww);
        suggestibleSource_[grade].push_back(&w);
      }
    }
  }
}

TabResult Model::compute(const DesignerDesign& source, const TabInputs& in) const {
  TabResult out;
  RowSink rows{out.rows};
  auto stop = [&](Problem p) {
    out.problem = std::move(p);
    return out;
  };
  const magnetics::Catalogue& cat = *catalogue_;
  const bool custom = in.custom.has_value();
  if (auto p = checkInputs(in)) return stop(*p);
  // The tab's own turns: the other windings follow their ratio, as the
  // sweep has them (losses/budget.h).
  std::optional<DesignerDesign> own;
  if (in.primaryTurns && *in.primaryTurns != source.primaryTurns) {
    own = source;
    const double n = *in.primaryTurns, ratio = n / source.primaryTurns;
    own->primaryTurns = n;
    own->secondaryTurns = std::max(1.0, std::round(source.secondaryTurns * ratio));
    if (source.auxiliaryTurns > 0) own->auxiliaryTurns = std::max(1.0, std::round(source.auxiliaryTurns * ratio));
  }
  const DesignerDesign& d = own ? *own : source;
  out.primaryTurns = d.primaryTurns;
  out.secondaryTurns = d.secondaryTurns;
  out.auxiliaryTurns = d.auxiliaryTurns;

  // The core.
  const magnetics::Shape* shape = nullptr;
  if (custom) {
    auto faults = magnetics::validate(in.custom->core);
    if (!faults.empty()) return stop({"custom." + faults.front().field, faults.front().message});
    out.geometry = magnetics::customGeometry(in.custom->core);
    out.shapeName = "custom";
  } else {
    shape = cat.shape(in.shape);
    if (!shape) return stop({"shape", "shape: the catalogue holds no core \"" + in.shape + "\""});
    try {
      out.geometry = magnetics::computeGeometry(*shape, in.construction);
    } catch (const magnetics::GeometryError& e) {
      return stop({"shape", std::string("shape: ") + e.what()});
    }
    out.shapeName = shape->name;
  }
  const magnetics::CoreGeometry& g = *out.geometry;
  const magnetics::EffectiveParameters& ep = g.effective;
  {
    std::string src = custom ? "typed in (custom core)" : "IEC 60205, from " + g.name + "'s dimensions";
    if (!g.limitsTakenAsSizes.empty()) {
      std::string limits;
      for (const std::string& l : g.limitsTakenAsSizes) limits += (limits.empty() ? "" : ", ") + l;
      src += "; the catalogue gives " + limits + " only as a limit, taken as the size, so this is an estimate";
    }
    const std::string c1 = fixed(ep.c1PerM * 1e-3, 4) + " mm⁻¹", c2 = fixed(ep.c2PerM3 * 1e-9, 4) + " mm⁻³";
    rows.add("core.Ae", core::translate("coretab", "有效截面积 (effective area) Ae"), fixed(ep.areaM2 * 1e6), "mm²",
             custom ? "Ae = " + fixed(ep.areaM2 * 1e6) + " mm² (typed in)"
                    : "Ae = C1/C2 = " + c1 + " / " + c2 + " = " + fixed(ep.areaM2 * 1e6) + " mm²",
             src);
    rows.add("core.le", core::translate("coretab", "有效磁路长度 (effective length) le"), fixed(ep.lengthM * 1e3), "mm",
             custom ? "le = " + fixed(ep.lengthM * 1e3) + " mm (typed in)"
                    : "le = C1²/C2 = (" + c1 + ")² / " + c2 + " = " + fixed(ep.lengthM * 1e3) + " mm",
             src);
    rows.add("core.Ve", core::translate("coretab", "有效体积 (effective volume) Ve"), fixed(ep.volumeM3 * 1e9), "mm³",
             custom ? "Ve = " + fixed(ep.volumeM3 * 1e9) + " mm³ (typed in)"
                    : "Ve = C1³/C2² = le·Ae = " + fixed(ep.lengthM * 1e3) + " mm · " + fixed(ep.areaM2 * 1e6) +
                          " mm² = " + fixed(ep.volumeM3 * 1e9) + " mm³",
             src);
    rows.add("core.Amin", core::translate("coretab", "最小截面积 (minimum area) Amin"), fixed(ep.minAreaM2 * 1e6),
             "mm²",
             "Amin = the smallest section" + (ep.minAreaSection.empty() ? "" : " (" + ep.minAreaSection + ")") + " = " +
                 fixed(ep.minAreaM2 * 1e6) + " mm²",
             src);
    const magnetics::WindingWindow& w = g.window;
    rows.add("core.window", core::translate("coretab", "窗口面积 (winding window) Aw"), fixed(w.areaM2 * 1e6), "mm²",
             "Aw = " + (w.widthFormula.empty() ? std::string("width") : w.widthFormula) + " · " +
                 (w.heightFormula.empty() ? std::string("height") : w.heightFormula) + " = " + fixed(w.widthM * 1e3) +
                 " mm · " + fixed(w.heightM * 1e3) + " mm = " + fixed(w.areaM2 * 1e6) + " mm²",
             src);
  }

  // The material at the hot temperature.
  const magnetics::Material* mat = cat.material(in.material);
  if (!mat) return stop({"material", "material: the catalogue holds no material \"" + in.material + "\""});
  out.material = mat;
  const double hot = in.hotTemperatureC;
  const auto bsat = mat->saturationAt(hot);
  if (!bsat || !(*bsat > 0))
    return stop(
        {"material", "material: " + mat->name + "'s maker gives no saturation flux density at " + fixed(hot) + " °C"});
  const auto mu = mat->initialPermeabilityAt(hot);
  if (!mu || !(*mu > 0))
    return stop(
        {"material", "material: " + mat->name + "'s maker gives no initial permeability at " + fixed(hot) + " °C"});
  rows.add("material.Bsat", core::translate("coretab", "热态饱和磁通密度 (saturation flux density, hot) Bsat"),
           fixed(*bsat * 1e3), "mT",
           "Bsat(" + fixed(hot) + " °C) = " + fixed(*bsat * 1e3) + " mT = " + fixed(*bsat * 1e4, 4) + " Gs",
           mat->manufacturer + " " + mat->name + " (MAS catalogue), between the maker's points");
  rows.add("material.mu", core::translate("coretab", "热态初始磁导率 (initial permeability, hot) µi"), fixed(*mu, 4),
           "", "µi(" + fixed(hot) + " °C) = " + fixed(*mu, 4),
           mat->manufacturer + " " + mat->name + " (MAS catalogue), between the maker's points");

  // The bobbin.
  try {
    std::vector<const magnetics::Bobbin*> held;
    if (shape) held = cat.bobbinsFor(*shape);
    const magnetics::Bobbin* chosen = nullptr;
    if (in.bobbin) {
      for (const magnetics::Bobbin* b : held)
        if (b->name == *in.bobbin) chosen = b;
      if (!chosen)
        return stop({"bobbin", "bobbin: the catalogue holds no bobbin \"" + *in.bobbin + "\" for " + out.shapeName});
    } else if (!in.deriveBobbin && !held.empty()) {
      chosen = held.front();
    }
    if (chosen) {
      out.bobbin = magnetics::bobbinWindow(*chosen, g);
      out.bobbinName = chosen->name;
    } else {
      out.bobbin = magnetics::derivedBobbin(g, in.allowance);
    }
  } catch (const magnetics::GeometryError& e) {
    return stop({"bobbin", std::string("bobbin: ") + e.what()});
  }
  const magnetics::BobbinWindow& bw = *out.bobbin;
  {
    const std::string src = bw.fromCatalogue ? bw.source + " (MAS catalogue), after MKF Bobbin.cpp"
                                             : bw.source + ", wall " + fixed(in.allowance.wallM * 1e3) +
                                                   " mm, margin " + fixed(in.allowance.marginM * 1e3) + " mm";
    rows.add("bobbin.width", core::translate("coretab", "绕线宽度 (winding width) bw"), fixed(bw.windingWidthM * 1e3),
             "mm", "bw = " + fixed(bw.windingWidthM * 1e3) + " mm", src);
    rows.add("bobbin.height", core::translate("coretab", "绕线高度 (winding height) hw"),
             fixed(bw.windingHeightM * 1e3), "mm", "hw = " + fixed(bw.windingHeightM * 1e3) + " mm", src);
  }
  if (!bw.tube) return stop({"bobbin", "bobbin: " + bw.source + " gives no tube to wind on"});

  // The design through the winding physics.
  winding::DesignInput di;
  const double frequencyHz = in.switchingFrequencyHz.value_or(d.frequencyHz);
  const double outputW = d.outputVoltageV * d.outputCurrentA;
  const double busRule = 1.2 * d.lowestLineVrms;  // the designer's lowest bus
  winding::OperatingPoint& op = di.operating;
  op.busVoltageV = busRule;
  op.inputPowerW = outputW / d.efficiency;
  op.switchingFrequencyHz = frequencyHz;
  op.primaryInductanceH = d.inductanceH;
  op.primaryTurns = d.primaryTurns;
  op.secondaryTurns = d.secondaryTurns;
  op.auxiliaryTurns = d.auxiliaryTurns;
  op.outputVoltageV = d.outputVoltageV;
  op.outputDiodeDropV = d.diodeDropV;
  op.outputCurrentA = d.outputCurrentA;
  op.auxiliaryDiodeDropV = d.diodeDropV;
  op.auxiliaryCurrentA = d.auxiliaryTurns > 0 ? in.auxiliaryCurrentA : 0;
  di.currentLimitA = d.currentLimitA;
  di.copper = winding::kAnnealedCopper;
  di.windingTemperatureC = hot;
  di.wireRules.currentDensityAPerM2 = in.currentDensityAPerM2;
  const int grade = std::clamp(in.enamelGrade, 0, 3);
  di.wires = suggestible_[grade];
  for (winding::Role r : winding::kRoles) {
    const WireSelection& s = in.wires[roleIndex(r)];
    if (!s.name) continue;
    const magnetics::Wire* w = cat.wire(*s.name);
    if (!w) return stop({wireField(r), wireField(r) + ": the catalogue holds no wire \"" + *s.name + "\""});
    di.chosenWires[roleIndex(r)] = winding::WireChoice{windingWire(*w), s.parallel, 0, 0};
    out.wireNames[roleIndex(r)] = w->name;
  }
  di.bobbin.windingWidthM = bw.windingWidthM;
  di.bobbin.windingHeightM = bw.windingHeightM;
  const bool round = bw.tube->outline == magnetics::Column::Outline::Round;
  di.bobbin.tube = round ? winding::TubeShape::round : winding::TubeShape::rectangular;
  di.bobbin.tubeWidthM = bw.tube->widthM;
  di.bobbin.tubeDepthM = bw.tube->depthM;
  di.construction.safety = in.tripleInsulatedSecondary ? winding::SafetyInsulation::tripleInsulatedSecondary
                                                       : winding::SafetyInsulation::marginTape;
  di.construction.marginM = in.marginM;
  di.construction.tapeThicknessM = in.tapeThicknessM;
  di.construction.safetyTapeLayers = in.safetyTapeLayers;
  di.core.effectiveAreaM2 = ep.areaM2;
  di.core.pathLengthM = ep.lengthM;
  di.core.relativePermeability = *mu;
  di.core.windowHeightM = g.window.heightM;
  di.core.windowAreaM2 = g.window.areaM2;
  di.core.gap = in.gap;
  di.core.saturationFluxT = *bsat;
  if (in.gap == winding::GapPlacement::spacer) {
    di.core.centreLegAreaM2 = sectionArea(g, {"centre leg", "centre post"});
    di.core.outerLegsAreaM2 = sectionArea(g, {"outer legs", "outer wall"});
    if (!(di.core.centreLegAreaM2 > 0 && di.core.outerLegsAreaM2 > 0))
      return stop({"gap", "gap: a spacer needs the areas of the centre and the outer legs, which " + out.shapeName +
                              " does not give; grind the gap into the centre leg"});
  }
  if (in.bulkCapacitanceF) {
    winding::BulkCapacitorInput b;
    b.capacitanceF = *in.bulkCapacitanceF;
    b.lineFrequencyHz = in.lineFrequencyHz;
    b.lowestLineVrms = d.lowestLineVrms;
    di.bulkCapacitor = b;
  }
  // Names the fit's windings in computeDesign's order, without an absent auxiliary.
  std::vector<winding::Role> fitOrder;
  for (winding::Role r : di.order)
    if (!(r == winding::Role::auxiliary && d.auxiliaryTurns == 0)) fitOrder.push_back(r);
  auto design = winding::computeDesign(di);
  if (!design) {
    Problem p = fromWinding(design.error(), d.from, in.switchingFrequencyHz.has_value(), fitOrder, custom);
    // With the tab's own turns, what the turns cause is on them.
    if (own && (p.field == "zNp" || p.field == "zNs" || p.field == "zNf" || p.field == "zLp" ||
                design.error().field == "core.windowHeightM"))
      p = {"primaryTurns", "primaryTurns: with " + whole(d.primaryTurns) + " turns, " +
                               p.message.substr(p.message.rfind(p.field + ": ", 0) == 0 ? p.field.size() + 2 : 0)};
    return stop(p);
  }
  out.design = design.value();
  const winding::Design& ds = *out.design;
  const winding::OperatingCurrents& cu = ds.currents;
  const bool ccm = cu.mode == winding::ConductionMode::continuous;
  const std::string an17 = "PI AN-17 p.8, p.10; Fairchild AN-4137";

  rows.add("op.mode", core::translate("coretab", "工作模式 (conduction mode)"), ccm ? "CCM" : "DCM", "",
           "Lp = " + fixed(d.inductanceH * 1e3) + " mH " + (ccm ? "≥" : "<") +
               " Lcrit = " + fixed(cu.criticalInductanceH * 1e3) + " mH at " + fixed(busRule) +
               " V (1.2 × Vacmin = 1.2 × " + fixed(d.lowestLineVrms) + " V)",
           an17);
  // CCM: the volt-second balance; DCM: the on-time the peak current takes
  // (MAGNETICS.md §3), which V_OR does not set.
  rows.add("op.D", core::translate("coretab", "占空比 (duty cycle) D"), fixed(cu.onFraction), "",
           ccm ? "D = VOR/(VOR + Vmin) = " + fixed(cu.reflectedVoltageV) + " V/(" + fixed(cu.reflectedVoltageV) +
                     " V + " + fixed(busRule) + " V) = " + fixed(cu.onFraction)
               : "D = Lp·Ipk·f/Vmin = " + fixed(d.inductanceH * 1e3) + " mH · " + fixed(cu.primary.peakA) + " A · " +
                     fixed(frequencyHz / 1e3, 4) + " kHz / " + fixed(busRule) + " V = " + fixed(cu.onFraction) +
                     " (DCM, Ipk = √(2·Pin/(Lp·f)))",
           an17);
  rows.add("op.Pin", core::translate("coretab", "输入功率 (input power) Pin"), fixed(op.inputPowerW), "W",
           "Pin = Vo·Io/η = " + fixed(d.outputVoltageV) + " V · " + fixed(d.outputCurrentA) + " A / " +
               fixed(d.efficiency) + " = " + fixed(op.inputPowerW) + " W",
           "energy balance");
  for (const winding::WindingResult& w : ds.windings) {
    const winding::WindingCurrent& c = w.role == winding::Role::primary     ? cu.primary
                                       : w.role == winding::Role::secondary ? cu.secondary
                                                                            : cu.auxiliary;
    const std::string rn = winding::roleName(w.role), rc = roleCaption(w.role);
    rows.add("current." + rn + ".peak", rc + core::translate("coretab", "峰值电流 (peak current) Ipk"), fixed(c.peakA),
             "A",
             "Ipk = " + fixed(c.peakA) + " A, Ivalley = " + fixed(c.valleyA) + " A, over " +
                 fixed(c.pulse.widthFraction) + " of the period",
             an17);
    rows.add("current." + rn + ".rms", rc + core::translate("coretab", "有效值电流 (RMS current) Irms"), fixed(c.rmsA),
             "A",
             "Irms = √(w·(a² + a·b + b²)/3) = √(" + fixed(c.pulse.widthFraction) + " · (" +
                 fixed(c.pulse.startCurrentA) + "² + " + fixed(c.pulse.startCurrentA) + " · " +
                 fixed(c.pulse.endCurrentA) + " + " + fixed(c.pulse.endCurrentA) + "²)/3) = " + fixed(c.rmsA) + " A",
             "PI AN-17 p.10 (trapezoid RMS)");
  }
  rows.add("wire.skinDepth", core::translate("coretab", "集肤深度 (skin depth) δ"), fixed(ds.skinDepthM * 1e3), "mm",
           "δ = √(ρ/(π·f·µ0)) = √(" + fixed(ds.resistivityOhmM * 1e8) + "e-8 Ω·m/(π · " + fixed(frequencyHz / 1e3, 4) +
               " kHz · µ0)) = " + fixed(ds.skinDepthM * 1e3) + " mm at " + fixed(hot) + " °C",
           "IEC 60028 copper");
  for (std::size_t i = 0; i < ds.windings.size(); ++i) {
    const winding::WindingResult& w = ds.windings[i];
    const winding::WindingFit& f = ds.fit.windings[i];
    const std::string rn = winding::roleName(w.role), rc = roleCaption(w.role);
    const bool named = in.wires[roleIndex(w.role)].name.has_value();
    if (!named) {
      // The suggestion's catalogue name is the winding wire's.
      out.wireNames[roleIndex(w.role)] = w.wire.wire.name;
    }
    rows.add("wire." + rn, rc + core::translate("coretab", "线材 (wire)"), w.wire.wire.name, "",
             std::to_string(w.wire.parallel) + " × " + w.wire.wire.name + ", copper " +
                 fixed(w.wire.copperAreaM2 * 1e6) + " mm²" +
                 (named ? " (chosen)"
                        : " (suggested: Irms/J = " +
                              fixed(w.wire.copperAreaM2 * w.wire.currentDensityAPerM2 / in.currentDensityAPerM2 * 1e6) +
                              " mm² at " + fixed(in.currentDensityAPerM2 / 1e6) + " A/mm², strands ≤ 2δ)"),
             "PI AN-18 p.10–11");
    Row& j =
        rows.add("wire." + rn + ".J", rc + core::translate("coretab", "电流密度 (current density) J"),
                 fixed(w.wire.currentDensityAPerM2 / 1e6), "A/mm²",
                 "J = Irms/Acu = " + fixed(w.wire.copperAreaM2 * w.wire.currentDensityAPerM2) + " A / " +
                     fixed(w.wire.copperAreaM2 * 1e6) + " mm² = " + fixed(w.wire.currentDensityAPerM2 / 1e6) + " A/mm²",
                 "PI AN-18 p.10");
    if (w.wire.currentDensityAPerM2 > 10e6)
      j.warnings.push_back({Level::warning, "above 10 A/mm²: the winding runs hot (AN-18: 3.9–9.9 A/mm²)"});
    rows.add("wire." + rn + ".Rdc", rc + core::translate("coretab", "直流电阻 (DC resistance) Rdc"),
             fixed(w.dcResistanceOhm * 1e3), "mΩ",
             "Rdc = ρ·N·MLT/Acu = " + fixed(ds.resistivityOhmM * 1e8) + "e-8 Ω·m · " + whole(w.turns) + " · " +
                 fixed(f.meanTurnLengthM * 1e3) + " mm / " + fixed(w.wire.copperAreaM2 * 1e6) +
                 " mm² = " + fixed(w.dcResistanceOhm * 1e3) + " mΩ at " + fixed(hot) + " °C",
             "IEC 60028 copper");
    Row& layer = rows.add(
        "fit." + rn + ".layers", rc + core::translate("coretab", "层数 (layers)"), std::to_string(f.layers), "",
        whole(w.turns) + " turns, NL = floor((bw − 2M)/(n·do)) = floor(" + fixed(ds.fit.usableWidthM * 1e3) +
            " mm / (" + std::to_string(w.wire.parallel) + " · " + fixed(w.wire.wire.outerDiameterM * 1e3) +
            " mm)) = " + std::to_string(f.layerCapacity) + " a layer: " + std::to_string(f.layers) +
            (f.layers == 1 ? " layer" : " layers") + ", the last " + std::to_string(f.lastLayerTurns) + " turns (" +
            fixed(f.lastLayerFill * 100, 2) + " % of the width)",
        "PI AN-17 p.5, AN-18 p.7 (turns per layer in the width within the margins)");
    for (const winding::FitWarning& fw : ds.fit.warnings)
      if (fw.winding == static_cast<int>(i)) layer.warnings.push_back({Level::warning, fw.message});
  }
  {
    Row& b = rows.add("fit.build", core::translate("coretab", "绕组高度 (build) h"), fixed(ds.fit.buildM * 1e3), "mm",
                      "h = Σ layers·do + Σ tape = " + fixed(ds.fit.buildM * 1e3) + " mm " + (ds.fit.fits ? "≤" : ">") +
                          " hw = " + fixed(ds.fit.windowHeightM * 1e3) + " mm",
                      "PI AN-18 p.7 (margins and tape)");
    for (const winding::FitWarning& fw : ds.fit.warnings)
      if (fw.winding < 0) b.warnings.push_back({Level::warning, fw.message});
    if (!ds.fit.fits && b.warnings.empty())
      b.warnings.push_back({Level::warning, "the windings do not fit: the build exceeds the bobbin's height"});
    const char* windowUtilisation = "McLyman, Transformer and Inductor Design Handbook (window utilisation)";
    rows.add("fit.copperFill", core::translate("coretab", "铜填充率 (copper fill)"), fixed(ds.fit.copperFill * 100, 2),
             "%",
             "Σ N·n·Acu / Aw = " + fixed(ds.fit.copperFill * g.window.areaM2 * 1e6) + " mm² / " +
                 fixed(g.window.areaM2 * 1e6) + " mm² = " + fixed(ds.fit.copperFill * 100, 2) + " %",
             windowUtilisation);
    rows.add("fit.totalFill", core::translate("coretab", "总填充率 (total fill)"), fixed(ds.fit.totalFill * 100, 2),
             "%", "Σ N·n·do² / (bw·hw) = " + fixed(ds.fit.totalFill * 100, 2) + " %", windowUtilisation);
  }
  {
    const winding::GapResult& gp = ds.gap;
    Row& r =
        rows.add("gap.length", core::translate("coretab", "气隙长度 (air gap) lg"), fixed(gp.gapM * 1e3), "mm",
                 "L = µ0·N²·Ae·F/(lg + le/µr) solved for lg: " + fixed(gp.gapWithoutFringingM * 1e3) +
                     " mm without fringing, " + fixed(gp.gapM * 1e3) + " mm with F = " + fixed(gp.fringingFactor, 4) +
                     " (" + std::to_string(gp.iterations) + " steps); a centre-leg gap",
                 "McLyman's fringing factor, Transformer and Inductor Design Handbook");
    for (const std::string& w : gp.warnings) r.warnings.push_back({Level::warning, w});
    if (gp.spacerThicknessM)
      rows.add("gap.spacer", core::translate("coretab", "垫片厚度 (spacer) t"), fixed(*gp.spacerThicknessM * 1e3), "mm",
               "t/(µ0·Ac·Fc) + t/(µ0·ΣAo·Fo) + le/(µ0·µr·Ae) = N²/L: t = " + fixed(*gp.spacerThicknessM * 1e3) +
                   " mm in every leg",
               "PI AN-18 p.12 (a spacer gaps every leg)");
    rows.add("gap.AL", core::translate("coretab", "电感系数 (inductance factor) AL"), fixed(gp.inductanceFactorH * 1e9),
             "nH",
             "AL = L/N² = " + fixed(d.inductanceH * 1e3) + " mH / " + whole(d.primaryTurns) +
                 "² = " + fixed(gp.inductanceFactorH * 1e9) + " nH",
             "PI AN-18 p.12");
  }
  {
    const winding::FluxResult& fx = ds.flux;
    const char* fluxSource = "PI AN-17; Fairchild AN-4137";
    Row& r = rows.add("flux.limit", core::translate("coretab", "限流点磁通密度 (flux at the current limit) Bmax"),
                      fixed(fx.limitFluxT * 1e3), "mT",
                      "B = L·Ilim/(N·Ae) = " + fixed(d.inductanceH * 1e3) + " mH · " + fixed(d.currentLimitA) +
                          " A / (" + whole(d.primaryTurns) + " · " + fixed(ep.areaM2 * 1e6) +
                          " mm²) = " + fixed(fx.limitFluxT * 1e3) + " mT = " + fixed(fx.limitFluxT * 1e4, 4) +
                          " Gs against Bsat(" + fixed(hot) + " °C) = " + fixed(*bsat * 1e3) +
                          " mT (the designer says " + fixed(d.designerFluxT * 1e4, 4) + " Gs on its Ae)",
                      fluxSource);
    if (fx.saturates) r.warnings.push_back({Level::warning, fx.message});
    rows.add("flux.swing", core::translate("coretab", "磁通摆幅 (flux swing) ΔB"), fixed(fx.swingFluxT * 1e3), "mT",
             "ΔB = L·ΔI/(N·Ae) = " + fixed(fx.swingFluxT * 1e3) + " mT; Bpk = " + fixed(fx.peakFluxT * 1e3) + " mT",
             fluxSource);
  }
  if (ds.bulkCapacitor) {
    const winding::BulkCapacitorResult& b = *ds.bulkCapacitor;
    Row& r = rows.add("bulk.valley", core::translate("coretab", "母线谷底电压 (bulk valley voltage) Vmin"),
                      fixed(b.valleyVoltageV), "V",
                      "½·C·(Vpk² − Vmin²) = Pin·(1/(2fL) − tc): Vpk = " + fixed(b.peakVoltageV) +
                          " V, tc = " + fixed(b.conductionTimeS * 1e3) + " ms, Vmin = " + fixed(b.valleyVoltageV) +
                          " V against 1.2 × Vacmin = " + fixed(b.ruleVoltageV) + " V (" +
                          (b.differenceV >= 0 ? "+" : "") + fixed(b.differenceV) + " V)",
                      "PI AN-17 p.8; Fairchild AN-6094 eq. 15");
    if (b.belowRule) {
      std::string w = b.message;
      r.warnings.push_back({Level::warning, w});
    }
  }

  // Losses at the lowest line, the core's also at the highest.
  if (mat->steinmetz.empty())
    return stop({"material", "material: " + mat->name +
                                 " has no Steinmetz loss coefficients; pick another "
                                 "material to see the losses"});
  losses::LossInput li;
  li.material = lossMaterial(*mat);
  li.core.effectiveAreaM2 = ep.areaM2;
  li.core.effectiveLengthM = ep.lengthM;
  li.core.effectiveVolumeM3 = ep.volumeM3;
  li.core.relativePermeability = *mu;
  if (custom) {
    li.core.box = in.custom->box;
  } else {
    const auto outline = coreOutline(g, in.construction, true);
    if (!outline)
      return stop({"shape", "shape: " + out.shapeName + " gives no outer size A, B, C for the temperature rise"});
    const double flange = bw.tube->depthM + 2 * bw.windingHeightM;
    li.core.box = {outline->widthM, outline->heightM, std::max(outline->depthM, flange)};
  }
  const double periodS = cu.periodS;
  li.point = fluxPoint(cu, frequencyHz, d.inductanceH);
  for (std::size_t i = 0; i < ds.windings.size(); ++i) {
    const winding::WindingResult& w = ds.windings[i];
    const winding::WindingCurrent& c = w.role == winding::Role::primary     ? cu.primary
                                       : w.role == winding::Role::secondary ? cu.secondary
                                                                            : cu.auxiliary;
    losses::WindingInput wi;
    wi.name = winding::roleName(w.role);
    wi.turns = w.turns;
    wi.layers = ds.fit.windings[i].layers;
    wi.meanTurnLengthM = ds.fit.windings[i].meanTurnLengthM;
    wi.wire = lossWire(w.wire);
    wi.current = ramp(c, periodS);
    wi.conductor = losses::kCopperIec60028;
    // The loss model's order: the primary first.
    if (w.role == winding::Role::primary)
      li.windings.insert(li.windings.begin(), wi);
    else
      li.windings.push_back(wi);
  }
  li.thermal.ambientC = in.ambientC;
  li.thermal.insulation = in.insulation;
  li.outputPowerW = outputW;
  auto budget = losses::computeLosses(li);
  if (!budget.ok()) return stop(fromLosses(budget.problem(), custom, own.has_value(), &in));
  out.lowLine = budget.value();
  const losses::LossBudget& lb = *out.lowLine;
  {
    losses::CoreLossInput ci{li.material, li.point, d.primaryTurns, ep.areaM2, ep.volumeM3, lb.temperatureC};
    Row& r = rows.add("loss.core.low", core::translate("coretab", "低压磁芯损耗 (core loss at the lowest line) Pcore"),
                      fixed(lb.core.lossW), "W",
                      "at " + fixed(busRule) + " V (1.2 × Vacmin), " + (ccm ? "CCM" : "DCM") +
                          ", D = " + fixed(cu.onFraction) + ", at " + fixed(lb.temperatureC) + " °C:\n" +
                          losses::explainCoreLoss(ci, lb.core),
                      "iGSE (Li, Abdallah, Sullivan 2001), MAS Steinmetz fit");
    addWarnings(r, lb.core.warnings);
  }
  // The highest line: its own currents and flux, its own temperature.
  winding::OperatingPoint high = op;
  high.busVoltageV = waveform::highLineBusV(d.highestLineVrms);
  auto hc = winding::operatingCurrents(high);
  if (!hc) return stop(fromWinding(hc.error(), d.from, in.switchingFrequencyHz.has_value(), fitOrder, custom));
  out.highLineCurrents = hc.value();
  const winding::OperatingCurrents& hcu = *out.highLineCurrents;
  losses::LossInput hi = li;
  hi.point = fluxPoint(hcu, frequencyHz, d.inductanceH);
  for (losses::WindingInput& w : hi.windings) {
    const winding::WindingCurrent& c = w.name == "primary"     ? hcu.primary
                                       : w.name == "secondary" ? hcu.secondary
                                                               : hcu.auxiliary;
    w.current = ramp(c, periodS);
  }
  auto highBudget = losses::computeLosses(hi);
  if (!highBudget.ok()) return stop(fromLosses(highBudget.problem(), custom, own.has_value(), &in));
  out.highLine = highBudget.value();
  out.highLineCore = out.highLine->core;
  const losses::LossBudget& hb = *out.highLine;
  {
    losses::CoreLossInput ci{li.material, hi.point, d.primaryTurns, ep.areaM2, ep.volumeM3, hb.temperatureC};
    Row& r = rows.add(
        "loss.core.high", core::translate("coretab", "高压磁芯损耗 (core loss at the highest line) Pcore"),
        fixed(hb.core.lossW), "W",
        "at " + fixed(high.busVoltageV) + " V (√2 × Vacmax), " +
            (hcu.mode == winding::ConductionMode::continuous ? "CCM" : "DCM") + ", D = " + fixed(hcu.onFraction) +
            ", at " + fixed(hb.temperatureC) + " °C:\n" + losses::explainCoreLoss(ci, hb.core),
        "iGSE (Li, Abdallah, Sullivan 2001), MAS Steinmetz fit");
    addWarnings(r, hb.core.warnings);
  }
  // The worst case, the larger total, drives the temperature and the sweep.
  out.highLineWorst = hb.totalW > lb.totalW;
  const losses::LossBudget& wb = out.highLineWorst ? hb : lb;
  const losses::LossInput& wi = out.highLineWorst ? hi : li;
  const std::string worstLine = out.highLineWorst ? "the highest line" : "the lowest line";
  const std::string worstWhy = "the worst case is " + worstLine + ": P = " + fixed(wb.totalW) + " W against " +
                               fixed((out.highLineWorst ? lb : hb).totalW) + " W at " +
                               (out.highLineWorst ? "the lowest line" : "the highest line");
  for (std::size_t i = 0; i < wb.windings.size(); ++i) {
    const losses::CopperLossResult& c = wb.windings[i];
    const std::string& name = wi.windings[i].name;
    winding::Role role = name == "primary"     ? winding::Role::primary
                         : name == "secondary" ? winding::Role::secondary
                                               : winding::Role::auxiliary;
    rows.add("loss.copper." + name,
             std::string(roleCaption(role)) + core::translate("coretab", "铜损 (copper loss) Pcu"), fixed(c.acLossW),
             "W",
             "at " + worstLine + " (the worst case), " + fixed(c.temperatureC) + " °C:\n" +
                 losses::explainCopperLoss(wi.windings[i], c),
             "Dowell 1966 per harmonic (Hurley, Gath, Breslin 2000)");
  }
  {
    std::string parts = "P = Pcore + ΣPcu = " + fixed(wb.core.lossW) + " W";
    for (const losses::CopperLossResult& c : wb.windings) parts += " + " + fixed(c.acLossW) + " W";
    Row& r = rows.add("loss.total", core::translate("coretab", "总损耗 (total loss) P"), fixed(wb.totalW), "W",
                      parts + " = " + fixed(wb.totalW) + " W; " + worstWhy, "loss budget");
    for (const losses::Warning& w : wb.warnings)
      if (w.field != "material" && w.field.rfind("core", 0) != 0) r.warnings.push_back({Level::warning, w.message});
    std::string shares = "core " + fixed(wb.totalW > 0 ? wb.core.lossW / wb.totalW * 100 : 0, 2) + " %";
    for (std::size_t i = 0; i < wb.windings.size(); ++i)
      shares += ", " + wi.windings[i].name + " " +
                fixed(wb.totalW > 0 ? wb.windings[i].acLossW / wb.totalW * 100 : 0, 2) + " %";
    rows.add("loss.share", core::translate("coretab", "损耗占输出功率 (loss share of the output power) P/Po"),
             fixed(wb.shareOfOutput * 100), "%",
             "P/Po = " + fixed(wb.totalW) + " W / " + fixed(outputW) + " W = " + fixed(wb.shareOfOutput * 100) +
                 " % (of the loss: " + shares + ")",
             "loss budget");
  }
  {
    Row& r =
        rows.add("thermal.rise", core::translate("coretab", "温升 (temperature rise) ΔT"),
                 fixed(wb.hotSpot.surfaceRiseK), "K", worstWhy + "\n" + losses::explainTemperature(wb, wi.thermal),
                 "McLyman, Transformer and Inductor Design Handbook, natural convection; on a bare core's box it reads "
                 "0.69 to 1.46 times the rise of the thermal resistances Encyclopedia Magnetica tabulates for E 13 to "
                 "E 65 and EFD sets");
    if (!wb.converged)
      r.warnings.push_back({Level::warning,
                            "the temperature did not settle: the losses grow faster than the "
                            "surface sheds them"});
    Row& h = rows.add(
        "thermal.hotSpot", core::translate("coretab", "热点温度 (hot spot)"), fixed(wb.hotSpot.hotSpotC), "°C",
        "Thot = Tamb + ΔT + allowance = " + fixed(in.ambientC) + " °C + " + fixed(wb.hotSpot.surfaceRiseK) + " K + " +
            fixed(wi.thermal.hotSpotAllowanceK) + " K = " + fixed(wb.hotSpot.hotSpotC) + " °C against class " +
            losses::className(in.insulation) + " (margin " + fixed(wb.hotSpot.marginK) + " K), at " + worstLine,
        "IEC 60085 classes");
    if (wb.hotSpot.marginGone)
      h.warnings.push_back({Level::warning, "the hot spot reaches the class limit: no margin is left"});
  }

  // The sweep of primary turns.
  TabResult::SweepPlan plan;
  losses::SweepInput& si = plan.input;
  si.design = wi;
  for (const losses::WindingInput& w : wi.windings) {
    for (std::size_t i = 0; i < ds.windings.size(); ++i)
      if (winding::roleName(ds.windings[i].role) == w.name)
        // What a layer holds, not what the design's turns fill of it: a
        // winding of one part-filled layer stays in one layer as its turns grow.
        si.turnsPerLayer.push_back(ds.fit.windings[i].layerCapacity);
  }
  const int np = static_cast<int>(d.primaryTurns);
  si.firstTurns = in.sweepFirstTurns > 0 ? in.sweepFirstTurns : std::max(1, np - 100);
  si.lastTurns = si.firstTurns + std::max(1, in.sweepCount) - 1;
  si.limitCurrentA = d.currentLimitA;
  si.saturationFluxT = *bsat;
  plan.hotC = hot;
  plan.saturationFluxT = *bsat;
  plan.custom = custom;
  out.sweepPlan = std::move(plan);
  if (in.sweep) addSweep(out);
  return out;
}

void Model::addSweep(TabResult& out) {
  if (!out.sweepPlan || out.sweep || out.problem) return;
  const losses::SweepInput& si = out.sweepPlan->input;
  const double hot = out.sweepPlan->hotC;
  const double bsat = out.sweepPlan->saturationFluxT;
  const double designTurns = out.primaryTurns;
  RowSink rows{out.rows};
  auto sweep = losses::sweepTurns(si);
  if (!sweep.ok()) {
    out.problem = fromLosses(sweep.problem(), out.sweepPlan->custom);
    return;
  }
  out.sweep = sweep.value();
  const losses::SweepResult& sw = *out.sweep;
  for (const losses::SweepPoint& p : sw.points) {
    if (p.ok && !p.saturates) {
      out.minimumTurnsForSaturation = p.primaryTurns;
      break;
    }
  }
  {
    const std::string range = std::to_string(si.firstTurns) + "–" + std::to_string(si.lastTurns) + " turns";
    if (sw.lowestIndex >= 0) {
      const losses::SweepPoint& p = sw.points[sw.lowestIndex];
      Row& low = rows.add("sweep.lowest", core::translate("coretab", "最低损耗圈数 (turns of least loss) Np"),
                          std::to_string(p.primaryTurns), "T",
                          "least total loss over " + range + ": " + fixed(p.totalW) + " W (core " + fixed(p.coreW) +
                              " W, copper " + fixed(p.copperW) + " W)",
                          "loss sweep, the other windings following their ratio, the gap the inductance");
      if (p.saturates || !p.gapPossible)
        low.warnings.push_back({Level::note, p.saturates ? "these turns saturate the core at the current limit"
                                                         : "these turns need a negative gap: the core alone "
                                                           "gives less than Lp"});
    }
    Row& a =
        rows.add("sweep.allowed", core::translate("coretab", "允许的最低损耗圈数 (least loss without saturating) Np"),
                 sw.lowestAllowedIndex >= 0 ? std::to_string(sw.points[sw.lowestAllowedIndex].primaryTurns) : "—", "T",
                 sw.lowestAllowedIndex >= 0
                     ? "least total loss among the turns that neither saturate at the limit nor need a negative "
                       "gap: " +
                           fixed(sw.points[sw.lowestAllowedIndex].totalW) + " W"
                     : "every turn count of " + range + " saturates or needs a negative gap",
                 "loss sweep");
    if (sw.lowestAllowedIndex < 0) a.warnings.push_back({Level::warning, "no turn count of the sweep is allowed"});
    Row& s =
        rows.add("sweep.saturation", core::translate("coretab", "不饱和最少圈数 (fewest turns without saturating) Np"),
                 out.minimumTurnsForSaturation ? whole(*out.minimumTurnsForSaturation) : "—", "T",
                 "the fewest turns of " + range + " with Lp·Ilim/(Np·Ae) ≤ Bsat(" + fixed(hot) +
                     " °C) = " + fixed(bsat * 1e3) + " mT",
                 "loss sweep; PI AN-17 (B = L·I/(N·Ae))");
    if (out.minimumTurnsForSaturation && designTurns < *out.minimumTurnsForSaturation)
      s.warnings.push_back({Level::warning, "the design's " + whole(designTurns) +
                                                " turns saturate the core at "
                                                "the current limit"});
  }
}

}  // namespace coretab
