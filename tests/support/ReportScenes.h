#pragma once

// What the report window's tests do again and again: a main window of five computed sections
// behind the scripted view, a report of one line and one of many pages, a remark typed into
// the report, a click on «Печать», and the checks of what printing and saving as PDF give.
#include "report/Unit4.h"
#include "tests/support/BoxDismisser.h"
#include "tests/support/Keyboard.h"
#include "tests/support/ReadBack.h"
#include "tests/support/ScriptedMainFormView.h"
#include "widgets/Dialogs.h"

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

// More lines than a page holds, in 12 points, shown: "Строка 001" to "Строка 150", which
// are returned.
inline QStringList ShowLongReport(TForm2& form) {
    form.Show();
    form.Clear();
    form.SetFontSize(12);
    QStringList lines;
    for (int i = 1; i <= 150; ++i) {
        lines << QString("Строка %1").arg(i, 3, 10, QChar('0'));
        form.AddLine(lines.last().toStdString());
    }
    return lines;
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

// «Печать» with no printer at all, in a window with the real message boxes: the error box
// says so, and the window stays.
inline void CheckTheNoDefaultPrinterBox() {
    TMessageBoxes boxes;
    TForm2 form(boxes);
    ShowOneLine(form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TBoxDismisser dismisser;
    ClickPrint(form);
    QCOMPARE(dismisser.seen.size(), size_t(1));
    QCOMPARE(dismisser.seen[0].text, QString("There is no default printer currently selected."));
    QCOMPARE(dismisser.seen[0].title, ApplicationTitle());
    QCOMPARE(dismisser.seen[0].icon, QMessageBox::Critical);
    QVERIFY(form.isVisible());
}

// The first page of a report as printed or saved as PDF (read with PdfLineBoxes): the
// heading and the section titles centred on the A4 page, whose margins are the same on both
// sides (its middle is at 297.6 pt); the material lines left-aligned, starting at the left
// margin and their ten blanks, well left of where a centred line would start; every line
// 12-point text, about 12 to 15 points high.
inline void CheckTheReportLayout(const QList<TPdfLine>& lines) {
    const TPdfLine heading = LineStarting(lines, "ПАДЕНИЕ");
    const TPdfLine title = LineStarting(lines, "УЧАСТОК");
    const TPdfLine material = LineStarting(lines, "Материал");
    QVERIFY(!heading.text.isEmpty() && !title.text.isEmpty() && !material.text.isEmpty());
    QVERIFY2(qAbs(heading.box.center().x() - 297.6) < 4, qPrintable(heading.text));
    QVERIFY(qAbs(title.box.center().x() - 297.6) < 4);
    QVERIFY(material.box.left() < 120);
    QVERIFY(material.box.center().x() < 297.6 - 40);
    for (const TPdfLine& line : {heading, title, material})
        QVERIFY2(line.box.height() > 11 && line.box.height() < 17,
                 qPrintable(QString::number(line.box.height())));
}

} // namespace linotron::testing
