#pragma once

// What the report window's tests do again and again: a main window of five computed sections
// behind the scripted view, a report of one line, a remark typed into the report, and a click
// on «Печать».
#include "Keyboard.h"
#include "ScriptedMainFormView.h"
#include "Unit4.h"

#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <string>

namespace linotron::testing {

// Five computed sections of copper and aluminium in turn, their results and the total.
inline void ShowFiveSections(ScriptedMainFormView& view) {
    for (int s = 1; s <= 5; ++s) {
        view.Fill(s, s % 2 ? "Медь" : "Алюминий", "16", std::to_string(10 * s), "100", "0,9",
                  "380");
        view.Text(s, sfResult) = "Падение=" + std::to_string(s) + ",00%";
    }
    view.total = "ПАДЕНИЕ=15,0%";
}

// The window shown with a report of one line: all that a print needs.
inline void ShowOneLine(TForm2& form) {
    form.Show();
    form.AddLine("Отчёт для печати");
}

// What a user adds to a report with the keyboard: the remark typed at the end of section 1's
// material line, the eighth line of the view.
inline void TypeAtTheMaterialLine(QTextEdit& edit, const QString& remark) {
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClick(&edit, Qt::Key_End);
    Type(&edit, remark);
}

inline void ClickPrint(TForm2& form) {
    QTest::mouseClick(form.findChild<QPushButton*>("Button1"), Qt::LeftButton);
}

} // namespace linotron::testing
