// The calculation core against its standard-library neighbours, in one run:
//   build/release/bench/calc_bench   (figures and the command behind them: bench/README.md)
#include "calc/Calculate.h"
#include "calc/CapacitySizing.h"
#include "calc/LineProtection.h"
#include "calc/NumberConventions.h"
#include "calc/Sizing.h"
#include "tests/support/ScriptedMainFormView.h"
#include "texts/SizingTexts.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

namespace {

using namespace linotron;

const std::vector<std::string> kTyped = {"100", "200", "0,9", "12,5", "1500", "0,85", "1E3", "37"};
const std::vector<double> kDrops = {1.0255563992184142, 0.004, 12.3456, 123.456,
                                    1234.5678,          2.675, 0.125,   57.1};

// The «Расчёт» menu's method of a benchmark's argument: 1, the original formula, or 2, Annex
// G's with x0 = 0,08 Ом/км.
TDropMethod MethodOf(const benchmark::State& state) {
    return {state.range(0) == 2 ? dmAnnexG : dmR0At20, kDefaultReactance};
}

void BM_RunCalculateFiveSections(benchmark::State& state) {
    testing::ScriptedMainFormView view;
    for (int s = 1; s <= kSectionCount; ++s)
        view.Fill(s, "Алюминий", "240", "100", "200", "0,9", "380");
    TCalcState calc;
    const TDropMethod method = MethodOf(state);
    for (auto _ : state) {
        RunCalculate(view, calc, ',', method);
        benchmark::DoNotOptimize(calc.total);
    }
}
BENCHMARK(BM_RunCalculateFiveSections)->ArgName("method")->Arg(1)->Arg(2);

// What «Подобрать сечения…» computes, once an iteration: the proposal and the dialog's texts
// for the sections of the run that left `calc`.
void Propose(benchmark::State& state, const TCalcState& calc, const TNorm& norm) {
    const TDropMethod method = MethodOf(state);
    for (auto _ : state) {
        const TSizingLine line = SizingLineOf(calc);
        const TSizing sizing = ProposeSections(line, norm, method);
        benchmark::DoNotOptimize(SizingTexts(line, sizing, norm, ',', false));
    }
}

// The worst line found for the search (below).
void FillWorstLine(testing::ScriptedMainFormView& view) {
    view.Fill(1, "Медь", "1.5", "131", "46", "0,61", "400");
    view.Fill(2, "Алюминий", "1.5", "103", "25", "0,88", "400");
    view.Fill(3, "Алюминий", "70", "112", "803", "0,56", "220");
    view.Fill(4, "Медь", "35", "214", "547", "0,72", "380");
    view.Fill(5, "Медь", "1.5", "33", "172", "0,66", "400");
}

// What «Подобрать сечения…» computes: the proposal and the dialog's texts for the sections of
// the last run. The worst line found for the search (by a hill climb over lines, counting
// the branches it visits): five thin sections of which three must grow, far apart in length
// and load, against a value of the user's own, 13,5 %, with the length allowance.
void BM_ProposeFiveSectionsWorstCase(benchmark::State& state) {
    testing::ScriptedMainFormView view;
    FillWorstLine(view);
    TCalcState calc;
    RunCalculate(view, calc, ',', MethodOf(state));
    Propose(state, calc, {nkCustom, 0, 13.5, true});
}
BENCHMARK(BM_ProposeFiveSectionsWorstCase)
    ->ArgName("method")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

// The worst line found the same way for Annex G's method (on the time of the proposal): five
// sections of three voltages, of which the 2.5 mm² one must grow most, against 7,79 % with
// the length allowance.
void BM_ProposeFiveSectionsWorstCaseOfAnnexG(benchmark::State& state) {
    testing::ScriptedMainFormView view;
    view.Fill(1, "Алюминий", "25", "59", "211", "0,67", "220");
    view.Fill(2, "Медь", "6", "184", "84", "0,73", "400");
    view.Fill(3, "Алюминий", "16", "159", "89", "0,77", "400");
    view.Fill(4, "Медь", "25", "41", "327", "1", "230");
    view.Fill(5, "Медь", "2.5", "238", "15", "0,86", "380");
    TCalcState calc;
    RunCalculate(view, calc, ',', MethodOf(state));
    Propose(state, calc, {nkCustom, 0, 7.79, true});
}
BENCHMARK(BM_ProposeFiveSectionsWorstCaseOfAnnexG)
    ->ArgName("method")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

// What «Подобрать сечения…» computes with both checks on, as the window does: the capacity's
// bounds, each section's Iz at every cross-section for the protection's test, the proposal and
// the dialog's texts with the Iz column.
void ProposeChecked(benchmark::State& state, const TCalcState& calc,
                    const TLineSettings& settings) {
    for (auto _ : state) {
        TSizingLine line = SizingLineOf(calc);
        BoundByCapacity(line, settings.capacity.installations);
        const TProtectionSizing protection(line, settings);
        protection.Bound(line);
        const TSizing sizing =
            ProposeSections(line, settings.norm, settings.method, protection.Test());
        benchmark::DoNotOptimize(
            SizingTexts(line, sizing, settings.norm, ',', true, protection.AtLargest()));
        benchmark::DoNotOptimize(
            ProposedIzTexts(line, sizing, settings.capacity.installations, ','));
    }
}

// The worst line of the search (above) with both checks on: method C, PVC, 30 °C, and the
// protection of the devices tried, each for a distribution circuit (5 s): /device:1, a C63 by
// the conventional method, the slowest; /device:0, a gG 100 A fuse on a known loop of 0,05 Ω,
// whose In ≤ Iz makes sections 1 and 2 grow beyond what the drop asks; /device:2, a C125 on
// 0,05 Ω that no line trips in time (the test refuses the largest sections: no search).
void BM_ProposeWorstCaseWithBothChecks(benchmark::State& state) {
    testing::ScriptedMainFormView view;
    FillWorstLine(view);
    TCalcState calc;
    RunCalculate(view, calc, ',');
    TLineSettings settings;
    settings.norm = {nkCustom, 0, 13.5, true};
    settings.capacity.on = true;
    settings.protection.on = true;
    TProtectionSettings& device = settings.protection.device;
    const TProtectionSettings devices[] = {
        {pdFuseGG, 100, ccDistribution, 580, 0.05, false, peSameAsPhase, std::nullopt},
        {pdBreakerC, 63, ccDistribution, 630, std::nullopt, false, peSameAsPhase, std::nullopt},
        {pdBreakerC, 125, ccDistribution, 1250, 0.05, false, peSameAsPhase, std::nullopt},
    };
    device = devices[state.range(0)];
    ProposeChecked(state, calc, settings);
}
BENCHMARK(BM_ProposeWorstCaseWithBothChecks)
    ->ArgName("device")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

// A line that the user's choice already meets: the search is never entered.
void BM_ProposeFiveSectionsAlreadyWithin(benchmark::State& state) {
    testing::ScriptedMainFormView view;
    for (int s = 1; s <= kSectionCount; ++s)
        view.Fill(s, "Алюминий", "240", "100", "200", "0,9", "380");
    TCalcState calc;
    RunCalculate(view, calc, ',', MethodOf(state));
    Propose(state, calc, {nkTable, 3, 8, false});
}
BENCHMARK(BM_ProposeFiveSectionsAlreadyWithin)
    ->ArgName("method")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

void BM_ParseNumber(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& text : kTyped)
            benchmark::DoNotOptimize(ParseNumber(text, ','));
}
BENCHMARK(BM_ParseNumber);

