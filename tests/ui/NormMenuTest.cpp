// The «Норма» menu of the program as start-up assembles it, on real menu clicks and keys, with
// real message boxes and the real value dialog: the menu, the status bar's verdict, the
// report's norm lines, and the window exactly as before while the norm is not checked.
#include "calc/Norm.h"
#include "tests/support/BoxDismisser.h"
#include "tests/support/FillSection.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ReportLines.h"
#include "texts/NormTexts.h"
#include "ui/Application.h"
#include "ui/StatusText.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

using namespace linotron;
using namespace linotron::testing;

namespace {

// With a norm the report names the method in force, the first one too.
const QString kMethodLine = "          РАСЧЁТ  -  r0 при 20 °C, без реактивного сопротивления: "
                            "ΔU = √k·I·r0·cos φ·L/(10·U) ,";
const QString kBelowLine =
    "          Это падение ниже, чем по формуле приложения G ГОСТ Р 50571.5.52-2011, от которой "
    "идут допустимые значения: на 20 % при cos φ 1, до 62 % при cos φ 0,9 и до 71 % при cos φ "
    "0,8; расчёт по приложению G — «Расчёт» → «Приложение G: 1,25·r0 и x0» ,";

} // namespace

class NormMenuTest : public QObject, public TProgramFixture {
    Q_OBJECT

    // Opens «Норма» and walks down to the item with the arrow keys, then presses Enter.
    void KeyToItem(int downs) {
        OpenNormMenu();
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(NormMenu(), Qt::Key_Down);
        QTest::keyClick(NormMenu(), Qt::Key_Return);
        QTRY_VERIFY(!NormMenu()->isVisible());
    }
    QString Checked() {
        QAction* checked = Item("NormNone")->actionGroup()->checkedAction();
        return checked ? checked->objectName() : QString();
    }
    QStringList Report() {
        QTest::mouseClick(Find("Button3"), Qt::LeftButton);
        auto* edit = program->ReportWindow().findChild<QTextEdit*>("RichEdit1");
        return ReportLinesText(*edit->document()).split(u'\n');
    }
    // Every text the main window shows: labels, buttons, fields and lists, the menu bar.
    QStringList Texts() {
        QStringList texts;
        for (QWidget* w : Main().findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            if (auto* label = qobject_cast<QLabel*>(w))
                texts << label->objectName() + "=" + label->text() + "|" + label->toolTip();
            else if (auto* button = qobject_cast<QPushButton*>(w))
                texts << button->objectName() + "=" + button->text();
            else if (auto* edit = qobject_cast<QLineEdit*>(w))
                texts << edit->parentWidget()->objectName() + "/" + edit->objectName() + "=" +
                             edit->text();
        }
        for (QAction* a : Main().menuBar()->actions())
            texts << "menu=" + Caption(a);
        return texts;
    }

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { Start(); }
    void cleanup() { Stop(); }

    void menuOrderAndItems() {
        QStringList bar;
        for (QAction* a : Main().menuBar()->actions())
            bar << Caption(a);
        QCOMPARE(bar, QStringList({"Файл", "Расчёт", "Норма", "Защита", "О программе", "Выход"}));

        QStringList items;
        for (QAction* a : NormMenu()->actions())
            items << (a->isSeparator() ? QString("----") : Caption(a));
        QCOMPARE(items,
                 QStringList({"Не проверять", "3 % — освещение, питание от сети общего пользования",
                              "5 % — прочие нагрузки, питание от сети общего пользования",
                              "6 % — освещение, питание от собственной подстанции",
                              "8 % — прочие нагрузки, питание от собственной подстанции",
                              "Другое значение…", "----", "Надбавка за длину свыше 100 м", "----",
                              "Проверять допустимый ток…", "Подобрать сечения…"}));
        QActionGroup* group = Item("NormNone")->actionGroup();
        QVERIFY(group->isExclusive());
        QCOMPARE(group->actions().size(), 6);
        QCOMPARE(Checked(), QString("NormNone"));
        QVERIFY(Item("NormAllowance")->isCheckable());
        QVERIFY(!Item("NormAllowance")->isChecked());
        QVERIFY(!Item("NormAllowance")->actionGroup());
    }

