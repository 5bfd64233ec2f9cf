// SPDX-License-Identifier: GPL-3.0-or-later
#include "coretab/mas.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "waveform/sweep.h"

namespace coretab {

namespace {

struct NotFinite : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A small writer of indented JSON: objects and arrays opened and closed in
// order, a comma before every member but the first.
class Json {
 public:
  std::string text;

  void open(char bracket) {
    text += bracket;
    first_.push_back(true);
  }
  void close(char bracket) {
    const bool empty = first_.back();
    first_.pop_back();
    if (!empty) newline();
    text += bracket;
  }
  Json& key(std::string_view name) {
    comma();
    text += jsonString(name);
    text += ": ";
    return *this;
  }
  // An array element.
  Json& item() {
    comma();
    return *this;
  }
  void str(std::string_view v) { text += jsonString(v); }
  void num(double v, std::string_view what) {
    if (!std::isfinite(v)) throw NotFinite(std::string(what));
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    text.append(buf, r.ptr);
  }
  void integer(long long v) { text += std::to_string(v); }
  void boolean(bool v) { text += v ? "true" : "false"; }

  void member(std::string_view k, std::string_view v) { key(k).str(v); }
  void member(std::string_view k, double v) { key(k).num(v, k); }
  void integerMember(std::string_view k, long long v) { key(k).integer(v); }

