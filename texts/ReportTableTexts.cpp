#include "texts/ReportTableTexts.h"

#include "texts/MethodTexts.h"

namespace linotron {

std::vector<std::string> ReportTableHeader(bool withChecks) {
    std::vector<std::string> header = {"№",     "Материал", "S, мм²", "I, А",        "L, м",
                                       "cos φ", "ΔU, %",    "ΔU, В",  "U в конце, В"};
    if (withChecks) {
        header.emplace_back("Iz, А");
        header.emplace_back("Iк1, А");
    }
    return header;
}

std::string ReportTableTotalCaption() {
    return "Итого";
}

std::string ReportTableNoFigure() {
    return "—";
}

std::string DropFigureCaption(const TDropMethod& method) {
    return "Падение напряжения вдоль линии (" + std::string(kDropMethodCaptions.at(method.kind)) +
           ")";
}

} // namespace linotron
