// SPDX-License-Identifier: GPL-3.0-or-later
#include "ssr/ssrchecks.h"

#include "core/checkrows.h"

namespace ssr {

namespace {

using namespace core::checkrows;

core::Checks build() {
  const char* caption = "the range printed in the field's caption";
  const char* point = "the protection point the design asks for";
  return {
      outside("Vor", 60, 120, "反射电压超出 60~120 V (reflected voltage outside 60 to 120 V)", caption),
      notBelow("Bmax", 3000, "最大磁通密度应低于 3000 Gs (maximum flux density must stay below 3000 Gs)", caption),
      above("Krf", 1,
            "脉动系数不能大于 1：断续模式取 1，连续模式小于 1 (ripple factor above 1: 1 for DCM, below 1 for CCM)",
            caption),
      notBelow("Bmocp", 3000,
               "过流点磁通密度不低于 3000 Gs，限流时磁芯会饱和：请降低 Bmax 或过流点 (flux density at the current "
               "limit at 3000 Gs or more, the core saturates at the limit: lower Bmax or the over-current point)",
               "the Bmax limit of the caption (Bmax<3000)"),
      notBelow("zBmocp", 3000,
               "实际过流点磁通密度不低于 3000 Gs，限流时磁芯会饱和：请增加选定的初级圈数或加大限流电阻 (actual flux "
               "density at the current limit at 3000 Gs or more, the core saturates at the limit: add chosen primary "
               "turns or a larger current-sense resistor)",
               "the Bmax limit of the caption (Bmax<3000)"),
      above("zKrf", 1,
            "实际脉动系数大于 1，电路工作在断续模式：按连续模式计算的 zDmax 和 zIpeak 偏大 (actual ripple factor above "
            "1, the supply runs in discontinuous mode: zDmax and zIpeak, computed for continuous mode, overstate)",
            "the duty-cycle and peak-current rules assume continuous conduction"),
      above("zDmax", 0.5,
            "实际最大占空比大于 0.5：请减少选定的初次级匝比 (actual maximum duty cycle above 0.5: lower the chosen "
            "turns ratio)",
            "a single-switch flyback with peak-current control keeps D at most 0.5"),
      near("zIocp", "Iocp", 0.05,
           "实际过流点与要求的过流点 Iocp 相差超过 5 %：请调整选定的限流电阻 (actual over-current point more than 5 % "
           "from the requested Iocp: adjust the chosen current-sense resistor)",
           point),
      near("zVovp", "Vovp", 0.05,
           "实际输出过压点与要求的 Vovp 相差超过 5 %：请调整选定的分压电阻 (actual over-voltage point more than 5 % "
           "from the requested Vovp: adjust the chosen divider resistors)",
           point),
      near("zVacuvp", "Vacuvp", 0.05,
           "实际输入欠压点与要求的 Vacuvp 相差超过 5 %：请调整选定的分压电阻 (actual under-voltage point more than 5 % "
           "from the requested Vacuvp: adjust the chosen divider resistors)",
           point),
      positive("Ipeak",
               "初级峰值电流不是正数：请检查输入电压和占空比 (primary peak current not positive: check the input "
               "voltage and the duty cycle)"),
      positive("Rs",
               "限流电阻不是正数：请检查过流点 (current-sense resistor not positive: check the over-current point)"),
      positive("Lp",
               "初级电感量不是正数：请检查脉动系数和频率 (primary inductance not positive: check the ripple factor and "
               "the frequency)"),
      positive("Np", "初级圈数不是正数 (primary turns not positive)"),
      positive("Ns", "次级圈数不是正数 (secondary turns not positive)"),
      positive("Nf",
               "反馈圈数不是正数：请检查供电电压 Vcc (feedback turns not positive: check the supply voltage Vcc)"),
      positive("Rdown",
               "反馈下分压电阻不是正数：请检查过压和欠压的供电电压 (lower divider resistor not positive: check the "
               "supply voltages at over-voltage and under-voltage)"),
      positive("Rup",
               "反馈上分压电阻不是正数：下分压电阻须大于 10 kΩ (upper divider resistor not positive: the lower "
               "resistor must be above 10 kΩ)"),
      positive("zLg", "气隙长度不是正数：请检查选定的电感量 (air gap not positive: check the chosen inductance)"),
      positive("zIpeak", "实际峰值电流不是正数 (actual peak current not positive)"),
      positive("zIocp",
               "实际过流点不是正数：请检查选定的限流电阻 (actual over-current point not positive: check the chosen "
               "current-sense resistor)"),
  };
}

}  // namespace

const core::Checks& checks() {
  static const core::Checks rows = build();
  return rows;
}

}  // namespace ssr
