// «Проверять допустимый ток…» in the «Норма» menu of the program as start-up assembles it, on
// real menu clicks, with the real «Условия прокладки» dialog answered by keys typed into its
// focused fields and Enter, and real message boxes: the dialog's rows, «ОК» and «Отмена», the
// status bar's verdict, the results' tooltips, the report's lines and the proposal's column.
#include "files/AtomicSave.h"
#include "files/LineFile.h"
#include "tests/support/BoxDismisser.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FillSection.h"
#include "tests/support/Keyboard.h"
#include "tests/support/ProgramFixture.h"
#include "ui/Application.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>

using namespace linotron;
using namespace linotron::testing;

namespace {

// Copper 16 mm², 380 V: 76 A in method C, PVC, 3 loaded conductors.
const QStringList kCopper16 = {"Медь", "16", "100", "50", "0,9", "380"};

// What a row of the dialog shows.
QStringList RowOf(QDialog& dialog, int section) {
    const auto text = [&](const char* name) {
        QWidget* w = dialog.findChild<QWidget*>(QString("%1%2").arg(name).arg(section));
        QString shown = w->isEnabled() ? "" : "(disabled) ";
        if (auto* list = qobject_cast<QComboBox*>(w))
            return shown + list->currentText();
        return shown + static_cast<QLineEdit*>(w)->text();
    };
    return {text("InstallationMethod"),      text("InstallationInsulation"),
            text("InstallationTemperature"), text("InstallationCircuits"),
            text("InstallationGrouping"),    text("InstallationSoil")};
}

// Answers «Условия прокладки» (see TDialogScript).
class TConditionsScript : public TDialogScript {
public:
    TConditionsScript() : TDialogScript("InstallationDialog", "Условия прокладки") {}
};

// The short captions the closed lists show, by entry.
const QStringList kMethodCaptions = {"A1",
                                     "A2",
                                     "B1",
                                     "B2",
                                     "C",
                                     "D1",
                                     "D2",
                                     "E",
                                     "F треугольником",
                                     "F в ряд",
                                     "G по горизонтали",
                                     "G по вертикали"};
const QStringList kInsulationCaptions = {"ПВХ (70 °C)", "СПЭ (90 °C)"};
const QStringList kGroupingCaptionsOfC = {"в пучке", "слой на стене", "слой под потолком"};
const QStringList kGroupingCaptionsOfE = {"в пучке", "перфорир. лоток", "лестничный лоток"};

// What is wrong with a list of the dialog, opened with Alt+Down as a user opens it: its
// drop-down must show every entry at once and whole, with a margin of a line's height (for
// the entry's own margins) and room for a scroll bar.
QStringList DropDownFaults(QComboBox& list) {
    QStringList faults;
    list.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&list, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = list.view();
    if (!view->isVisible())
        return {list.objectName() + ": no drop-down"};
    const int scrollBar = view->verticalScrollBar()->isVisible()
                              ? 0
                              : view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                           view->verticalScrollBar());
    const int room = view->viewport()->width() - scrollBar;
    for (int i = 0; i < list.count(); ++i) {
        const QModelIndex index = view->model()->index(i, 0);
        const QString entry = list.objectName() + ": " + list.itemText(i);
        const int needed = std::max(view->sizeHintForIndex(index).width(),
                                    view->fontMetrics().horizontalAdvance(list.itemText(i)) +
                                        view->fontMetrics().height());
        if (needed > room)
            faults << entry + QString(" needs %1 of %2 px").arg(needed).arg(room);
        const QRect shown = view->visualRect(index);
        if (shown.top() < 0 || shown.bottom() > view->viewport()->height())
            faults << entry + " not in view without scrolling";
    }
    QTest::keyClick(view, Qt::Key_Escape);
    if (view->isVisible())
        faults << list.objectName() + ": Esc left the drop-down open";
    return faults;
}

