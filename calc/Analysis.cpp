#include "calc/Analysis.h"

#include "calc/Sizing.h"

namespace linotron {

namespace {

// The sections to check: those the run computed from a material and a cross-section.
std::vector<TCapacityCheck> CapacityChecks(const TCalcState& state,
                                           const TInstallations& installations) {
    std::vector<TCapacityCheck> checks;
    for (int s = 0; s < kSectionCount; ++s) {
        const TCalcState::TComputedChoice& choice = state.computedChoices[s];
        if (choice.material >= 0 && choice.crossSection >= 0)
            checks.push_back(CheckSection(s + 1, installations[s], choice.material,
                                          choice.crossSection, state.sections[s],
                                          state.computedCurrents[s]));
    }
    return checks;
}

bool AnySized(const TCalcState& state) {
    for (const TSizingSection& section : SizingLineOf(state))
        if (section.sized)
            return true;
    return false;
}

// The sections the run computed, in order from the origin.
std::vector<TAnalysis::TComputedSection> ComputedSections(const TCalcState& state) {
    std::vector<TAnalysis::TComputedSection> sections;
    for (int s = 0; s < kSectionCount; ++s)
        if (state.computedChoices[s].material >= 0)
            sections.push_back(
                {s + 1, state.sections[s].U, state.computedLengths[s], state.sections[s].drop});
    return sections;
}

void JudgeNorm(const TNorm& norm, TAnalysis& analysis) {
    if (norm.kind != nkNone)
        analysis.verdict = Judge(norm, analysis.lineLength, analysis.total, analysis.leftOut,
                                 analysis.cosPhiAboveOne);
}

} // namespace

TAnalysis Analyse(const TCalcState& state, const TLineSettings& settings) {
    TAnalysis analysis;
    analysis.total = state.total;
    analysis.lineLength = state.lineLength;
    analysis.leftOut = state.leftOut;
    analysis.cosPhiAboveOne = state.cosPhiAboveOne;
    JudgeNorm(settings.norm, analysis);
    if (settings.capacity.on) {
        analysis.checks = CapacityChecks(state, settings.capacity.installations);
        analysis.uncheckedLeftOut = state.leftOut;
    }
    if (settings.protection.on)
        analysis.protection = ProtectLine(SizingLineOf(state), state.leftOut, settings);
    analysis.proposable = settings.norm.kind != nkNone && AnySized(state);
    analysis.sections = ComputedSections(state);
    return analysis;
}

TAnalysis Analyse(const TLineSettings& settings) {
    TAnalysis analysis;
    JudgeNorm(settings.norm, analysis);
    return analysis;
}

} // namespace linotron
