#include "texts/LineInfoTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linotron {
namespace {

TEST(LineInfoTexts, RefusalsNameTheField) {
    EXPECT_EQ(LineInfoRefusalText(lfObject, lifTooLong, std::string(215, 'a')),
              "В поле «Объект» не больше 200 знаков, а введено 215.");
    // Characters, not bytes.
    std::string cyrillic;
    for (int i = 0; i < 201; ++i)
        cyrillic += "ж";
    EXPECT_EQ(LineInfoRefusalText(lfDesignation, lifTooLong, cyrillic),
              "В поле «Обозначение линии» не больше 200 знаков, а введено 201.");
    EXPECT_EQ(LineInfoRefusalText(lfAuthor, lifControl, "a\tb"),
              "В поле «Выполнил» не может быть управляющих символов (табуляции, перевода строки "
              "и других).");
    EXPECT_EQ(LineInfoRefusalText(lfObject, lifNone, "Дом"), "");
}

// The fields filled, in their order, then the date; an empty field is left out; with nothing
// filled and no date there is no block.
TEST(LineInfoTexts, TitleBlockLeavesOutWhatIsEmpty) {
    TLineInfo info;
    info.texts = {"Жилой дом №5", "ЩР-1", "Иванов И. И."};
    EXPECT_EQ(TitleBlockLines(info, "03.01.2027"),
              (std::vector<std::string>{
                  "          Объект: Жилой дом №5", "          Обозначение линии: ЩР-1",
                  "          Выполнил: Иванов И. И.", "          Дата: 03.01.2027"}));
    info.texts[lfObject].clear();
    EXPECT_EQ(TitleBlockLines(info, ""),
              (std::vector<std::string>{"          Обозначение линии: ЩР-1",
                                        "          Выполнил: Иванов И. И."}));
    // A placeholder typed into a field is text, never filled in.
    info.texts = {"{1}{2}", "", ""};
    EXPECT_EQ(TitleBlockLines(info, "1/3/27"),
              (std::vector<std::string>{"          Объект: {1}{2}", "          Дата: 1/3/27"}));
    EXPECT_EQ(TitleBlockLines(TLineInfo(), "03.01.2027"),
              (std::vector<std::string>{"          Дата: 03.01.2027"}));
    EXPECT_TRUE(TitleBlockLines(TLineInfo(), "").empty());
}

TEST(LineInfoTexts, PageFooter) {
    EXPECT_EQ(PageFooterText("", 1, 2), "Лист 1 из 2");
    EXPECT_EQ(PageFooterText("Жилой дом", 12, 12), "Жилой дом — Лист 12 из 12");
    EXPECT_EQ(PageFooterText("{2}", 1, 3), "{2} — Лист 1 из 3");
}

} // namespace
} // namespace linotron