// What is wrong with the closed list showing each of its entries, chosen with the arrow keys
// from the first: it shows the entry's caption whole (drawn as a list holding the caption
// alone is), the tooltip gives the entry's full description, a screen reader hears the row and
// column as its name and the description as its value.
QStringList ClosedListFaults(QDialog& dialog, QComboBox& list, const QStringList& captions,
                             const QString& name) {
    QStringList faults;
    // The focus stays elsewhere, so that neither list draws a focus frame (nor, in a style
    // that animates them, a change of focus).
    dialog.findChild<QWidget*>("InstallationOk")->setFocus();
    QTest::keyClick(&list, Qt::Key_Home);
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.subControls = QStyle::SC_All;
    const QRect field = list.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, &list);
    for (int i = 0; i < captions.size(); ++i) {
        if (i > 0)
            QTest::keyClick(&list, Qt::Key_Down);
        const QString entry = list.objectName() + ": " + captions[i];
        if (list.currentIndex() != i) {
            faults << entry + " not chosen";
            continue;
        }
        if (list.fontMetrics().horizontalAdvance(captions[i]) > field.width())
            faults << entry + " cut";
        QComboBox alone(&dialog);
        alone.setFont(list.font());
        alone.addItem(captions[i]);
        alone.resize(list.size());
        if (list.grab().toImage() != alone.grab().toImage())
            faults << entry + " not what the closed list shows";
        if (list.toolTip() != list.currentText())
            faults << entry + ": tooltip «" + list.toolTip() + "»";
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&list);
        if (reader->text(QAccessible::Name) != name ||
            reader->text(QAccessible::Value) != list.currentText())
            faults << entry + ": heard as «" + reader->text(QAccessible::Name) + "», «" +
                          reader->text(QAccessible::Value) + "»";
    }
    return faults;
}

} // namespace

class CapacityCheckTest : public QObject, public TProgramFixture {
    Q_OBJECT

    QString Tooltip(int section) {
        const char* names[] = {"Label6", "Label13", "Label22", "Label23", "Label24"};
        return Find<QLabel>(names[section - 1])->toolTip();
    }
    QStringList Report() {
        QTest::mouseClick(Find("Button3"), Qt::LeftButton);
        auto* edit = program->ReportWindow().findChild<QTextEdit*>("RichEdit1");
        QStringList lines = edit->toPlainText().split(u'\n');
        Main().activateWindow();
        return lines;
    }
    void CheckOn(TConditionsScript& script) {
        script.steps.push_back(PressEnter);
        ClickItem("NormCapacity");
        QVERIFY(Item("NormCapacity")->isChecked());
    }

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { Start(); }
    void cleanup() { Stop(); }

    void theDialogsRowsAndItsAnswers() {
        TConditionsScript script;
        QList<QStringList> rows;
        // «Отмена» leaves the item unchecked; the rows start as method C, PVC, 30 °C, one
        // circuit, bunched.
        int width = 0;
        script.steps.push_back([&](QDialog& dialog) {
            for (int section = 1; section <= 5; ++section)
                rows << RowOf(dialog, section);
            width = dialog.frameGeometry().width();
            QTest::mouseClick(dialog.findChild<QPushButton*>("InstallationCancel"), Qt::LeftButton);
        });
        ClickItem("NormCapacity");
        QCOMPARE(script.dialogs, 1);
        QVERIFY(!Item("NormCapacity")->isChecked());
        QCOMPARE(Verdict(), QString());
        const QStringList common = {
            "C — кабель открыто на стене", "ПВХ (70 °C)", "30", "1", "в пучке", "(disabled) 2,5"};
        QCOMPARE(rows.size(), 5);
        for (const QStringList& row : rows)
            QCOMPARE(row, common);
        // The long descriptions of the methods stay in the drop-downs: the dialog fits a screen
        // 1024 pixels wide.
        QVERIFY2(width > 0 && width <= 1024, qPrintable(QString::number(width)));

        // D1 in row 2 takes the ground's 20 °C, touching, and the soil; a temperature out of
        // the table is refused with its sentence and the dialog stays; Esc then changes
        // nothing.
        rows.clear();
        script.steps.push_back([&](QDialog& dialog) {
            TypeInto(dialog, "InstallationMethod2", QString(), 1);
            rows << RowOf(dialog, 2);
            TypeInto(dialog, "InstallationTemperature1", "61");
            QTest::keyClick(Focused(dialog), Qt::Key_Return);
        });
        script.steps.push_back([&](QDialog& dialog) {
            rows << RowOf(dialog, 1);
            QTest::keyClick(Focused(dialog), Qt::Key_Escape);
        });
        ClickItem("NormCapacity");
        QCOMPARE(script.dialogs, 2);
        QCOMPARE(rows.value(0), QStringList({"D1 — кабель в трубе в земле", "ПВХ (70 °C)", "20",
                                             "1", "вплотную", "2,5"}));
        QCOMPARE(rows.value(1).value(2), QString("61"));
        QCOMPARE(script.Boxes(),
                 QStringList({"Участок №1: температура воздуха при изоляции «ПВХ (70 °C)» "
                              "должна быть от 10 до 60 °C."}));
        QVERIFY(!Item("NormCapacity")->isChecked());

        // «ОК» keeps the conditions and checks the item; choosing it again unchecks it
        // without a dialog; the next time the dialog shows the kept conditions.
        script.steps.push_back([&](QDialog& dialog) {
            TypeInto(dialog, "InstallationTemperature3", "40");
            TypeInto(dialog, "InstallationInsulation3", QString(), 1);
            QTest::keyClick(Focused(dialog), Qt::Key_Return);
        });
        ClickItem("NormCapacity");
        QVERIFY(Item("NormCapacity")->isChecked());
        ClickItem("NormCapacity");
        QVERIFY(!Item("NormCapacity")->isChecked());
        QCOMPARE(script.dialogs, 3);
        rows.clear();
        script.steps.push_back([&](QDialog& dialog) {
            rows << RowOf(dialog, 3);
            QTest::keyClick(Focused(dialog), Qt::Key_Escape);
        });
        ClickItem("NormCapacity");
        QCOMPARE(rows.value(0),
                 QStringList({"C — кабель открыто на стене", "сшитый полиэтилен (90 °C)", "40", "1",
                              "в пучке", "(disabled) 2,5"}));
        QVERIFY(!Item("NormCapacity")->isChecked());
    }

