// SPDX-License-Identifier: GPL-3.0-or-later
#include "psr/psrchecks.h"

#include "core/checkrows.h"

namespace psr {

namespace {

using namespace core::checkrows;

core::Checks build() {
  const char* caption = "the range printed in the field's caption";
  return {
      outside("f", 40, 55,
              "工作频率超出推荐的 40~55 kHz：请在此范围内选择 (frequency outside the recommended 40 to 55 kHz: choose "
              "one within it)",
              caption),
      outside("zf", 40, 55,
              "实际工作频率超出 40~55 kHz：请调整选定的电感量或限流电阻 (actual frequency outside 40 to 55 kHz: adjust "
              "the chosen inductance or current-sense resistor)",
              caption),
      outside("Vor", 60, 100, "反射电压超出 60~100 V (reflected voltage outside 60 to 100 V)", caption),
      outside("zVor", 60, 125,
              "实际反射电压超出 60~125 V：请调整选定的初次级圈数 (actual reflected voltage outside 60 to 125 V: adjust "
              "the chosen primary or secondary turns)",
              caption),
      notBelow("Bm", 3400, "最大磁通密度应低于 3400 Gs (maximum flux density must stay below 3400 Gs)", caption),
      notBelow("zBm", 3400,
               "实际磁通密度不低于 3400 Gs，磁芯会饱和：请增加初级圈数或换更大的磁芯 (actual flux density at 3400 Gs "
               "or more, the core saturates: add primary turns or take a larger core)",
               caption),
      outside("C", 0.75, 0.95, "恒流耦合系数超出 0.75~0.95 (coupling coefficient outside 0.75 to 0.95)", caption),
      outside("Rdown", 20, 100, "反馈下分压电阻超出 20~100 kΩ (lower feedback resistor outside 20 to 100 kΩ)", caption),
      outside("zRdown", 20, 100, "反馈下分压电阻超出 20~100 kΩ (lower feedback resistor outside 20 to 100 kΩ)",
              caption),
      notBelow("zRup", 150,
               "反馈上分压电阻应低于 150 kΩ：请减小选定的下分压电阻 (upper feedback resistor must stay below 150 kΩ: "
               "lower the chosen lower resistor)",
               caption),
      // At the lowest input the valley voltage is about 1.2 × ACVmin (as the
      // SSR rules take it); on-time Lp·Ipeak / V in ms (mH, A, V), the
      // demagnetisation 1 / (Kt·f) and the period 1 / f in ms (kHz).
      {{"Lp", "Ipeak", "ACVmin", "Kt", "f"},
       [](const double* v) {
         const double on = v[0] * v[1] / (1.2 * v[2]), demag = 1 / (v[3] * v[4]), period = 1 / v[4];
         return on + demag > period;
       },
       {"Lp"},
       "最低输入电压时导通时间加退磁时间超过一个周期，低压时达不到恒流点：请减小电感量或工作频率 (at the lowest input "
       "the on-time plus the demagnetisation time exceed one period, so the constant-current point cannot be reached "
       "at low line: lower the inductance or the frequency)",
       "flyback timing at the valley voltage 1.2 × ACVmin"},
      {{"zBm", "Bm"},
       [](const double* v) { return v[0] > v[1]; },
       {"zBm"},
       "实际磁通密度高于设计的最大磁通密度 Bm：请增加选定的初级圈数 (actual flux density above the design maximum Bm: "
       "add chosen primary turns)",
       "the design maximum Bm"},
      positive("Ipeak",
               "初级峰值电流不是正数：请检查输出电流和匝比 (primary peak current not positive: check the output "
               "current and the turns ratio)"),
      positive("Rs", "限流电阻不是正数 (current-sense resistor not positive)"),
      positive("Lp",
               "初级电感量不是正数：请检查输出电压、电流和频率 (primary inductance not positive: check output voltage, "
               "current and frequency)"),
      positive("Np", "初级圈数不是正数 (primary turns not positive)"),
      positive("Ns", "次级圈数不是正数 (secondary turns not positive)"),
      positive("Nf",
               "反馈圈数不是正数：请检查供电电压 Vcc (feedback turns not positive: check the supply voltage Vcc)"),
      positive(
          "Rocc",
          "线损补偿电阻不是正数：补偿电压 Vocc 占输出电压 Vo 的比例过大，请使其低于约 8.3 % (compensation resistor not "
          "positive: the compensation voltage Vocc is too large a share of Vo; keep it below about 8.3 %)"),
      positive("Rup",
               "反馈上分压电阻不是正数：供电电压 Vcc 不高于基准电压 Vref，请提高 Vcc (upper feedback resistor not "
               "positive: the supply voltage Vcc is not above the reference Vref; raise Vcc)"),
      positive("Lg", "气隙长度不是正数 (air gap not positive)"),
      positive("zIpeak",
               "实际峰值电流不是正数：请检查选定的限流电阻 (actual peak current not positive: check the chosen "
               "current-sense resistor)"),
      positive("zIo", "实际恒流点不是正数 (actual constant-current point not positive)"),
      positive("zRup",
               "反馈上分压电阻不是正数：选定的反馈圈数太少，请增加 zNf (upper feedback resistor not positive: too few "
               "chosen feedback turns; add to zNf)"),
      positive("zRocc",
               "线损补偿电阻不是正数：补偿电压 Vocc 占输出电压 Vo 的比例过大 (compensation resistor not positive: the "
               "compensation voltage Vocc is too large a share of Vo)"),
      positive("zLg", "气隙长度不是正数：请检查选定的电感量 (air gap not positive: check the chosen inductance)"),
  };
}

}  // namespace

const core::Checks& checks() {
  static const core::Checks rows = build();
  return rows;
}

}  // namespace psr
