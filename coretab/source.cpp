// SPDX-License-Identifier: GPL-3.0-or-later
#include "coretab/source.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/command.h"
#include "core/numtext.h"
#include "core/panel.h"
#include "core/translate.h"
#include "psr/psrmodel.h"
#include "ssr/ssrmodel.h"

namespace coretab {

namespace {

// What the tab reads of a field: the factor from the panel's unit to SI, and
// whether it is a verification result (which must be above zero: a "0" is a
// verification that has not run) or the user's input.
enum class Kind { input, turns, optionalTurns, result };

struct Read {
  std::string_view name;
  double toSi;
  Kind kind;
  std::string_view unit;  // the panel's, for messages
};

constexpr double kMilli = 1e-3, kKilo = 1e3, kPercent = 1e-2, kGauss = 1e-4;

// The PSR panel: f is the design's aim, zf the frequency the chosen parts
// run at; zIpeak = Vthoc/zRs is the current limit.
constexpr Read kPsr[] = {
    {"zNp", 1, Kind::turns, "T"},        {"zNs", 1, Kind::turns, "T"},       {"zNf", 1, Kind::optionalTurns, "T"},
    {"zLp", kMilli, Kind::input, "mH"},  {"zf", kKilo, Kind::result, "KHz"}, {"zIpeak", 1, Kind::result, "A"},
    {"zBm", kGauss, Kind::result, "Gs"}, {"ACVmin", 1, Kind::input, "Vac"},  {"ACVmax", 1, Kind::input, "Vac"},
    {"Vo", 1, Kind::input, "V"},         {"Io", 1, Kind::input, "A"},        {"efficiency", kPercent, Kind::input, "%"},
    {"Vf", 1, Kind::input, "V"},         {"Vcc", 1, Kind::input, "V"},
};

// The SSR panel: f is an input the verification uses as it is.
constexpr Read kSsr[] = {
    {"zNp", 1, Kind::turns, "T"},       {"zNs", 1, Kind::turns, "T"},        {"zNf", 1, Kind::optionalTurns, "T"},
    {"zLp", kMilli, Kind::input, "mH"}, {"f", kKilo, Kind::input, "KHz"},    {"zRs", 1, Kind::input, "Ω"},
    {"Vth_oc", 1, Kind::input, "V"},    {"zIpeak", 1, Kind::result, "A"},    {"zBmocp", kGauss, Kind::result, "Gs"},
    {"Vacmin", 1, Kind::input, "Vac"},  {"Vacmax", 1, Kind::input, "Vac"},   {"Vo", 1, Kind::input, "V"},
    {"Io", 1, Kind::input, "A"},        {"ef", kPercent, Kind::input, "％"}, {"Vf", 1, Kind::input, "V"},
    {"Vcc", 1, Kind::input, "V"},
};

std::span<const Read> readsOf(Designer d) {
  if (d == Designer::psr) return kPsr;
  return kSsr;
}

const core::PanelModel& panelOf(Designer d) { return d == Designer::psr ? psr::model() : ssr::model(); }

// The verification group's command: the same button in both panels.
const core::Steps& verification(Designer d) { return panelOf(d).command("count3")->steps; }

constexpr std::string_view kRunAgain = KT("coretab", "设计结果验证 (verification): press 计算 (compute) again");

// Every field the design depends on: those read, and those the verification
// reads and writes, each once, in that order.
std::vector<std::string_view> dependencies(Designer d) {
  std::vector<std::string_view> names;
  auto add = [&](std::string_view n) {
    if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  };
  for (const Read& r : readsOf(d)) add(r.name);
  for (const core::Step& s : verification(d)) {
    for (std::string_view n : s.reads) add(n);
    add(s.result);
  }
  return names;
}

std::uint64_t fnv1a(std::uint64_t h, std::string_view bytes) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::uint64_t hashTexts(Designer d, const core::FieldStore& store) {
  std::uint64_t h = 14695981039346656037ull;
  h = fnv1a(h, designerKey(d));
  for (std::string_view n : dependencies(d)) {
    h = fnv1a(h, n);
    h = fnv1a(h, std::string_view("\x1f", 1));
    h = fnv1a(h, store.contains(n) ? store.text(n) : std::string("\x1e"));
    h = fnv1a(h, std::string_view("\x1d", 1));
  }
  return h;
}

}  // namespace

std::string_view designerKey(Designer designer) { return designer == Designer::psr ? "psr" : "ssr"; }

std::vector<std::string_view> fieldsRead(Designer designer) {
  std::vector<std::string_view> names;
  for (const Read& r : readsOf(designer)) names.push_back(r.name);
  return names;
}

std::uint64_t fingerprint(Designer designer, const core::FieldStore& store) { return hashTexts(designer, store); }

bool changedSince(const DesignerDesign& design, const core::FieldStore& store) {
  return hashTexts(design.from, store) != design.fingerprint;
}

ReadResult readDesign(Designer d, const core::FieldStore& store, char32_t separator) {
  ReadResult out;
  const std::string_view key = designerKey(d);
  auto fail = [&](std::string_view field, std::string message) {
    out.problems.push_back({std::string(field), std::move(message)});
  };
  DesignerDesign design;
  design.from = d;
  std::vector<double> si;
  for (const Read& r : readsOf(d)) {
    if (!store.contains(r.name)) {
      fail(r.name, std::string(key) + " has no field " + std::string(r.name));
      return out;
    }
    const std::string text = store.text(r.name);
    design.texts.emplace_back(std::string(r.name), text);
    const core::Parsed p = core::parseNumber(text, separator);
    const std::string shown = std::string(r.name) + " \"" + text + "\"";
    if (!p || !std::isfinite(p.value)) {
      if (r.kind == Kind::result)
        fail(r.name, shown + " is not a number: the verification failed; correct its inputs and " +
                         core::translated("coretab", kRunAgain));
      else
        fail(r.name, shown + " is not a number");
      return out;
    }
    const double v = p.value;
    if (r.kind == Kind::result && !(v > 0)) {
      fail(r.name, shown + " holds no result yet: " + core::translated("coretab", kRunAgain));
      return out;
    }
    if (r.kind == Kind::turns || r.kind == Kind::optionalTurns) {
      const bool zeroAllowed = r.kind == Kind::optionalTurns;
      if (v != std::floor(v) || v < 0 || (!zeroAllowed && v == 0) || v > 1e6) {
        fail(r.name,
             shown + " must be a whole number of turns from " + std::string(zeroAllowed ? "0" : "1") + " to 1000000");
        return out;
      }
    } else if (r.kind == Kind::input) {
      const bool zeroAllowed = r.name == "Vf";
      if (v < 0 || (!zeroAllowed && v == 0)) {
        fail(r.name, shown + (zeroAllowed ? " must not be negative" : " must be above 0") + " " + std::string(r.unit));
        return out;
      }
    }
    si.push_back(v * r.toSi);
  }

  // The verification run again on these texts must give the results shown:
  // a result left from before an input changed is not this design's.
  core::MemoryFieldStore copy;
  for (std::string_view n : dependencies(d)) copy.add(n, store.contains(n) ? store.text(n) : std::string());
  core::RunOptions options;
  options.separator = separator;
  const core::Outcome run = core::runCommand(verification(d), copy, options);
  if (!run.completed()) {
    fail(run.field, std::string(key) + " " + run.field +
                        ": the verification fails on the present inputs; correct them and " +
                        core::translated("coretab", kRunAgain));
    return out;
  }
  for (const core::Step& s : verification(d)) {
    const std::string shown = store.contains(s.result) ? store.text(s.result) : std::string();
    const std::string fresh = copy.text(s.result);
    if (shown != fresh) {
      fail(s.result, std::string(s.result) + " shows \"" + shown + "\" but the present inputs give \"" + fresh +
                         "\": the inputs changed after the last verification; " +
                         core::translated("coretab", kRunAgain));
      return out;
    }
  }

  std::size_t i = 0;
  auto next = [&] { return si[i++]; };
  design.primaryTurns = next();
  design.secondaryTurns = next();
  design.auxiliaryTurns = next();
  design.inductanceH = next();
  design.frequencyHz = next();
  if (d == Designer::psr) {
    design.currentLimitA = next();
    design.designerFluxT = next();
  } else {
    const double rs = next();
    const double vth = next();
    design.currentLimitA = vth / rs;
    next();  // zIpeak: read for the check that the verification ran
    design.designerFluxT = next();
  }
  design.lowestLineVrms = next();
  design.highestLineVrms = next();
  design.outputVoltageV = next();
  design.outputCurrentA = next();
  design.efficiency = next();
  design.diodeDropV = next();
  design.auxiliaryVoltageV = next();
  if (design.efficiency > 1) {
    fail(d == Designer::psr ? "efficiency" : "ef", "the efficiency cannot exceed 100 %");
    return out;
  }
  if (design.highestLineVrms < design.lowestLineVrms) {
    fail(d == Designer::psr ? "ACVmax" : "Vacmax", "the highest line voltage is below the lowest");
    return out;
  }
  design.fingerprint = hashTexts(d, store);
  out.design = std::move(design);
  return out;
}

}  // namespace coretab
