#include "calc/LineInfo.h"
#include "calc/LineSettings.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <string>

namespace linotron {
namespace {

struct TFaultCase {
    const char* name;
    std::string text;
    TLineInfoFault fault;
};

void PrintTo(const TFaultCase& c, std::ostream* out) {
    *out << c.name << ": " << testing::Quoted(c.text);
}

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

class LineInfoFaultTest : public ::testing::TestWithParam<TFaultCase> {};

// 200 characters are taken, counted as characters whatever their UTF-8 length; a control
// character of either range (C0 with DEL, C1) is refused wherever it stands, the characters
// beside them are not.
TEST_P(LineInfoFaultTest, WhatAFieldTakes) {
    EXPECT_EQ(LineInfoFault(GetParam().text), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineInfoFaultTest,
    ::testing::Values(
        TFaultCase{"Empty", "", lifNone}, TFaultCase{"Plain", "Жилой дом №5, корпус 2", lifNone},
        TFaultCase{"Latin200", std::string(200, 'a'), lifNone},
        TFaultCase{"Latin201", std::string(201, 'a'), lifTooLong},
        TFaultCase{"Cyrillic200", Repeated("ж", 200), lifNone},
        TFaultCase{"Cyrillic201", Repeated("ж", 201), lifTooLong},
        TFaultCase{"Emoji200", Repeated("😀", 200), lifNone},
        TFaultCase{"Emoji201", Repeated("😀", 201), lifTooLong},
        TFaultCase{"Tab", "ЩР-1\tЩО-3", lifControl}, TFaultCase{"LineFeed", "a\n", lifControl},
        TFaultCase{"CarriageReturn", "\ra", lifControl},
        TFaultCase{"Nul", std::string("a\0b", 3), lifControl},
        TFaultCase{"Delete", "a\x7f", lifControl}, TFaultCase{"C1First", "\xC2\x80", lifControl},
        TFaultCase{"C1Last", "x\xC2\x9F", lifControl},
        TFaultCase{"NoBreakSpaceIsNoControl", "a\xC2\xA0" "b", lifNone},
        TFaultCase{"BeyondC1", "\xC2\xA9" " 2027", lifNone},
        TFaultCase{"ControlBeatsLength", std::string(300, 'a') + "\t", lifControl}),
    [](const ::testing::TestParamInfo<TFaultCase>& info) { return info.param.name; });

// The information is part of the line: any field changes it, and it is empty only when all
// three are.
TEST(LineInfo, ChangesTheLineAndIsEmptyOnlyWhenNothingIsFilled) {
    const TLineSettings start;
    EXPECT_TRUE(start.info.Empty());
    for (int field = 0; field < kLineInfoFieldCount; ++field) {
        TLineSettings changed;
        changed.info.texts.at(field) = "Котельная";
        EXPECT_FALSE(changed.info.Empty()) << field;
        EXPECT_NE(changed, start) << field;
        TLineSettings other = changed;
        other.info.texts.at(field) = "Котельная ";
        EXPECT_NE(other, changed) << field;
    }
    TLineInfo object;
    object.texts[lfObject] = "Склад";
    EXPECT_EQ(object.Object(), "Склад");
}

} // namespace
} // namespace linotron
