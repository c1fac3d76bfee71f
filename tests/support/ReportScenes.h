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

// A title block with every field filled and the date as the composer is given it.
inline TReportTitle KnownTitle() {
    TReportTitle title;
    title.info.texts = {"Жилой дом №5", "ЩР-1 — ЩО-3", "Иванов И. И."};
    title.date = "03.01.2027";
    return title;
}

// KnownTitle's lines as a PDF reads back, squeezed, with the heading after them.
inline const QStringList kKnownTitleLines = {"Объект:Жилойдом№5", "Обозначениелинии:ЩР-1—ЩО-3",
                                             "Выполнил:ИвановИ.И.", "Дата:03.01.2027",
                                             "ПАДЕНИЕНАПРЯЖЕНИЯ"};

// A report of one line, a small table and the figure of a two-section line against 5 % with
// the allowance, shown as the report command shows it.
inline void ShowTableAndFigure(TForm2& form) {
    TReportDocument document;
    document.lines = {{"Отчёт с таблицей", taLeftJustify}};
    document.table =
        TReportTable{{"№", "L, м", "ΔU, %"}, {{"1", "120", "1,03"}, {"Итого", "1205", "3,91"}}};
    document.figure = TReportFigure{
        BuildDropProfile({120, 1085}, {1.03, 2.88}, {nkCustom, 0, 5, true}), "Падение", ','};
    ShowReport(document, "", form);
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

// A report as printed or saved as PDF, read back page by page: its text lines, and the footer
// that ends each page.
struct TPagedReport {
    QStringList lines;   // every page's but its footer, squeezed, in their order
    QStringList footers; // each page's last line, squeezed
    QList<QRectF> footerBoxes;
};

inline TPagedReport ReadPagedReport(const QString& pdf) {
    TPagedReport report;
    for (const QList<TPdfLine>& page : PdfPageLines(pdf)) {
        for (qsizetype i = 0; i + 1 < page.size(); ++i)
            report.lines << page[i].text;
        if (!page.isEmpty()) {
            report.footers << page.last().text;
            report.footerBoxes << page.last().box;
        }
    }
    return report;
}

// The footers of a report of `pages` pages, squeezed: «Лист1из2», after the object's name and
// a dash when it has one («Жилойдом—Лист1из2»).
inline QStringList SheetFooters(int pages, const QString& object = {}) {
    QStringList footers;
    for (int page = 1; page <= pages; ++page)
        footers << Squeezed((object.isEmpty() ? QString() : object + " — ") +
                            QString("Лист %1 из %2").arg(page).arg(pages));
    return footers;
}

// Every footer stands at the foot of the A4 page within its 20 mm margins (56.7 pt; the page is
// 595.3 × 841.9 pt), ending at the right margin, below the text of its page, in a smaller
// face than the text's 12 points.
inline void CheckTheFooterPlaces(const TPagedReport& report, const QString& pdf) {
    const QList<QList<TPdfLine>> pages = PdfPageLines(pdf);
    QCOMPARE(report.footerBoxes.size(), pages.size());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QRectF footer = report.footerBoxes[i];
        const QString where = QString("page %1: %2 at %3, %4 to %5, %6")
                                  .arg(i + 1)
                                  .arg(report.footers[i])
                                  .arg(footer.left())
                                  .arg(footer.top())
                                  .arg(footer.right())
                                  .arg(footer.bottom());
        QVERIFY2(footer.bottom() <= 841.9 - 56.7 + 1 && footer.bottom() > 841.9 - 56.7 - 8,
                 qPrintable(where));
        QVERIFY2(qAbs(footer.right() - (595.3 - 56.7)) < 2 && footer.left() > 56.7 - 1,
                 qPrintable(where));
        QVERIFY2(footer.height() < 12, qPrintable(where));
        for (qsizetype line = 0; line + 1 < pages[i].size(); ++line)
            QVERIFY2(pages[i][line].box.bottom() < footer.top(), qPrintable(where));
    }
}

} // namespace linotron::testing