    // The closed lists show short captions whole, the drop-downs every full description whole
    // (the methods' twelve at once), the tooltips the chosen one's; screen readers hear each
    // list's row and column, then what it holds.
    void theListsShowTheirEntriesWhole() {
        TConditionsScript script;
        QStringList faults;
        script.steps.push_back([&](QDialog& dialog) {
            const auto list = [&](const char* name) {
                return dialog.findChild<QComboBox*>(QString("%1%2").arg(name).arg(2));
            };
            for (const char* name :
                 {"InstallationMethod", "InstallationInsulation", "InstallationGrouping"})
                faults << DropDownFaults(*list(name));
            faults << ClosedListFaults(dialog, *list("InstallationInsulation"), kInsulationCaptions,
                                       "Участок №2, Изоляция");
            faults << ClosedListFaults(dialog, *list("InstallationGrouping"), kGroupingCaptionsOfC,
                                       "Участок №2, Расположение");
            faults << ClosedListFaults(dialog, *list("InstallationMethod"), kMethodCaptions,
                                       "Участок №2, Способ прокладки");
            // The arrangements follow the method: E's on trays, D2's in the ground.
            const auto choose = [&](int method) {
                QTest::keyClick(list("InstallationMethod"), Qt::Key_Home);
                for (int i = 0; i < method; ++i)
                    QTest::keyClick(list("InstallationMethod"), Qt::Key_Down);
            };
            choose(7);
            faults << ClosedListFaults(dialog, *list("InstallationGrouping"), kGroupingCaptionsOfE,
                                       "Участок №2, Расположение");
            faults << DropDownFaults(*list("InstallationGrouping"));
            choose(6);
            faults << ClosedListFaults(dialog, *list("InstallationGrouping"), {"вплотную"},
                                       "Участок №2, Расположение");
            QTest::keyClick(Focused(dialog), Qt::Key_Escape);
        });
        ClickItem("NormCapacity");
        QCOMPARE(script.dialogs, 1);
        for (const QString& fault : faults)
            qWarning("%s", qPrintable(fault));
        QVERIFY(faults.isEmpty());
    }

