// SPDX-License-Identifier: GPL-3.0-or-later
// The texts that the PSR design and verification commands write from the
// panel's initial texts, to the last digit. Later steps read earlier results
// back from their 15-digit texts: carrying the unrounded values instead
// would give Ipeak "0.630588235294118" and Rup "81.1111111111111".
#pragma once

#include <map>
#include <string>

namespace expected {

using Texts = std::map<std::string, std::string>;

inline const Texts kPsrDesign = {
    {"n", "3.17164179104478"},   {"Ipeak", "0.630588235294117"}, {"Rs", "1.18936567164179"},
    {"Lp", "1.56806916907998"},  {"Np", "94.1719971570721"},     {"Ns", "29.6918767507003"},
    {"Nf", "16.6185877336009"},  {"Vmosds", "458.296"},          {"Vccd", "80.8757647058821"},
    {"Vod", "144.498032941176"}, {"Rocc", "380.983333333333"},   {"Rup", "81.111111111111"},
    {"Lg", "0.248746080746966"},
};

inline const Texts kPsrVerify = {
    {"zRup", "82.4938271604938"},
    {"zRocc", "380.983333333333"},
    {"zLg", "0.253338027264"},
    {"zn", "3.2"},
    {"zVor", "85.76"},
    {"zIpeak", "0.625"},
    {"zIo", "0.45"},
    {"zf", "44.8941176470588"},
    {"zBm", "2976.19047619048"},
    {"zVds", "459.056"},
    {"zVccd", "81.1045"},
    {"zVod", "143.455"},
};

}  // namespace expected
