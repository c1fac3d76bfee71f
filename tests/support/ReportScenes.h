#pragma once

// What the report window's tests do again and again: a main window of five computed sections
// behind the scripted view, typing into a widget, and a click on «Печать».
#include "ScriptedMainFormView.h"
#include "Unit4.h"

#include <QPushButton>
#include <QTest>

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

// Types the text into the widget as key events; QTest::keyClicks only knows Latin-1 characters.
inline void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline void ClickPrint(TForm2& form) {
    QTest::mouseClick(form.findChild<QPushButton*>("Button1"), Qt::LeftButton);
}

} // namespace linotron::testing