    void statusBarAndTooltips() {
        FillSection(Main(), 1, kCopper16);
        Calculate();
        const QString volts = Tooltip(1);
        QVERIFY(!volts.isEmpty());
        QCOMPARE(Verdict(), QString());

        TConditionsScript script;
        CheckOn(script); // the check follows at once, on the last run
        QCOMPARE(Verdict(), QString("Ток: участок №1 — 100 А больше допустимых 76 А"));
        // Iz, and how it is made with each factor named.
        const QString iz = "\nIz = 76 А\nIz = 76 А × 1,00 (температура) × 1,00 (группа)";
        QCOMPARE(Tooltip(1), volts + iz);
        Find<QLineEdit>("Edit2")->setText("50");
        Calculate();
        QCOMPARE(Verdict(), QString("Ток: в норме"));
        QCOMPARE(Tooltip(1), Tooltip(1).section('\n', 0, 0) + iz);

        // After the drop's verdict when a norm is in force too.
        ClickItem("NormRow2");
        QVERIFY(Verdict().startsWith("Допустимое падение 5,00%: в норме, запас "));
        QVERIFY(Verdict().endsWith("%; Ток: в норме"));

        // Unchecked, the window is as without the check.
        ClickItem("NormCapacity");
        QVERIFY(Verdict().endsWith("%"));
        QVERIFY(!Tooltip(1).contains("Iz"));
        ClickItem("NormNone");
        QCOMPARE(Verdict(), QString());
    }

    void reportLines() {
        FillSection(Main(), 1, kCopper16);
        Calculate();
        const QStringList without = Report();
        TConditionsScript script;
        CheckOn(script);
        const QStringList with = Report();
        QCOMPARE(with.mid(0, without.size() - 1), without.mid(0, without.size() - 1));
        const QString indent(10, u' ');
        const QString deeper(20, u' ');
        QCOMPARE(with.mid(with.size() - 5),
                 QStringList({indent + "ДОПУСТИМЫЙ  ТОК  -  ГОСТ Р 50571.5.52-2011, приложение B :",
                              indent + "Участок №1:  Iz = 76 А ,  ток 100 А  -  превышен .",
                              deeper + "C — кабель открыто на стене, ПВХ (70 °C), воздух 30 °C, " +
                                  "цепей в группе 1 (в пучке) ;",
                              deeper + "Iz = 76 А × 1,00 (температура) × 1,00 (группа)  (таблица " +
                                  "B.52.4, графа 6, 16 мм²) ,",
                              ""}));
        ClickItem("NormCapacity");
        QCOMPARE(Report(), without);
    }

    void theProposalGoesNoThinnerThanTheCurrentNeeds() {
        // 50 A over 10 m drop 0,25 % at 1,5 mm²; 57 A of 10 mm² carry them.
        FillSection(Main(), 1, {"Медь", "1.5", "50", "10", "0,9", "380"});
        ClickItem("NormRow2");
        Calculate();
        TConditionsScript script;
        CheckOn(script);
        QList<QStringList> table;
        QString verdict;
        TBoxDismisser sizing;
        sizing.other = [&](QWidget& modal) {
            if (modal.objectName() != "SizingDialog")
                return;
            auto* t = modal.findChild<QTableWidget*>("SizingTable");
            QStringList headings;
            for (int c = 0; c < t->columnCount(); ++c)
                headings << t->horizontalHeaderItem(c)->text();
            table << headings;
            for (int r = 0; r < t->rowCount(); ++r) {
                QStringList row;
                for (int c = 0; c < t->columnCount(); ++c)
                    row << t->item(r, c)->text();
                table << row;
            }
            QTest::mouseClick(modal.findChild<QPushButton*>("SizingApply"), Qt::LeftButton);
        };
        ClickItem("NormSizing");
        QTRY_COMPARE(table.size(), 2);
        QCOMPARE(table[0], QStringList({"Участок", "Выбрано, мм²", "Предложено, мм²", "Падение",
                                        "Наибольшая длина, м", "Iz, А"}));
        QCOMPARE(table[1].value(2), QString("10"));
        QCOMPARE(table[1].value(5), QString("57"));
        QCOMPARE(Find<QComboBox>("ComboBox1")->currentText(), QString("10"));
        QCOMPARE(Verdict().section("; ", 1), QString("Ток: в норме"));
    }

