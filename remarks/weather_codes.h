// The weather codes of the remarks, in their search order.
#pragma once

#include <array>
#include <string_view>

namespace skyglean {

// 108 codes; some stand twice. The order decides which code a group begins with. The
// last nine are the codes of the body's present-weather table that the first 99 lack
// (UPB0658, PLB15E29). The table is seen by the compiler so that the decoders can
// index it at compile time.
// clang-format off
inline constexpr std::array<std::string_view, 108> recentWxCodes = {
    "-DZ", "DZ", "+DZ", "FZDZ", "-RA", "RA", "+RA", "SHRA", "TSRA", "FZRA",
    "-SN", "SN", "+SN", "DRSN", "BLSN", "SHSN", "TSSN", "-SG", "SG", "+SG",
    "IC", "-PE", "PE", "+PE", "SHPE", "TSPE", "GR", "SHGR", "TSGR", "GS",
    "SHGS", "TSGS", "-GS", "+GS", "TS", "VCTS", "-TSRA", "TSRA", "+TSRA", "-TSSN",
    "TSSN", "+TSSN", "-TSPE", "TSPE", "+TSPE", "-TSGS", "TSGS", "+TSGS", "VCSH", "-SHRA",
    "+SHRA", "-SHSN", "+SHSN", "-SHPE", "+SHPE", "-SHGS", "+SHGS", "-FZDZ", "+FZDZ", "-FZRA",
    "+FZRA", "FZFG", "+FZFG", "BR", "FG", "VCFG", "MIFG", "PRFG", "BCFG", "FU",
    "VA", "DU", "DRDU", "BLDU", "SA", "DRSA", "BLSA", "HZ", "BLPY", "BLSN",
    "+BLSN", "VCBLSN", "BLSA", "+BLSA", "VCBLSA", "+BLDU", "VCBLDU", "PO", "VCPO", "SQ",
    "FC", "+FC", "VCFC", "SS", "+SS", "VCSS", "DS", "+DS", "VCDS", "FZBR",
    "VCBR", "PL", "UP", "PY", "SHPL", "SHUP", "FZUP", "VCVA",
};
// clang-format on

// The phenomena of the surface-based obscuration and the obscuration aloft.
// Searched in this order, first match wins: TSRA is found as TSRA, not as TS. BR and
// DU are deliberately absent.
// clang-format off
inline constexpr std::array<std::string_view, 47> obscurationPhenomena = {
    "BCFG", "BLDU", "BLSA", "BLPY", "DRDU", "DRSA", "DRSN", "DZ", "DS", "FZFG",
    "FZDZ", "FZRA", "FG", "FC", "FU", "GS", "GR", "HZ", "IC", "MIFG",
    "PE", "PO", "RA", "SHRA", "SHSN", "SHPE", "SHGS", "SHGR", "SN", "SG",
    "SQ", "SA", "SS", "TSRA", "TSSN", "TSPE", "TSGS", "TSGR", "TS", "VCSH",
    "VCPO", "VCBLDU", "VCBLSA", "VCBLSN", "VCFG", "VCFC", "VA",
};
// clang-format on

}  // namespace skyglean