 private:
  void comma() {
    if (!first_.back()) text += ',';
    first_.back() = false;
    newline();
  }
  void newline() {
    text += '\n';
    text.append(2 * first_.size(), ' ');
  }
  std::vector<bool> first_;
};

const winding::WindingCurrent& currentOf(const winding::OperatingCurrents& c, winding::Role r) {
  return r == winding::Role::primary ? c.primary : r == winding::Role::secondary ? c.secondary : c.auxiliary;
}

// One winding's current as MAS's processed signal: the flyback label, the
// share of the period it conducts, the pulse's lower corner as the offset
// (the valley current, 0 in discontinuous mode) and its ramp as the peak to
// peak (the pulse runs from offset to offset + peakToPeak), its peak,
// average and RMS. (A sampled
// waveform with its times would be the exact pulse, but MAS's schema takes
// one with times as both of its waveform kinds, which its oneOf refuses.)
void currentSignal(Json& j, const winding::WindingCurrent& c, winding::Role role, bool dead) {
  j.key("processed").open('{');
  j.member("label", role == winding::Role::primary ? "flybackPrimary"
                    : dead                         ? "flybackSecondaryWithDeadtime"
                                                   : "flybackSecondary");
  j.member("dutyCycle", c.pulse.widthFraction);
  j.member("offset", c.valleyA);
  j.member("peakToPeak", c.rippleA);
  j.member("peak", c.peakA);
  j.member("average", c.averageA);
  j.member("rms", c.rmsA);
  j.close('}');
}

}  // namespace

std::string jsonString(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

MasDocument writeMas(const DesignerDesign& d, const TabInputs& in, const TabResult& r) {
  MasDocument doc;
  if (!r.geometry || !r.material || !r.design || !r.bobbin) {
    doc.problem = r.problem ? *r.problem : Problem{"design", "design: nothing to export yet"};
    if (r.problem) doc.problem->message = "the magnetic cannot be exported: " + r.problem->message;
    return doc;
  }
  const magnetics::CoreGeometry& g = *r.geometry;
  const winding::Design& ds = *r.design;
  const winding::OperatingCurrents& cu = ds.currents;
  // The tab's own turns where it has them.
  const double np = r.primaryTurns > 0 ? r.primaryTurns : d.primaryTurns;
  try {
    Json j;
    j.open('{');
    j.member("masVersion", "0.1.0");

    // The inputs: what the magnetic was designed for.
    j.key("inputs").open('{');
    j.key("designRequirements").open('{');
    j.key("name").str(std::string("Korvane flyback, from the ") + std::string(designerKey(d.from)) + " designer");
    j.key("magnetizingInductance").open('{');
    j.member("nominal", d.inductanceH);
    j.close('}');
    j.key("turnsRatios").open('[');
    for (const winding::WindingResult& w : ds.windings) {
      if (w.role == winding::Role::primary) continue;
      j.item().open('{');
      j.member("nominal", np / w.turns);
      j.close('}');
    }
    j.close(']');
    j.member("topology", "flybackConverter");
    j.close('}');
    j.key("operatingPoints").open('[');
    // The lowest line, and the highest where it was computed, each with the
    // windings' own currents; the outputs follow in the same order.
    const auto operatingPoint = [&](const char* name, const winding::OperatingCurrents& c, double busV) {
      j.item().open('{');
      j.member("name", name);
      j.key("conditions").open('{');
      j.member("ambientTemperature", in.ambientC);
      j.close('}');
      j.key("excitationsPerWinding").open('[');
      // In the magnetic's winding order: the primary, the secondary, the auxiliary.
      for (winding::Role role : winding::kRoles) {
        for (const winding::WindingResult& w : ds.windings) {
          if (w.role != role) continue;
          j.item().open('{');
          j.member("name", winding::roleName(role));
          j.member("frequency", 1 / c.periodS);
          j.key("current").open('{');
          currentSignal(j, currentOf(c, role), role, c.mode == winding::ConductionMode::discontinuous);
          j.close('}');
          // The winding's voltage: the bus across the primary while on, the
          // reflected output across every winding while the secondary conducts.
          const double volts = role == winding::Role::primary ? busV : c.reflectedVoltageV * w.turns / np;
          const double onFraction = role == winding::Role::primary ? c.onFraction : c.demagFraction;
          j.key("voltage").open('{');
          j.key("processed").open('{');
          j.member("label", "rectangular");
          j.member("peakToPeak", volts + (role == winding::Role::primary ? c.reflectedVoltageV : busV * w.turns / np));
          j.member("offset", 0.0);
          j.member("dutyCycle", onFraction);
          j.close('}');
          j.close('}');
          j.close('}');
        }
      }
      j.close(']');
      j.close('}');
    };
    operatingPoint("Lowest line", cu, 1.2 * d.lowestLineVrms);
    if (r.highLineCurrents && r.highLine)
      operatingPoint("Highest line", *r.highLineCurrents, waveform::highLineBusV(d.highestLineVrms));
    j.close(']');
    j.close('}');

    // The magnetic.
    j.key("magnetic").open('{');
    j.key("core").open('{');
    j.member("name", r.shapeName + " " + r.material->name);
    j.key("functionalDescription").open('{');
    const bool toroid = g.family && *g.family == magnetics::Family::Toroid;
    j.member("type", toroid                                                                 ? "toroidal"
                     : in.construction.kind == magnetics::Construction::Kind::PieceAndPlate ? "pieceAndPlate"
                                                                                            : "twoPieceSet");
    j.member("material", r.material->name);
    j.member("shape", r.shapeName);
    j.key("gapping").open('[');
    if (ds.gap.spacerThicknessM) {
      // A spacer stands in every leg: one additive gap per leg.
      for (int leg = 0; leg < 3; ++leg) {
        j.item().open('{');
        j.member("type", "additive");
        j.member("length", *ds.gap.spacerThicknessM);
        j.close('}');
      }
    } else {
      j.item().open('{');
      j.member("type", "subtractive");
      j.member("length", ds.gap.gapM);
      j.close('}');
    }
    j.close(']');
    j.integerMember("numberStacks", 1);
    j.close('}');
    j.key("processedDescription").open('{');
    j.key("effectiveParameters").open('{');
    j.member("effectiveLength", g.effective.lengthM);
    j.member("effectiveArea", g.effective.areaM2);
    j.member("minimumArea", g.effective.minAreaM2);
    j.member("effectiveVolume", g.effective.volumeM3);
    j.close('}');
    // The core's own outer size: the shape's outline (an RM core as deep as
    // its C, MAS's depth), or the custom core's box.
    const std::optional<losses::WoundCoreBox> box =
        in.custom ? std::optional(in.custom->box) : coreOutline(g, in.construction, false);
    const double width = box ? box->widthM : 0, height = box ? box->heightM : 0, depth = box ? box->depthM : 0;
    if (!(width > 0 && height > 0 && depth > 0)) {
      doc.problem = Problem{in.custom ? "custom.box" : "shape",
                            "the magnetic cannot be exported: the core's outer size is not known"};
      return doc;
    }
    j.member("width", width);
    j.member("height", height);
    j.member("depth", depth);
    j.key("windingWindows").open('[');
    j.item().open('{');
    j.member("width", g.window.widthM);
    j.member("height", g.window.heightM);
    j.member("area", g.window.areaM2);
    j.close('}');
    j.close(']');
    j.key("columns").open('[');
    j.item().open('{');
    j.member("type", "central");
    const bool roundColumn = !g.column || g.column->outline == magnetics::Column::Outline::Round;
    j.member("shape", roundColumn ? "round" : "rectangular");
    const double cw = g.column ? g.column->widthM : std::sqrt(g.effective.areaM2 * 4 / 3.14159265358979323846);
    const double cd = g.column ? g.column->depthM : cw;
    j.member("width", cw);
    j.member("depth", cd > 0 ? cd : cw);
    j.member("height", g.window.heightM);
    j.member("area", g.effective.areaM2);
    j.key("coordinates").open('[');
    j.item().num(0, "x");
    j.item().num(0, "y");
    j.item().num(0, "z");
    j.close(']');
    j.close('}');
    j.close(']');
    j.close('}');
    j.close('}');

    j.key("coil").open('{');
    j.member("bobbin", r.bobbinName.empty() ? std::string("basic") : r.bobbinName);
    j.key("functionalDescription").open('[');
    for (winding::Role role : winding::kRoles) {
      for (const winding::WindingResult& w : ds.windings) {
        if (w.role != role) continue;
        j.item().open('{');
        j.member("name", winding::roleName(role));
        j.integerMember("numberTurns", static_cast<long long>(std::llround(w.turns)));
        j.integerMember("numberParallels", w.wire.parallel);
        j.member("isolationSide", role == winding::Role::secondary ? "secondary" : "primary");
        j.member("wire", w.wire.wire.name);
        j.close('}');
      }
    }
    j.close(']');
    j.close('}');
    j.close('}');

    // The outputs, where the losses were computed: one per operating point.
    j.key("outputs").open('[');
    const auto output = [&](const losses::LossBudget& b) {
      j.item().open('{');
      // MAS asks for a core loss above zero: a core without a flux swing
      // (which loses nothing) has no entry.
      if (b.core.lossW > 0) {
        j.key("coreLosses").open('{');
        j.member("origin", "simulation");
        j.member("methodUsed", "iGSE");
        j.member("temperature", b.temperatureC);
        j.member("volumetricLosses", b.core.volumetricW_M3);
        j.member("coreLosses", b.core.lossW);
        j.close('}');
      }
      if (b.copperW > 0) {
        j.key("windingLosses").open('{');
        j.member("origin", "simulation");
        j.member("methodUsed", "Dowell");
        j.member("temperature", b.temperatureC);
        j.member("windingLosses", b.copperW);
        j.key("windingLossesPerWinding").open('[');
        // The loss model holds the primary first, then the others in fit order.
        std::vector<std::string> names;
        names.push_back("primary");
        for (const winding::WindingResult& w : ds.windings)
          if (w.role != winding::Role::primary) names.push_back(winding::roleName(w.role));
        for (std::size_t i = 0; i < b.windings.size() && i < names.size(); ++i) {
          j.item().open('{');
          j.member("name", names[i]);
          j.key("ohmicLosses").open('{');
          j.member("origin", "simulation");
          j.member("methodUsed", "Dowell, per harmonic");
          j.member("losses", b.windings[i].acLossW);
          j.close('}');
          j.close('}');
        }
        j.close(']');
        j.close('}');
      }
      j.key("temperature").open('{');
      j.member("origin", "simulation");
      j.member("methodUsed", "McLyman");
      j.member("initialTemperature", in.ambientC);
      j.member("maximumTemperature", b.hotSpot.hotSpotC);
      j.close('}');
      j.close('}');
    };
    if (r.lowLine) output(*r.lowLine);
    if (r.lowLine && r.highLineCurrents && r.highLine) output(*r.highLine);
    j.close(']');
    j.close('}');
    j.text += '\n';
    doc.json = std::move(j.text);
  } catch (const NotFinite& e) {
    doc.problem =
        Problem{"design", std::string("the magnetic cannot be exported: its ") + e.what() + " is not a finite number"};
  }
  return doc;
}

}  // namespace coretab