    // The current is compared with Iz exactly, and quoted as typed: 119,05 A is more than the
    // 119 A of copper 35 mm² (method C, PVC, three loaded conductors).
    void theCurrentIsComparedExactlyAndQuotedAsTyped() {
        FillSection(Main(), 1, {"Медь", "35", "", "50", "0,9", "380"});
        Find("Edit2")->setFocus(Qt::TabFocusReason);
        Type("119,05<Enter>");
        Calculate();
        TConditionsScript script;
        CheckOn(script);
        QCOMPARE(Verdict(), QString("Ток: участок №1 — 119,05 А больше допустимых 119 А"));
        const QStringList report = Report();
        QVERIFY(
            report.contains("          Участок №1:  Iz = 119 А ,  ток 119,05 А  -  превышен ."));
        Find<QLineEdit>("Edit2")->setText("119");
        Calculate();
        QCOMPARE(Verdict(), QString("Ток: в норме"));
    }

    // A size without a row of its own takes the figure of the table's last row, and says so
    // wherever Iz is shown.
    void sizesAboveTheTableSaySo() {
        FillSection(Main(), 1, {"Медь", "400", "600", "50", "0,9", "380"});
        Calculate();
        TConditionsScript script;
        CheckOn(script);
        const QString row = "(по строке 300 мм²: в таблице нет больших сечений)";
        QCOMPARE(Verdict(), "Ток: участок №1 — 600 А больше допустимых 464 А " + row);
        QCOMPARE(Tooltip(1).section('\n', 1, 1), "Iz ≥ 464 А " + row);
        const QStringList report = Report();
        QVERIFY(report.contains("          Участок №1:  Iz ≥ 464 А " + row +
                                " ,  ток 600 А  -  превышен ."));
    }

    // Without a norm the capacity's verdict names the sections a run left out, not checked.
    void sectionsLeftOutAreNotChecked() {
        TBoxDismisser dismisser;
        FillSection(Main(), 1, kCopper16);
        Find<QLineEdit>("Edit2")->setText("50");
        Calculate();
        TConditionsScript script;
        CheckOn(script);
        QCOMPARE(Verdict(), QString("Ток: в норме"));
        Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        QTest::mouseMove(Main().windowHandle(),
                         Main().centralWidget()->mapTo(&Main(), QPoint(20, 232)));
        QTRY_VERIFY(Find("Edit1")->isEnabled());
        FillSection(Main(), 2, {"Медь", "16", "20", "", "1", "380"});
        Calculate();
        QTRY_COMPARE(dismisser.seen.size(), size_t(1));
        QCOMPARE(Verdict(), QString("Ток: участок №2 не проверен"));
        const QStringList report = Report();
        QCOMPARE(report.at(report.size() - 2),
                 QString("          Ток не проверен: участок №2 не вычислен ."));
    }

    // An edit after a run: the capacity's verdict gives way too, and is back when undone.
    void anEditAfterARunMakesTheCapacityVerdictStale() {
        FillSection(Main(), 1, kCopper16);
        Calculate();
        TConditionsScript script;
        CheckOn(script);
        const QString verdict = Verdict();
        Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        Find("Edit2")->setFocus(Qt::TabFocusReason);
        Type("50");
        QCOMPARE(Verdict(), QString("Данные изменены после расчёта: нажмите «Вычислить»"));
        QStringList report = Report();
        QCOMPARE(report.mid(report.size() - 3),
                 QStringList(
                     {"", "          Данные изменены после расчёта: нажмите «Вычислить» .", ""}));
        Find("Edit2")->setFocus(Qt::TabFocusReason);
        Type("100");
        QCOMPARE(Verdict(), verdict);
    }

    // F on a single-phase line is the column of two cables touching: the dialog says so while
    // a row has F, the report names it.
    void fOnASinglePhaseLineIsTwoTouching() {
        FillSection(Main(), 1, {"Медь", "50", "150", "50", "0,9", "230"});
        Calculate();
        TConditionsScript script;
        bool noteAtStart = true;
        bool noteWithF = false;
        QString note;
        script.steps.push_back([&](QDialog& dialog) {
            auto* label = dialog.findChild<QLabel*>("InstallationNote");
            noteAtStart = label->isVisible();
            TypeInto(dialog, "InstallationMethod1", QString(), 5); // F — … в ряд
            noteWithF = label->isVisible();
            note = label->text();
            PressEnter(dialog);
        });
        ClickItem("NormCapacity");
        QVERIFY(Item("NormCapacity")->isChecked());
        QVERIFY(!noteAtStart);
        QVERIFY(noteWithF);
        QCOMPARE(note, QString("На однофазной линии (220 и 230 В) метод F считается как «F, два "
                               "проводника вплотную»: треугольником или в ряд, два кабеля лежат "
                               "одинаково."));
        const QStringList report = Report();
        QVERIFY(report.contains("          Участок №1:  Iz = 196 А ,  ток 150 А  -  в норме ."));
        QVERIFY(report.contains("                    F, два проводника вплотную, ПВХ (70 °C), "
                                "воздух 30 °C, цепей в группе 1 (в пучке) ;"));
    }