    // A verdict longer than the window is wide never widens it: the status bar shortens it
    // at its end with "…" and gives it whole in its tooltip (and to screen readers); one that
    // fits shows as it is, without a tooltip. (The verdicts the window makes now fit; the
    // status bar's text is set here as the verdict sets it.)
    void aLongVerdictIsShortenedAndWholeInTheTooltip() {
        FillSection(Main(), 1, kWorkedExample);
        Calculate();
        ClickItem("NormRow2");
        auto* verdict = FindChild<TStatusText>(*StatusBar(), "VerdictLabel");
        const QSize size = Main().size();
        const QString fits = verdict->text();
        QCOMPARE(fits, QString("Допустимое падение 5,00%: в норме, запас 3,97%"));
        QCOMPARE(verdict->ShownText(), fits);
        QCOMPARE(verdict->toolTip(), QString());

        QString whole = fits;
        for (int s = 1; s <= 5; ++s)
            whole += QString("; Ток: участок №%1 — 1000 А больше допустимых 76 А").arg(s);
        verdict->SetWholeText(whole);
        QCoreApplication::processEvents();
        QCOMPARE(Main().size(), size);
        const QString shown = verdict->ShownText();
        QVERIFY2(shown.endsWith(u'…') && whole.startsWith(shown.chopped(1)), qPrintable(shown));
        QVERIFY(verdict->fontMetrics().horizontalAdvance(shown) <= verdict->contentsRect().width());
        QVERIFY(verdict->geometry().right() < Main().width());
        QCOMPARE(verdict->toolTip(), whole);
        QCOMPARE(QAccessible::queryAccessibleInterface(verdict)->text(QAccessible::Name), whole);

        // The next verdict that fits is shown whole again, without the tooltip.
        ClickItem("NormRow4");
        QCOMPARE(verdict->text(), QString("Допустимое падение 8,00%: в норме, запас 6,97%"));
        QCOMPARE(verdict->ShownText(), verdict->text());
        QCOMPARE(verdict->toolTip(), QString());
        QCOMPARE(Main().size(), size);
    }

    // Unused, the norm leaves the window as it was: the client area of 733 x 244 right below
    // the menu bar, above the status bar that names the method in force and gives no
    // verdict, the same texts and the same report.
    void unusedNormLeavesTheWindowAsBefore() {
        const int menuHeight = Main().menuBar()->height();
        QVERIFY(StatusBar() && StatusBar()->isVisible());
        const QSize size(733, 244 + menuHeight + StatusBar()->height());
        QCOMPARE(Main().size(), size);
        QCOMPARE(Main().centralWidget()->geometry(), QRect(0, menuHeight, 733, 244));
        QCOMPARE(StatusBar()->geometry().top(), menuHeight + 244);
        QCOMPARE(Verdict(), QString());
        QCOMPARE(Find<QLabel>("MethodLabel")->text(),
                 QString("Расчёт: r0 при 20 °C, без реактивного сопротивления"));

        FillSection(Main(), 1, kWorkedExample);
        Calculate();
        QCOMPARE(Find<QLabel>("Label6")->text(), QString("Падение=1,03%"));
        QCOMPARE(Find<QLabel>("Label17")->text(), QString("ПАДЕНИЕ=1,03%"));
        QCOMPARE(Verdict(), QString());
        const QStringList report = Report();
        const QStringList expected = {"",
                                      "",
                                      " П А Д Е Н И Е    Н А П Р Я Ж Е Н И Я ",
                                      "",
                                      "",
                                      "У Ч А С Т О К   № 1",
                                      "",
                                      "          Материал кабеля  -  Алюминий ,",
                                      "          Сечение кабеля  =  240 мм2 ,",
                                      "          Длинна участка  =  200 м ,",
                                      "          Ток  =  100 А ,",
                                      "          Напряжение  =  380 В ,",
                                      "          Косинус  =  0,9 ,",
                                      "          Падение=1,03% ,",
                                      "",
                                      "          СУММАРНОЕ  ПАДЕНИЕ=1,03% .",
                                      ""};
        QCOMPARE(report, expected);
        Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        const QStringList texts = Texts();

        // A norm gives its verdict in the status bar; the window keeps its size, however
        // long the verdict.
        ClickItem("NormRow2");
        QCOMPARE(Verdict(), QString("Допустимое падение 5,00%: в норме, запас 3,97%"));
        QCOMPARE(Main().centralWidget()->geometry(), QRect(0, menuHeight, 733, 244));
        QCOMPARE(Main().size(), size);

        // «Не проверять» again: everything as before.
        ClickItem("NormNone");
        QCOMPARE(Verdict(), QString());
        QTRY_COMPARE(Main().size(), size);
        QCOMPARE(Main().centralWidget()->geometry(), QRect(0, menuHeight, 733, 244));
        QCOMPARE(Texts(), texts);
        Calculate();
        QCOMPARE(Report(), expected);
    }