// The typed texts with a point for a separator, as std::from_chars reads them.
std::vector<std::string> PointedTexts() {
    std::vector<std::string> pointed = kTyped;
    for (std::string& text : pointed)
        for (char& c : text)
            c = c == ',' ? '.' : c;
    return pointed;
}

void BM_FromCharsLongDouble(benchmark::State& state) {
    const std::vector<std::string> pointed = PointedTexts();
    for (auto _ : state)
        for (const std::string& text : pointed) {
            long double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
}
BENCHMARK(BM_FromCharsLongDouble);

// For scale only: std::from_chars into double, which libstdc++ does without strtold. It
// produces a narrower type than ParseNumber, so it is not the neighbour of the target.
void BM_FromCharsDouble(benchmark::State& state) {
    const std::vector<std::string> pointed = PointedTexts();
    for (auto _ : state)
        for (const std::string& text : pointed) {
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
}
BENCHMARK(BM_FromCharsDouble);

void BM_FormatPercent(benchmark::State& state) {
    for (auto _ : state)
        for (double drop : kDrops)
            benchmark::DoNotOptimize(FormatPercent(drop, ','));
}
BENCHMARK(BM_FormatPercent);

void BM_ToCharsFixedTwo(benchmark::State& state) {
    for (auto _ : state)
        for (double drop : kDrops) {
            char buffer[32];
            const auto result =
                std::to_chars(buffer, buffer + sizeof buffer, drop, std::chars_format::fixed, 2);
            benchmark::DoNotOptimize(std::string(buffer, result.ptr));
        }
}
BENCHMARK(BM_ToCharsFixedTwo);

} // namespace