    // When no cross-section carries a section's current, the proposal leaves the rows as
    // chosen, says where the tables end, and «Применить» stays off; with the check on there is
    // no warning above the table.
    void nothingCarriesTheCurrent() {
        FillSection(Main(), 1, {"Медь", "16", "700", "10", "0,9", "380"});
        ClickItem("NormRow2");
        Calculate();
        TConditionsScript script;
        CheckOn(script);
        QList<QStringList> rows;
        QString verdict;
        bool applyEnabled = true;
        bool totalShown = true;
        bool warned = true;
        TBoxDismisser sizing;
        sizing.other = [&](QWidget& modal) {
            if (modal.objectName() != "SizingDialog" || !rows.isEmpty())
                return;
            auto* t = modal.findChild<QTableWidget*>("SizingTable");
            for (int r = 0; r < t->rowCount(); ++r) {
                QStringList row;
                for (int c = 0; c < t->columnCount(); ++c)
                    row << t->item(r, c)->text();
                rows << row;
            }
            verdict = modal.findChild<QLabel*>("SizingVerdict")->text();
            totalShown = modal.findChild<QLabel*>("SizingTotal")->isVisible();
            warned = modal.findChild<QLabel*>("SizingWarning") != nullptr;
            auto* apply = modal.findChild<QPushButton*>("SizingApply");
            applyEnabled = apply->isEnabled();
            QTest::mouseClick(apply, Qt::LeftButton); // does nothing
            QTest::mouseClick(modal.findChild<QPushButton*>("SizingClose"), Qt::LeftButton);
        };
        ClickItem("NormSizing");
        QTRY_COMPARE(rows.size(), 1);
        QCOMPARE(rows[0].mid(0, 3), QStringList({"Участок №1", "16", "16"}));
        QCOMPARE(rows[0].value(5), QString("76"));
        QCOMPARE(verdict, QString("Ток участка №1 (700 А) больше, чем дают таблицы: Iz ≥ 464 А "
                                  "(по строке 300 мм²: в таблице нет больших сечений)"));
        QVERIFY(!applyEnabled);
        QVERIFY(!totalShown);
        QVERIFY(!warned);
        QCOMPARE(Find<QComboBox>("ComboBox1")->currentText(), QString("16"));
    }

    // The «Iz, А» column says so where the proposal has no row of its own in the table.
    void theProposalsIzAboveTheTable() {
        FillSection(Main(), 1, {"Медь", "400", "400", "10", "0,9", "380"});
        ClickItem("NormRow2");
        Calculate();
        TConditionsScript script;
        CheckOn(script);
        QString iz;
        TBoxDismisser sizing;
        sizing.other = [&](QWidget& modal) {
            if (modal.objectName() != "SizingDialog" || !iz.isEmpty())
                return;
            iz = modal.findChild<QTableWidget*>("SizingTable")->item(0, 5)->text();
            QTest::mouseClick(modal.findChild<QPushButton*>("SizingClose"), Qt::LeftButton);
        };
        ClickItem("NormSizing");
        QTRY_VERIFY(!iz.isEmpty());
        QCOMPARE(iz, QString("≥ 464 (по строке 300 мм²: в таблице нет больших сечений)"));
    }

