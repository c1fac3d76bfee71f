// «Проверять допустимый ток…» in the «Норма» menu of the program as start-up assembles it, on
// real menu clicks, with the real «Условия прокладки» dialog answered by keys typed into its
// focused fields and Enter, and real message boxes: the dialog's rows, «ОК» and «Отмена», the
// status bar's verdict, the results' tooltips, the report's lines and the proposal's column.
#include "Application.h"
#include "AtomicSave.h"
#include "BoxDismisser.h"
#include "FillSection.h"
#include "LineFile.h"
#include "ProgramFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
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

// Where the dialog's keys go.
QWidget* Focused(QDialog& dialog) {
    return dialog.focusWidget() ? dialog.focusWidget() : &dialog;
}

// Gives a field of the dialog the focus as Tab would and types over it: a text field gets
// its text selected and the text typed, a list one press of the down arrow per `downs`.
void TypeInto(QDialog& dialog, const QString& name, const QString& text, int downs = 0) {
    auto* field = dialog.findChild<QWidget*>(name);
    QVERIFY2(field, qPrintable(name));
    field->setFocus(Qt::TabFocusReason);
    QCOMPARE(dialog.focusWidget(), field);
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(field, Qt::Key_Down);
    if (!text.isNull())
        QTest::keyClicks(field, text);
}

// Answers «Условия прокладки» each time it is up with the next step (given the dialog; the
// step ends with Enter or Esc in the focused field), the message boxes over it with OK.
// With no step left, Esc.
class TConditionsScript : public QObject {
public:
    std::vector<std::function<void(QDialog&)>> steps;
    int dialogs = 0;

    TConditionsScript() {
        dismisser_.other = [this](QWidget& modal) {
            auto* dialog = qobject_cast<QDialog*>(&modal);
            if (!dialog || dialog->objectName() != "InstallationDialog")
                return;
            if (dialog != last_) {
                last_ = dialog;
                ++dialogs;
                QCOMPARE(dialog->windowTitle(), QString("Условия прокладки"));
                connect(dialog, &QDialog::finished, this, [this] { last_ = nullptr; });
            }
            // Answered from a timer of its own: Enter on a refused row shows a box, which
            // the dismisser's timer must be free to answer.
            if (pending_)
                return;
            pending_ = true;
            QTimer::singleShot(0, this, [this, window = QPointer<QDialog>(dialog)] {
                if (window && window->isVisible()) {
                    if (steps.empty()) {
                        QTest::keyClick(Focused(*window), Qt::Key_Escape);
                    } else {
                        const auto step = steps.front();
                        steps.erase(steps.begin());
                        step(*window);
                    }
                }
                pending_ = false;
            });
        };
    }
    QStringList Boxes() const {
        QStringList texts;
        for (const auto& box : dismisser_.seen)
            texts << box.text;
        return texts;
    }

private:
    TBoxDismisser dismisser_;
    QDialog* last_ = nullptr;
    bool pending_ = false;
};

void PressEnter(QDialog& dialog) {
    QTest::keyClick(Focused(dialog), Qt::Key_Return);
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

    void statusBarAndTooltips() {
        FillSection(Main(), 1, kCopper16);
        Calculate();
        const QString volts = Tooltip(1);
        QVERIFY(!volts.isEmpty());
        QVERIFY(!StatusBar() || !StatusBar()->isVisible());

        TConditionsScript script;
        CheckOn(script); // the check follows at once, on the last run
        QCOMPARE(Verdict(), QString("Ток: участок №1 — 100 А больше допустимых 76 А"));
        QCOMPARE(Tooltip(1), volts + "\nIz = 76 А");
        Find<QLineEdit>("Edit2")->setText("50");
        Calculate();
        QCOMPARE(Verdict(), QString("Ток: в норме"));
        QCOMPARE(Tooltip(1), Tooltip(1).section('\n', 0, 0) + "\nIz = 76 А");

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
        QCOMPARE(
            with.mid(with.size() - 5),
            QStringList({indent + "ДОПУСТИМЫЙ  ТОК  -  ГОСТ Р 50571.5.52-2011, приложение B :",
                         indent + "Участок №1:  Iz = 76 А ,  ток 100 А  -  превышен .",
                         deeper + "C — кабель открыто на стене, ПВХ (70 °C), воздух 30 °C, " +
                             "цепей в группе 1 (в пучке) ;",
                         deeper + "Iz = 76 А × 1,00 × 1,00  (таблица B.52.4, графа 6, 16 мм²) ,",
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
        QVERIFY(line.capacity);
        QCOMPARE(line.capacity->at(0).temperature, 40.0);
        QTemporaryDir folder;
        const QString with = folder.filePath("with.linotron");
        const QString without = folder.filePath("without.linotron");
        SaveAtomically(with, WriteLineFile(line, ','));
        TLine plain = line;
        plain.capacity.reset();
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
