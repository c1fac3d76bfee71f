#pragma once

#include "calc/MainFormView.h"
#include "calc/SectionModel.h"

#include <array>

namespace linotron {

// The section control map: which control of the main window shows which field of which
// section. The window builds its rows, filters, Enter chain, unlocking and accessible names
// from these tables alone.

struct TSectionRow {
    int top;
    const char* captionName; // the row caption label
    const char* caption;
    std::array<const char*, sfResult + 1> controls; // by TSectionField
};

inline constexpr std::array<TSectionRow, kSectionCount> kSectionMap = {{
    {32,
     "Label8",
     "Участок №1",
     {"ComboBox2", "ComboBox1", "Edit2", "Edit3", "Edit4", "ComboBox11", "Label6"}},
    {64,
     "Label16",
     "Участок №2",
     {"ComboBox4", "ComboBox3", "Edit1", "Edit6", "Edit7", "ComboBox12", "Label13"}},
    {96,
     "Label25",
     "Участок №3",
     {"ComboBox6", "ComboBox5", "Edit9", "Edit10", "Edit11", "ComboBox13", "Label22"}},
    {128,
     "Label33",
     "Участок №4",
     {"ComboBox8", "ComboBox7", "Edit13", "Edit14", "Edit15", "ComboBox14", "Label30"}},
    {160,
     "Label41",
     "Участок №5",
     {"ComboBox10", "ComboBox9", "Edit17", "Edit18", "Edit19", "ComboBox15", "Label38"}},
}};

enum TColumnKind { ckList, ckTextField, ckResult };

// The geometry of a field's column; every control's top is its row's top.
struct TColumn {
    TColumnKind kind;
    int left;
    int width;
    int height;
    // What a screen reader says for the column and, but for the results, the heading above it.
    const char* heading;
};

inline constexpr std::array<TColumn, sfResult + 1> kColumns = {{
    {ckList, 120, 89, 21, "Материал"},
    {ckList, 216, 73, 21, "Сечение, (мм)"},
    {ckTextField, 296, 65, 21, "Ток, (А)"},
    {ckTextField, 368, 65, 21, "Длинна, (м)"},
    {ckTextField, 440, 65, 21, "Косинус"},
    {ckList, 512, 73, 21, "Напряжение, (В)"},
    {ckResult, 600, 121, 17, "Падение напряжения"},
}};

// The six fields that a section's unlocking test reads and that unlocking enables.
inline constexpr std::array<TSectionField, 6> kInputFields = {sfVoltage, sfMaterial, sfCrossSection,
                                                              sfCurrent, sfLength,   sfCosPhi};

// The column headings above the rows, in the words of their columns: top 8, height 17.
struct THeading {
    const char* name;
    TSectionField column;
    int left;
    int width;
};

inline constexpr std::array<THeading, 6> kHeadings = {{
    {"Label7", sfMaterial, 128, 65},
    {"Label1", sfCrossSection, 216, 73},
    {"Label2", sfCurrent, 304, 49},
    {"Label3", sfLength, 368, 73},
    {"Label4", sfCosPhi, 448, 57},
    {"Label5", sfVoltage, 504, 89},
}};

// The order in which Tab walks the window; disabled controls are skipped.
inline constexpr std::array<const char*, 33> kTabOrder = {
    "Button1",   "Button2",   "ComboBox5", "ComboBox6",  "Edit9",      "Edit10",     "Edit11",
    "ComboBox7", "ComboBox8", "Edit13",    "Edit14",     "Edit15",     "ComboBox9",  "ComboBox10",
    "Edit17",    "Edit18",    "Edit19",    "ComboBox13", "ComboBox14", "ComboBox15", "ComboBox3",
    "ComboBox4", "Edit1",     "Edit6",     "Edit7",      "ComboBox12", "ComboBox2",  "ComboBox1",
    "Edit2",     "Edit3",     "Edit4",     "ComboBox11", "Button3"};

} // namespace linotron