    // A line file keeps the check and its conditions while the check is on; opened, it checks
    // the item with them. A file without them opens with the check off.
    void aLineFileKeepsTheCheck() {
        FillSection(Main(), 1, kCopper16);
        TConditionsScript script;
        script.steps.push_back([](QDialog& dialog) {
            TypeInto(dialog, "InstallationTemperature1", "40");
            QTest::keyClick(Focused(dialog), Qt::Key_Return);
        });
        ClickItem("NormCapacity");
        QVERIFY(Item("NormCapacity")->isChecked());
        const TLine line = Main().CurrentLine();
        QVERIFY(line.settings.capacity.on);
        QCOMPARE(line.settings.capacity.installations.at(0).temperature, 40.0);
        QTemporaryDir folder;
        const QString with = folder.filePath("with.linotron");
        const QString without = folder.filePath("without.linotron");
        SaveAtomically(with, WriteLineFile(line, ','));
        TLine plain = line;
        plain.settings.capacity = {};
        SaveAtomically(without, WriteLineFile(plain, ','));

        Stop();
        Start();
        Main().OpenLineFile(with);
        QVERIFY(Item("NormCapacity")->isChecked());
        QCOMPARE(Main().CurrentLine(), line);
        Calculate();
        QCOMPARE(Verdict(), QString("Ток: участок №1 — 100 А больше допустимых 66,1 А"));
        Main().OpenLineFile(without);
        QVERIFY(!Item("NormCapacity")->isChecked());
        QCOMPARE(Main().CurrentLine(), plain);
        QCOMPARE(Verdict(), QString());
        // Checking the capacity is a change of what the file holds; unchecking undoes it.
        QCOMPARE(Main().windowTitle(), QString("without.linotron — Падение напряжения"));
        CheckOn(script);
        QCOMPARE(Main().windowTitle(), QString("*without.linotron — Падение напряжения"));
        ClickItem("NormCapacity");
        QCOMPARE(Main().windowTitle(), QString("without.linotron — Падение напряжения"));
    }

    // What a field shows is what the condition holds: a typed 30,004 °C is shown so when the
    // dialog opens again, «ОК» unedited keeps it (the 35 °C row, on the safe side), and the
    // report writes it; with a line file in use, the file is not marked changed. The same for
    // a soil of 0,501901 K·m/W on D2.
    void whatIsShownIsWhatIsHeld_data() {
        QTest::addColumn<QStringList>("section");
        QTest::addColumn<int>("downs"); // on the method list, from C
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reported");
        QTest::newRow("temperature") << QStringList({"Медь", "2.5", "23", "10", "0,9", "380"}) << 0
                                     << "InstallationTemperature1"
                                     << "30,004"
                                     << "воздух 30,004 °C,";
        QTest::newRow("soil") << QStringList({"Медь", "10", "75", "10", "0,9", "380"}) << 2
                              << "InstallationSoil1"
                              << "0,501901"
                              << "грунт 20 °C, 0,501901 К·м/Вт,";
    }
    void whatIsShownIsWhatIsHeld() {
        QFETCH(QStringList, section);
        QFETCH(int, downs);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, reported);
        FillSection(Main(), 1, section);
        Calculate();
        TConditionsScript script;
        script.steps.push_back([&](QDialog& dialog) {
            TypeInto(dialog, "InstallationMethod1", QString(), downs);
            TypeInto(dialog, field, typed);
            PressEnter(dialog);
        });
        ClickItem("NormCapacity");
        QVERIFY(Item("NormCapacity")->isChecked());
        const TLine line = Main().CurrentLine();
        const QString verdict = Verdict();
        if (field == "InstallationTemperature1")
            QCOMPARE(verdict, QString("Ток: участок №1 — 23 А больше допустимых 22,5 А"));
        QVERIFY2(Report().join('\n').contains(reported), qPrintable(Report().join('\n')));

        // Kept in a file, opened again, and the dialog answered «ОК» unedited.
        QTemporaryDir folder;
        const QString path = folder.filePath("линия.linotron");
        SaveAtomically(path, WriteLineFile(line, ','));
        Main().OpenLineFile(path);
        QCOMPARE(Main().CurrentLine(), line);
        Calculate();
        QCOMPARE(Verdict(), verdict);
        ClickItem("NormCapacity"); // unchecked
        QString shown;
        script.steps.push_back([&](QDialog& dialog) {
            shown = dialog.findChild<QLineEdit*>(field)->text();
            PressEnter(dialog);
        });
        ClickItem("NormCapacity");
        QCOMPARE(shown, typed);
        QCOMPARE(Main().CurrentLine(), line);
        QCOMPARE(Verdict(), verdict);
        QCOMPARE(Main().windowTitle(), QString("линия.linotron — Падение напряжения"));
    }
};

QTEST_MAIN(CapacityCheckTest)
#include "CapacityCheckTest.moc"
