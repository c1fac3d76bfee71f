#pragma once

#include "calc/SectionModel.h"

#include <string>
#include <vector>

namespace linotron {

// The heading of the report's table of the line, a caption per column: the section, its
// material, S, I, L, cos φ, the drop in % and in V and the voltage at its end; with the checks
// on, Iz and Iк1 at its end too.
std::vector<std::string> ReportTableHeader(bool withChecks);
// The first cell of the table's last row, the line's total.
std::string ReportTableTotalCaption();
// What a cell says when its figure is not known: "—".
std::string ReportTableNoFigure();

// The caption of the figure of the drop along the line, naming the method of the drops:
// "Падение напряжения вдоль линии (Приложение G: 1,25·r0 и x0)".
std::string DropFigureCaption(const TDropMethod& method);

} // namespace linotron