    void verdictTexts() {
        ClickItem("NormRow2");
        QCOMPARE(Checked(), QString("NormRow2"));
        QCOMPARE(Verdict(), QString("Допустимое падение 5,00%"));

        FillSection(Main(), 1, kWorkedExample);
        Calculate();
        QCOMPARE(Verdict(), QString("Допустимое падение 5,00%: в норме, запас 3,97%"));
        QAccessibleInterface* label =
            QAccessible::queryAccessibleInterface(StatusBar()->findChild<QLabel*>());
        QCOMPARE(label->text(QAccessible::Name), Verdict());

        Find<QLineEdit>("Edit3")->setText("1000"); // 5,13 %
        Calculate();
        QCOMPARE(Verdict(), QString("Допустимое падение 5,00%: превышено на 0,13%"));

        // The allowance, by the keyboard: 1000 m gives the full 0,5 %.
        KeyToItem(7);
        QVERIFY(Item("NormAllowance")->isChecked());
        QCOMPARE(Verdict(), QString("Допустимое падение 5,50%: в норме, запас 0,37%"));

        // Another row, by the keyboard: «3 %» is the second item.
        KeyToItem(2);
        QCOMPARE(Checked(), QString("NormRow1"));
        QCOMPARE(Verdict(), QString("Допустимое падение 3,50%: превышено на 1,63%"));
        ClickItem("NormAllowance");
        QCOMPARE(Verdict(), QString("Допустимое падение 3,00%: превышено на 2,13%"));
    }

    // A run stopped by an error box leaves results of two runs side by side: no verdict
    // speaks for them until a run completes.
    void aStoppedRunLeavesNoVerdict() {
        ClickItem("NormRow2");
        FillSection(Main(), 1, kWorkedExample);
        Calculate();
        QCOMPARE(Verdict(), QString("Допустимое падение 5,00%: в норме, запас 3,97%"));

        TBoxDismisser dismisser;
        Find<QLineEdit>("Edit2")->setText("500");
        Find<QLineEdit>("Edit4")->setText("0.9");
        Calculate();
        QCOMPARE(dismisser.seen.size(), size_t(1));
        QCOMPARE(dismisser.seen[0].text, QString("'0.9' is not a valid floating point value."));
        const QString stale = QString::fromUtf8(kStaleVerdictText);
        QCOMPARE(Verdict(), stale);
        // Neither a change of norm nor the texts of the last complete run bring it back.
        ClickItem("NormRow4");
        QCOMPARE(Verdict(), stale);
        Find<QLineEdit>("Edit2")->setText("100");
        Find<QLineEdit>("Edit4")->setText("0,9");
        QCOMPARE(Verdict(), stale);
        Calculate();
        QCOMPARE(Verdict(), QString("Допустимое падение 8,00%: в норме, запас 6,97%"));
    }

