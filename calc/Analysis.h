#pragma once

#include "calc/Ampacity.h"
#include "calc/LineProtection.h"
#include "calc/LineSettings.h"
#include "calc/Norm.h"
#include "calc/SectionModel.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace linotron {

// Everything judged about a run under the line's settings, computed once and read by the
// status bar, the tooltips, the report's added lines and «Подобрать сечения…».
struct TAnalysis {
    // What the verdict against the norm judged: the total shown (none before a run), the
    // line's length, the sections the run left out and those computed with a cos φ above 1.
    std::optional<double> total;
    long double lineLength = 0;
    TSectionFlags leftOut{};
    TSectionFlags cosPhiAboveOne{};
    // Against the norm in force; left as it is with «Не проверять».
    TVerdict verdict;
    // While the capacity check is on: each section the run computed, checked, and the
    // sections it left out, which are not.
    std::vector<TCapacityCheck> checks;
    TSectionFlags uncheckedLeftOut{};
    // «Подобрать сечения…» may be asked: a norm is in force and the run computed a section.
    bool proposable = false;
    // While the protection check is on: the line of the sections the run computed, judged
    // (the sections it left out are named, not judged).
    std::optional<TLineProtection> protection;
    // The sections the run computed, section 1 first, for the report's table and the drop
    // along the line: their voltage, the length their drop was computed from and the drop.
    struct TComputedSection {
        int section = 1;
        std::int32_t U = 0;
        double length = 0;
        double drop = 0; // percent of U
    };
    std::vector<TComputedSection> sections;
};

// The analysis of the run that completed and whose results the window shows.
TAnalysis Analyse(const TCalcState& state, const TLineSettings& settings);
// ... and of a window that shows no run's results: before the first, after one an error box
// stopped, once a line is opened. Only the norm's limit is said.
TAnalysis Analyse(const TLineSettings& settings);

} // namespace linotron
