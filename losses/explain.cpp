// SPDX-License-Identifier: GPL-3.0-or-later
#include "losses/explain.h"

#include <cstdio>

namespace losses {

namespace {

// Three significant digits, as the results show them.
std::string g(double x, int digits = 3) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*g", digits, x);
  return text;
}

std::string frequency(double hz) { return hz < 1e3 ? g(hz) + " Hz" : g(hz / 1e3, 4) + " kHz"; }

}  // namespace

std::string explainCoreLoss(const CoreLossInput& in, const CoreLossResult& r) {
  const FluxOperatingPoint& p = in.point;
  bool ccm = p.mode == FluxMode::Ccm;
  double fall = ccm ? 1 - p.dutyOn : p.dutyDemag;
  double ripple = ccm ? p.rippleCurrentA : p.peakCurrentA;
  const SteinmetzRange& s = r.range;
  std::string out;
  out += "ΔB = Lp·" + std::string(ccm ? "ΔI" : "Ip,pk") + "/(Np·Ae) = " + g(p.inductanceH * 1e6, 4) + " µH · " +
         g(ripple) + " A/(" + g(in.primaryTurns) + " · " + g(in.effectiveAreaM2 * 1e6, 4) + " mm²) = " + g(r.swingT) +
         " T; B_pk = " + g(r.peakFluxT) + " T (" +
         (ccm ? "continuous mode: only the ripple swings" : "discontinuous mode") + ")\n";
  std::string d2 = ccm ? "(1 − D)" : "D2";
  out += "Pv = ki·ΔB^β·f^α·[D^(1−α) + " + d2 + "^(1−α)]·(ct2·T² − ct1·T + ct0) = " + g(r.kI) + " · " + g(r.swingT) +
         "^" + g(s.beta, 4) + " · " + g(p.frequencyHz, 6) + "^" + g(s.alpha, 4) + " · [" + g(p.dutyOn) + "^" +
         g(1 - s.alpha, 4) + " + " + g(fall) + "^" + g(1 - s.alpha, 4) + "] · " + g(r.temperatureFactor) + " = " +
         g(r.volumetricW_M3 / 1e3) + " kW/m³ at " + g(in.temperatureC) + " °C (iGSE, Li, Abdallah and Sullivan 2001; " +
         in.material.name + ", " + frequency(s.minimumFrequencyHz) + "–" + frequency(s.maximumFrequencyHz) +
         ": k = " + g(s.k, 4) + ", α = " + g(s.alpha, 4) + ", β = " + g(s.beta, 4) + ")\n";
  out += "P = Pv·Ve = " + g(r.volumetricW_M3 / 1e3) + " kW/m³ · " + g(in.effectiveVolumeM3 * 1e9, 4) +
         " mm³ = " + g(r.lossW) + " W";
  for (const Warning& w : r.warnings) out += "\n" + w.message;
  return out;
}

std::string explainCopperLoss(const WindingInput& w, const CopperLossResult& r) {
  std::string out;
  out += w.name + ": R_dc = ρ(T)·N·MLT/A_cu = " + g(r.resistivityOhmM * 1e8) + "e-8 Ω·m · " + g(w.turns) + " · " +
         g(w.meanTurnLengthM * 1e3) + " mm/" + g(r.copperAreaM2 * 1e6) + " mm² = " + g(r.dcResistanceOhm) + " Ω at " +
         g(r.temperatureC) + " °C\n";
  out += "P_dc = R_dc·I_rms² = " + g(r.dcResistanceOhm) + " Ω · (" + g(r.rmsA) + " A)² = " + g(r.dcLossW) + " W\n";
  const char* wire = w.wire.kind == WireKind::Litz ? "litz, m_eff = m·√strands = " : "round wire, m = ";
  out += "P = R_dc·[I_dc² + Σ(n ≤ " + std::to_string(kHarmonics) + ") Fr(Δ1·√n, m)·I_n,rms² + 2·Fr(" +
         std::to_string(kHarmonics) + ")·I_rest²] = " + g(r.acLossW) + " W (Dowell; " + wire + g(r.layersUsed) +
         ", δ = " + g(r.skinDepthM * 1e3) + " mm, Δ1 = " + g(r.delta1) + "; Fr,eff = " + g(r.effectiveFactor) +
         "; I_dc = " + g(r.dcA) + " A";
  for (const HarmonicTerm& h : r.firstHarmonics) {
    if (h.n > 3) break;
    out += ", n = " + std::to_string(h.n) + ": " + g(h.rmsA) + " A, Fr = " + g(h.factor);
  }
  out += "; I_rest² = I_rms² − I_dc² − Σ I_n,rms² = " + g(r.tailSquareA2) + " A², at " + g(r.tailFactor) + ")";
  return out;
}

std::string explainTemperature(const LossBudget& b, const ThermalSettings& t) {
  std::string out;
  out += "ΔT = 450·(P/A_t)^0.826 = 450 · (" + g(b.totalW) + " W/" + g(b.surfaceM2 * 1e4) +
         " cm²)^0.826 = " + g(b.temperatureC - t.ambientC) + " K (McLyman, still air; " + std::to_string(b.steps) +
         " steps with the losses at the temperature they give)\n";
  out += "hot spot = T_amb + ΔT + allowance = " + g(t.ambientC) + " + " + g(b.temperatureC - t.ambientC) + " + " +
         g(t.hotSpotAllowanceK) + " = " + g(b.hotSpot.hotSpotC) + " °C against class " + className(t.insulation) +
         ": " +
         (b.hotSpot.marginGone ? "the margin is gone (" + g(-b.hotSpot.marginK) + " K over)"
                               : "margin " + g(b.hotSpot.marginK) + " K");
  return out;
}

std::string explainBudget(const LossInput& in, const LossBudget& b) {
  std::string out = "total = core + windings = " + g(b.core.lossW);
  for (const CopperLossResult& w : b.windings) out += " + " + g(w.acLossW);
  out += " = " + g(b.totalW) + " W, " + g(b.shareOfOutput * 100) + " % of " + g(in.outputPowerW) + " W output\n";
  CoreLossInput core{in.material,
                     in.point,
                     in.windings.empty() ? 0 : in.windings.front().turns,
                     in.core.effectiveAreaM2,
                     in.core.effectiveVolumeM3,
                     b.windings.empty() ? b.temperatureC : b.windings.front().temperatureC};
  out += explainCoreLoss(core, b.core) + "\n";
  for (std::size_t i = 0; i < b.windings.size() && i < in.windings.size(); ++i)
    out += explainCopperLoss(in.windings[i], b.windings[i]) + "\n";
  out += explainTemperature(b, in.thermal);
  return out;
}

}  // namespace losses
