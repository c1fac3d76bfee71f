#include "texts/LineInfoTexts.h"

#include "texts/Fill.h"

namespace linotron {

namespace {

// The title block's lines begin where the report's own lines do, after ten blanks.
constexpr std::string_view kTitleIndent = "          ";

} // namespace

std::string LineInfoRefusalText(TLineInfoField field, TLineInfoFault fault, std::string_view text) {
    switch (fault) {
    case lifNone:
        break;
    case lifTooLong:
        return Fill("В поле «{1}» не больше {2} знаков, а введено {3}.",
                    {kLineInfoNames.at(field), std::to_string(kMaxLineInfoLength),
                     std::to_string(CharacterCount(text))});
    case lifControl:
        return Fill("В поле «{1}» не может быть управляющих символов (табуляции, перевода строки "
                    "и других).",
                    {kLineInfoNames.at(field)});
    }
    return {};
}

std::vector<std::string> TitleBlockLines(const TLineInfo& info, std::string_view date) {
    std::vector<std::string> lines;
    for (int field = 0; field < kLineInfoFieldCount; ++field)
        if (const std::string& text = info.texts.at(field); !text.empty())
            lines.push_back(Fill("{1}{2}: {3}", {kTitleIndent, kLineInfoNames.at(field), text}));
    if (!date.empty())
        lines.push_back(Fill("{1}Дата: {2}", {kTitleIndent, date}));
    return lines;
}

std::string PageFooterText(std::string_view object, int page, int pages) {
    const std::string sheet =
        Fill("Лист {1} из {2}", {std::to_string(page), std::to_string(pages)});
    return object.empty() ? sheet : Fill("{1} — {2}", {object, sheet});
}

} // namespace linotron
