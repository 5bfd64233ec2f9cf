// SPDX-License-Identifier: GPL-3.0-or-later
#include "waveform/clamp.h"

#include <cmath>
#include <cstdio>

namespace waveform {

namespace {

std::string fmt(const char* format, double a, double b = 0, double c = 0) {
  char buf[256];
  std::snprintf(buf, sizeof buf, format, a, b, c);
  return buf;
}

std::optional<Problem> requireShare(double v, const char* field, const char* what) {
  if (std::isfinite(v) && v > 0 && v < 1) return std::nullopt;
  return Problem{field, std::string(what) + " must be a share above 0 and below 1."};
}

}  // namespace

Outcome<ClampResult> rcdClamp(const ClampInput& in) {
  if (auto p = requirePositive(in.primaryInductanceH, "primaryInductanceH", "The primary inductance")) return *p;
  if (auto p = requirePositive(in.primaryPeakA, "primaryPeakA", "The peak primary current")) return *p;
  if (auto p = requirePositive(in.reflectedV, "reflectedV", "The reflected voltage")) return *p;
  if (auto p = requirePositive(in.switchingHz, "switchingHz", "The switching frequency")) return *p;
  if (auto p = requirePositive(in.busMaxV, "busMaxV", "The highest bus voltage")) return *p;
  if (auto p = requirePositive(in.turnsRatio, "turnsRatio", "The turns ratio Np/Ns")) return *p;
  if (auto p = requirePositive(in.outputV, "outputV", "The output voltage")) return *p;
  if (auto p = requirePositive(in.mosfetRatingV, "mosfetRatingV", "The MOSFET's voltage rating")) return *p;
  if (auto p = requirePositive(in.diodeRatingV, "diodeRatingV", "The output diode's voltage rating")) return *p;
  if (auto p = requireShare(in.mosfetDerating, "mosfetDerating", "The MOSFET derating")) return *p;
  if (auto p = requireShare(in.diodeDerating, "diodeDerating", "The diode derating")) return *p;
  if (auto p = requireShare(in.rippleShare, "rippleShare", "The clamp ripple")) return *p;
  if (auto p = requirePositive(in.clampRatio, "clampRatio", "The clamp ratio Vsn/V_OR")) return *p;

  ClampResult r;
  if (in.measuredLeakageH) {
    if (auto p = requirePositive(*in.measuredLeakageH, "leakageH", "The leakage inductance")) return *p;
    r.leakageH = *in.measuredLeakageH;
  } else {
    if (auto p = requireShare(in.leakageShare, "leakageShare", "The leakage share of Lp")) return *p;
    r.leakageH = in.leakageShare * in.primaryInductanceH;
    r.leakageEstimated = true;
  }
  if (r.leakageH >= in.primaryInductanceH)
    return Problem{"leakageH", "The leakage inductance must be below the primary inductance Lp."};

  const double vor = in.reflectedV;
  r.mosfetAllowedV = in.mosfetDerating * in.mosfetRatingV;
  r.clampCapV = r.mosfetAllowedV - in.busMaxV;
  r.suggestedClampV = in.clampRatio * vor;
  if (r.suggestedClampV > r.clampCapV) {
    r.suggestedClampV = r.clampCapV;
    r.suggestionCapped = true;
  }
  if (in.clampV) {
    if (!std::isfinite(*in.clampV) || *in.clampV <= vor)
      return Problem{"clampV", fmt("The clamp voltage must be above the reflected voltage V_OR = %.4g V: at or "
                                   "below it the leakage never resets and the clamp takes all the power.",
                                   vor)};
    r.clampV = *in.clampV;
  } else {
    if (r.suggestedClampV <= vor)
      return Problem{"mosfetRatingV",
                     fmt("The MOSFET leaves no room for a clamp: %.4g V derated less the %.4g V bus is %.4g V, "
                         "not above V_OR. Choose a higher-rated MOSFET or a lower reflected voltage.",
                         r.mosfetAllowedV, in.busMaxV, r.clampCapV)};
    r.clampV = r.suggestedClampV;
  }
  const double vsn = r.clampV, ipk = in.primaryPeakA, fs = in.switchingHz;
  r.resetTimeS = r.leakageH * ipk / (vsn - vor);
  r.powerW = 0.5 * r.leakageH * ipk * ipk * fs * vsn / (vsn - vor);
  r.resistorOhm = vsn * vsn / r.powerW;
  r.capacitorF = vsn / (in.rippleShare * vsn * r.resistorOhm * fs);
  r.clampDiodeRatingV = in.busMaxV + vsn;
  r.drainPeakV = in.busMaxV + vsn;
  r.mosfetMarginV = r.mosfetAllowedV - r.drainPeakV;
  r.diodePeakV = in.busMaxV / in.turnsRatio + in.outputV;
  r.diodeAllowedV = in.diodeDerating * in.diodeRatingV;
  r.diodeMarginV = r.diodeAllowedV - r.diodePeakV;
  // Each input finite, a result can still leave the numbers, or lie so far
  // out (beyond 1e±150 in SI) that it does once shown in its unit: the
  // problem is on the input that takes it there.
  const auto beyond = [](std::initializer_list<double> values) {
    for (double v : values)
      if (!std::isfinite(v) || !(v > 0) || v > 1e150 || v < 1e-150) return true;
    return false;
  };
  const char* cause = nullptr;
  if (beyond({vsn * vsn, r.drainPeakV, r.diodePeakV}))
    cause = "clampV";
  else if (beyond({r.resetTimeS, r.powerW, r.resistorOhm}))
    cause = r.leakageEstimated ? "leakageShare" : "leakageH";
  else if (beyond({r.capacitorF}))
    cause = "rippleShare";
  if (cause)
    return Problem{cause,
                   "These inputs lie beyond what the clamp formulas can compute: a result would not be "
                   "a number."};

  if (r.leakageEstimated)
    r.warnings.push_back(
        fmt("The leakage %.3g µH is an estimate, %.3g %% of Lp: measure it with the secondary "
            "shorted and enter it.",
            r.leakageH * 1e6, in.leakageShare * 100));
  if (r.mosfetMarginV < 0)
    r.warnings.push_back(
        fmt("The drain's peak %.4g V is above the MOSFET's derated %.4g V by %.3g V: choose a "
            "higher rating or a lower clamp voltage.",
            r.drainPeakV, r.mosfetAllowedV, -r.mosfetMarginV));
  if (r.diodeMarginV < 0)
    r.warnings.push_back(
        fmt("The output diode's reverse peak %.4g V is above its derated %.4g V by %.3g V: choose "
            "a higher rating or more secondary turns.",
            r.diodePeakV, r.diodeAllowedV, -r.diodeMarginV));
  return r;
}

}  // namespace waveform
