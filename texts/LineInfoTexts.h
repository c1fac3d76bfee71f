#pragma once

#include "calc/LineInfo.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace linotron {

// The fields of «Сведения о линии», by TLineInfoField: the dialog's labels, the refusals' and
// the title block's names.
inline constexpr std::array<std::string_view, kLineInfoFieldCount> kLineInfoNames = {
    "Объект", "Обозначение линии", "Выполнил"};

// The sentence that refuses a field's text: «В поле «Объект» не больше 200 знаков, а введено
// 215.», or that it holds a control character. Empty for lifNone.
std::string LineInfoRefusalText(TLineInfoField field, TLineInfoFault fault, std::string_view text);

// The report's title block: the fields filled in, each on a line of its own («Объект:
// Жилой дом»), then the date of the report when one is given; nothing when neither is.
std::vector<std::string> TitleBlockLines(const TLineInfo& info, std::string_view date);

// A page's footer: «Лист 1 из 2», after the object's name when there is one («Жилой дом —
// Лист 1 из 2»).
std::string PageFooterText(std::string_view object, int page, int pages);

} // namespace linotron