    // An edit after a run, typed into a field: the verdicts give way in the status bar and the
    // report's added lines (the quoted lines stay as they are); undone back to the computed
    // text, they are back.
    void anEditAfterARunMakesTheVerdictsStale() {
        ClickItem("NormRow2");
        FillSection(Main(), 1, kWorkedExample);
        Calculate();
        const QString verdict = Verdict();
        QCOMPARE(verdict, QString("Допустимое падение 5,00%: в норме, запас 3,97%"));
        const QStringList computed = Report();
        Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));

        Find("Edit2")->setFocus(Qt::TabFocusReason); // «Ток» with its text selected
        Type("300");
        QCOMPARE(Find<QLineEdit>("Edit2")->text(), QString("300"));
        const QString stale = QString::fromUtf8(kStaleVerdictText);
        QCOMPARE(stale, QString("Данные изменены после расчёта: нажмите «Вычислить»"));
        QCOMPARE(Verdict(), stale);
        QStringList report = Report();
        QCOMPARE(report.at(report.indexOf("          Ток  =  300 А ,") + 3),
                 QString("          Падение=1,03% ,")); // the window as it is, quoted
        QCOMPARE(report.mid(report.size() - 5),
                 QStringList({"", kMethodLine, kBelowLine, "          " + stale + " .", ""}));
        QVERIFY(!report.join('\n').contains("ЗАКЛЮЧЕНИЕ"));
        Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));

        // Back to the computed text: the verdicts are back.
        Find("Edit2")->setFocus(Qt::TabFocusReason);
        Type("100");
        QCOMPARE(Verdict(), verdict);
        QCOMPARE(Report(), computed);
        Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));

        // A list's text counts as much as a field's; «Вычислить» judges the new line.
        Find("ComboBox1")->setFocus(Qt::TabFocusReason);
        Type("<Ctrl+A>300");
        QCOMPARE(Verdict(), stale);
        Calculate();
        QCOMPARE(Verdict(), QString("Допустимое падение 5,00%: в норме, запас 4,18%"));
    }

    // A cos φ above 1 gets its message and is computed as before, but not judged.
    void cosPhiAboveOneGetsNoVerdict() {
        ClickItem("NormRow2");
        TBoxDismisser dismisser;
        FillSection(Main(), 1, {"Алюминий", "240", "100", "200", "1,2", "380"});
        Calculate();
        QTRY_COMPARE(dismisser.seen.size(), size_t(1));
        QCOMPARE(dismisser.seen[0].text, QString("Косинус не может быть больше еденицы."));
        QCOMPARE(Find<QLabel>("Label17")->text(), QString("ПАДЕНИЕ=1,37%"));
        QCOMPARE(Verdict(), QString("Допустимое падение 5,00%: участок №1 — cos φ больше 1"));
        const QStringList report = Report();
        QCOMPARE(report.at(report.size() - 2),
                 QString("          ЗАКЛЮЧЕНИЕ  участок №1 — cos φ больше 1 ."));
    }

    void customValue() {
        ClickItem("NormRow2");
        FillSection(Main(), 1, kWorkedExample);
        Calculate();
        TBoxDismisser dismisser;
        dismisser.answers = {"4,5"};
        ClickItem("NormCustom");
        QCOMPARE(dismisser.dialogs.size(), size_t(1));
        QCOMPARE(dismisser.dialogs[0].title, QString("Падение напряжения"));
        QCOMPARE(dismisser.dialogs[0].label, QString("Допустимое падение, %:"));
        QCOMPARE(dismisser.dialogs[0].offered, QString("5")); // the value in force
        QVERIFY(dismisser.seen.empty());
        QCOMPARE(Checked(), QString("NormCustom"));
        QCOMPARE(Verdict(), QString("Допустимое падение 4,50%: в норме, запас 3,47%"));

        // Equal as shown: in the norm with nothing to spare. The dialog offers the value in force.
        dismisser.answers = {"1,03"};
        ClickItem("NormCustom");
        QCOMPARE(dismisser.dialogs[1].offered, QString("4,5"));
        QCOMPARE(Verdict(), QString("Допустимое падение 1,03%: в норме, запас 0,00%"));

        const QStringList report = Report();
        QCOMPARE(report.mid(report.size() - 8),
                 QStringList({"          СУММАРНОЕ  ПАДЕНИЕ=1,03% .", "", kMethodLine, kBelowLine,
                              "          ДОПУСТИМОЕ  ПАДЕНИЕ=1,03% ,",
                              "          Норма  -  задано пользователем  =  1,03% ,",
                              "          ЗАКЛЮЧЕНИЕ  в норме, запас 0,00% .", ""}));
    }

    // A run that leaves a section out with its message writes the total as always, but the
    // status bar and the report name the section instead of judging a line not computed.
    void sectionLeftOutGetsNoVerdict() {
        TBoxDismisser dismisser;
        dismisser.answers = {"4,5"};
        ClickItem("NormCustom");
        FillSection(Main(), 1, QStringList(kWorkedExample.mid(0, 5)) << "");
        Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        Find("ComboBox11")->setFocus();
        Type("380220"); // into section 1's voltage list: a text that is no entry of it
        QCOMPARE(Find<QComboBox>("ComboBox11")->currentText(), QString("380220"));
        Calculate();
        QTRY_COMPARE(dismisser.seen.size(), size_t(1));
        QCOMPARE(dismisser.seen[0].text,
                 QString("Выберите материал, сечение и напряжение для участка №1."));
        QCOMPARE(Find<QLabel>("Label17")->text(), QString("ПАДЕНИЕ=0,00%"));
        QCOMPARE(Verdict(), QString("Допустимое падение 4,50%: участок №1 не вычислен"));
        QVERIFY(!Find("Button3")->isEnabled()); // no section has a result to report

        // Computed, then section 2 left incomplete: the total keeps its drop as «Вычислить»
        // keeps it, and is judged neither in the status bar nor in the report.
        Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        FillSection(Main(), 1, kWorkedExample);
        Calculate();
        QCOMPARE(Verdict(), QString("Допустимое падение 4,50%: в норме, запас 3,47%"));
        // The pointer over the window's surface unlocks section 2.
        QTest::mouseMove(Main().windowHandle(),
                         Main().centralWidget()->mapTo(&Main(), QPoint(20, 232)));
        QTRY_VERIFY(Find("Edit1")->isEnabled());
        FillSection(Main(), 2, {"Медь", "16", "20", "", "1", "380"});
        Calculate();
        QTRY_COMPARE(dismisser.seen.size(), size_t(2));
        QCOMPARE(dismisser.seen[1].text, QString("Введите все значения для участка №2."));
        QCOMPARE(Find<QLabel>("Label17")->text(), QString("ПАДЕНИЕ=1,03%"));
        QCOMPARE(Verdict(), QString("Допустимое падение 4,50%: участок №2 не вычислен"));
        const QStringList report = Report();
        QCOMPARE(report.mid(report.size() - 8),
                 QStringList({"          СУММАРНОЕ  ПАДЕНИЕ=1,03% .", "", kMethodLine, kBelowLine,
                              "          ДОПУСТИМОЕ  ПАДЕНИЕ=4,50% ,",
                              "          Норма  -  задано пользователем  =  4,50% ,",
                              "          ЗАКЛЮЧЕНИЕ  участок №2 не вычислен .", ""}));
        Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        // A change of norm names it too; a complete run judges again.
        ClickItem("NormRow2");
        QCOMPARE(Verdict(), QString("Допустимое падение 5,00%: участок №2 не вычислен"));
        FillSection(Main(), 2, {"Медь", "16", "20", "50", "1", "380"});
        Calculate();
        QCOMPARE(dismisser.seen.size(), size_t(2));
        QVERIFY(Verdict().contains(": в норме, запас "));
    }

    // A refused text is answered in a box over the dialog, which stays open with the text as
    // typed (Esc then closes it): a text that is no number in Russian, naming the field, as
    // «Условия прокладки» answers.
    void customValueErrors_data() {
        QTest::addColumn<QString>("typed"); // null: the dialog is cancelled
        QTest::addColumn<QString>("box");   // empty: none is shown
        const QString range = QString::fromUtf8(kCustomPercentMessage);
        QTest::newRow("cancelled") << QString() << QString();
        QTest::newRow("letters") << "abc"
                                 << "Допустимое падение «abc» не является числом.";
        QTest::newRow("other separator") << "4.5"
                                         << "Допустимое падение «4.5» не является числом.";
        QTest::newRow("nothing") << ""
                                 << "Допустимое падение «» не является числом.";
        QTest::newRow("zero") << "0" << range;
        QTest::newRow("negative") << "-3" << range;
        QTest::newRow("above 100") << "100,01" << range;
    }
    void customValueErrors() {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        ClickItem("NormRow2");
        FillSection(Main(), 1, kWorkedExample);
        Calculate();
        const QString verdict = Verdict();
        TBoxDismisser dismisser;
        dismisser.answers = {typed, QString()};
        ClickItem("NormCustom");
        if (box.isEmpty()) {
            QCOMPARE(dismisser.dialogs.size(), size_t(1));
            QVERIFY(dismisser.seen.empty());
        } else {
            QCOMPARE(dismisser.seen.size(), size_t(1));
            QCOMPARE(int(dismisser.seen[0].icon), int(QMessageBox::NoIcon));
            QCOMPARE(dismisser.seen[0].title, QString("Падение напряжения"));
            QCOMPARE(dismisser.seen[0].text, box);
            QCOMPARE(dismisser.dialogs.size(), size_t(2));
            QCOMPARE(dismisser.dialogs[1].offered, typed);
        }
        // The previous choice stays, and the radio group shows it.
        QCOMPARE(Checked(), QString("NormRow2"));
        QCOMPARE(Verdict(), verdict);
        // 100 itself is allowed.
        dismisser.answers = {"100"};
        ClickItem("NormCustom");
        QCOMPARE(Checked(), QString("NormCustom"));
        QCOMPARE(Verdict(), QString("Допустимое падение 100,00%: в норме, запас 98,97%"));
    }

    void reportLinesWithTheNorm() {
        FillSection(Main(), 1, kWorkedExample);
        Calculate();
        const QStringList without = Report();
        Main().activateWindow();
        ClickItem("NormRow2");
        ClickItem("NormAllowance");
        Find<QLineEdit>("Edit3")->setText("150"); // 0,77 %, 150 m
        Calculate();
        QCOMPARE(Verdict(), QString("Допустимое падение 5,25%: в норме, запас 4,48%"));
        const QStringList with = Report();
        const QString source = "ГОСТ Р 50571.5.52-2011, таблица G.52.1: прочие нагрузки, "
                               "питание от сети общего пользования";
        QCOMPARE(with.mid(with.size() - 9),
                 QStringList({"          СУММАРНОЕ  ПАДЕНИЕ=0,77% .", "", kMethodLine, kBelowLine,
                              "          ДОПУСТИМОЕ  ПАДЕНИЕ=5,25% ,",
                              "          Норма  -  " + source + "  =  5,00% ,",
                              "          Надбавка за длину  =  0,25% при длине линии 150 м ,",
                              "          ЗАКЛЮЧЕНИЕ  в норме, запас 4,48% .", ""}));
        // With a norm the report begins with its date, then the original's report.
        QVERIFY2(with.first().startsWith("          Дата: "), qPrintable(with.first()));
        QCOMPARE(with.mid(1, 2), without.mid(0, 2));
        QCOMPARE(with.size(), without.size() + 8);
        // After the lines, the table of the line (a row for section 1, one for the total) and
        // the figure of the drop along it.
        const QTextDocument& shown =
            *program->ReportWindow().findChild<QTextEdit*>("RichEdit1")->document();
        const QList<QTextFrame*> frames = shown.rootFrame()->childFrames();
        QCOMPARE(frames.size(), 1);
        auto* table = qobject_cast<QTextTable*>(frames.first());
        QVERIFY(table);
        QCOMPARE(table->rows(), 3);
        QCOMPARE(table->cellAt(2, 0).firstCursorPosition().block().text(), QString("Итого"));
        QCOMPARE(table->cellAt(2, 4).firstCursorPosition().block().text(), QString("150"));
        QVERIFY(!shown.resource(QTextDocument::ImageResource, QUrl("linotron:drop-figure"))
                     .value<QImage>()
                     .isNull());
        Main().activateWindow();
        ClickItem("NormNone");
        Find<QLineEdit>("Edit3")->setText("200");
        Calculate();
        QCOMPARE(Report(), without);
    }
};

QTEST_MAIN(NormMenuTest)
#include "NormMenuTest.moc"
