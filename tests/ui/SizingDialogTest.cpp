// «Подобрать сечения…» in the «Норма» menu of the program as start-up assembles it, on real
// menu clicks, with the real «Подбор сечений» dialog answered by mouse clicks on its buttons
// and real message boxes: when the item is enabled, what the dialog shows, «Применить»
// picking the proposal in the lists and computing as «Вычислить» does, «Закрыть» changing
// nothing.
#include "files/LineFile.h"
#include "tests/support/BoxDismisser.h"
#include "tests/support/FillSection.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ProgramFixture.h"
#include "ui/Application.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace linotron;
using namespace linotron::testing;

namespace {

const QStringList kRows[] = {
    {"ComboBox2", "ComboBox1", "Edit2", "Edit3", "Edit4", "ComboBox11"},
    {"ComboBox4", "ComboBox3", "Edit1", "Edit6", "Edit7", "ComboBox12"},
    {"ComboBox6", "ComboBox5", "Edit9", "Edit10", "Edit11", "ComboBox13"},
};

// 1,31 % and 4,70 %, 6,01 % for 250 m: section 2 takes 25 mm² for 5 %.
const QStringList kSection1 = {"Алюминий", "95", "100", "100", "0,9", "380"};
const QStringList kSection2 = {"Алюминий", "16", "40", "150", "0,9", "380"};

// Answers the «Подбор сечений» dialog when it is up: keeps what it shows, then presses the
// scripted buttons one by one with the mouse ("Escape" presses the key), one a tick.
class TSizingAnswerer : public QObject {
public:
    struct TSeen {
        QString title;
        bool modal = false;
        QStringList headings;
        QList<QStringList> rows;
        QList<QStringList> heard; // by a screen reader, each cell's name and description
        QString total;
        bool totalShown = false;
        QString verdict;
        bool applyEnabled = false;
        bool closeEnabled = false;
        QString warning; // above the table, "(none)" when the dialog has none
        bool warningAbove = false;
    };
    std::vector<TSeen> seen;
    // The buttons' names, "Escape", or "Tab" and "Backtab", which press the key in the
    // control that has the focus and write down the one that has it then in `focus`.
    QStringList presses;
    QStringList focus;

    TSizingAnswerer() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != "SizingDialog" || !dialog->isVisible())
                return;
            if (dialog != last_) { // a dialog just opened
                last_ = dialog;
                connect(dialog, &QDialog::finished, this, [this] { last_ = nullptr; });
                Record(*dialog);
            }
            const QString press = presses.isEmpty() ? QString("SizingClose") : presses.first();
            // Keys go to the window that is active: until the dialog is, a Tab reaches nothing
            // (a slow machine shows the dialog before the window system activates it).
            if ((press == "Tab" || press == "Backtab") && QApplication::activeWindow() != dialog)
                return;
            if (!presses.isEmpty())
                presses.removeFirst();
            if (press == "Escape") {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else if (press == "Tab" || press == "Backtab") {
                QWidget* from = QApplication::focusWidget();
                QTest::keyClick(from ? from : dialog, Qt::Key_Tab,
                                press == "Tab" ? Qt::NoModifier : Qt::ShiftModifier);
                from = QApplication::focusWidget();
                focus << (from ? from->objectName() : QString("(none)"));
            } else
                QTest::mouseClick(dialog->findChild<QPushButton*>(press), Qt::LeftButton);
        });
        timer_.start(10);
    }

private:
    void Record(QDialog& dialog) {
        TSeen s;
        s.title = dialog.windowTitle();
        s.modal = dialog.isModal();
        auto* table = dialog.findChild<QTableWidget*>("SizingTable");
        for (int c = 0; c < table->columnCount(); ++c)
            s.headings << table->horizontalHeaderItem(c)->text();
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < table->columnCount(); ++c)
                row << table->item(r, c)->text();
            s.rows << row;
        }
        QAccessibleTableInterface* cells =
            QAccessible::queryAccessibleInterface(table)->tableInterface();
        for (int r = 0; r < cells->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < cells->columnCount(); ++c) {
                QAccessibleInterface* cell = cells->cellAt(r, c);
                row << cell->text(QAccessible::Name) + " | " + cell->text(QAccessible::Description);
            }
            s.heard << row;
        }
        auto* total = dialog.findChild<QLabel*>("SizingTotal");
        s.total = total->text();
        s.totalShown = total->isVisible();
        s.verdict = dialog.findChild<QLabel*>("SizingVerdict")->text();
        s.applyEnabled = dialog.findChild<QPushButton*>("SizingApply")->isEnabled();
        auto* warning = dialog.findChild<QLabel*>("SizingWarning");
        s.warning = warning && warning->isVisible() ? warning->text() : QString("(none)");
        s.warningAbove = warning && warning->geometry().bottom() < table->geometry().top();
        s.closeEnabled = dialog.findChild<QPushButton*>("SizingClose")->isEnabled();
        seen.push_back(s);
    }

    QTimer timer_;
    QDialog* last_ = nullptr;
};

} // namespace

class SizingDialogTest : public QObject, public TProgramFixture {
    Q_OBJECT

    bool pointerLeft = false;

    // Types a section's texts in (lists by their edit boxes) and moves the pointer over the
    // window, which unlocks the next section.
    void Fill(int section, const QStringList& texts) {
        FillSection(Main(), section, texts);
        pointerLeft = !pointerLeft; // Qt drops a movement to where the pointer already is
        const QPoint free(pointerLeft ? 30 : 50, 215);
        QTest::mouseMove(Main().windowHandle(), Main().centralWidget()->mapTo(&Main(), free));
        if (!texts.contains(QString()))
            QVERIFY(Main().Control(section + 1, sfMaterial)->isEnabled());
    }
    // The menu as the user finds it: whether «Подобрать сечения…» can be chosen. A click on
    // it when it cannot opens nothing.
    void ExpectSizing(TSizingAnswerer& answerer, bool enabled) {
        OpenNormMenu();
        QAction* item = Item("NormSizing");
        QCOMPARE(item->isEnabled(), enabled);
        if (!enabled) {
            const size_t before = answerer.seen.size();
            QTest::mouseClick(NormMenu(), Qt::LeftButton, {},
                              NormMenu()->actionGeometry(item).center());
            QTest::qWait(50);
            QCOMPARE(answerer.seen.size(), before);
        }
        QTest::keyClick(NormMenu(), Qt::Key_Escape);
        QTRY_VERIFY(!NormMenu()->isVisible());
    }
    QString Text(const QString& name) {
        QWidget* w = Find(name);
        if (auto* list = qobject_cast<QComboBox*>(w))
            return list->currentText() + "#" + QString::number(list->currentIndex());
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->text() + "|" + label->toolTip();
        return static_cast<QLineEdit*>(w)->text();
    }
    // Every text of the window a user reads, with each list's chosen entry.
    QStringList Window() {
        QStringList texts;
        for (const QStringList& row : kRows)
            for (const QString& name : row)
                texts << name + "=" + Text(name);
        for (const char* name : {"Label6", "Label13", "Label22", "Label17"})
            texts << QString(name) + "=" + Text(name);
        texts << "verdict=" + Verdict();
        return texts;
    }

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { Start(); }
    void cleanup() { Stop(); }

    void itemBelowTheAllowance() {
        QStringList items;
        for (QAction* a : NormMenu()->actions())
            items << (a->isSeparator() ? QString("----") : Caption(a));
        QCOMPARE(items.mid(items.size() - 5),
                 QStringList({"----", "Надбавка за длину свыше 100 м", "----",
                              "Проверять допустимый ток…", "Подобрать сечения…"}));
        QVERIFY(!Item("NormSizing")->isCheckable());
        QVERIFY(!Item("NormSizing")->actionGroup());
    }

    void enabledOnlyWithANormAfterARunThatComputed() {
        TSizingAnswerer answerer;
        TBoxDismisser dismisser;
        ExpectSizing(answerer, false); // no norm, no run
        ClickItem("NormRow2");
        ExpectSizing(answerer, false); // no run
        Calculate();                   // nothing entered: no section computed
        QCOMPARE(dismisser.seen.size(), size_t(1));
        ExpectSizing(answerer, false);

        Fill(1, kSection1);
        Calculate();
        ExpectSizing(answerer, true);
        ClickItem("NormNone");
        ExpectSizing(answerer, false);
        ClickItem("NormRow1");
        ExpectSizing(answerer, true);

        // A run stopped by an error box; the next good run enables it again.
        Find<QLineEdit>("Edit4")->setText("0.9");
        Calculate();
        QCOMPARE(dismisser.seen.size(), size_t(2));
        QCOMPARE(dismisser.seen[1].icon, QMessageBox::Critical);
        ExpectSizing(answerer, false);
        Find<QLineEdit>("Edit4")->setText("0,9");
        Calculate();
        ExpectSizing(answerer, true);
        // A run with an incomplete section still computed the others.
        Fill(2, {"Алюминий", "16", "40", "", "0,9", "380"});
        Calculate();
        QCOMPARE(dismisser.seen.size(), size_t(3));
        QCOMPARE(dismisser.seen[2].text, QString("Введите все значения для участка №2."));
        ExpectSizing(answerer, true);
        QVERIFY(answerer.seen.empty());
    }

    // «Открыть…» resets the results: nothing is left to size until the next run computes.
    void openingAFileDisablesItUntilTheNextRun() {
        QTemporaryDir dir;
        const QString path = dir.filePath("другая.linotron");
        TLine line = StartLine();
        for (int f = sfMaterial; f <= sfVoltage; ++f)
            line.sections[0].texts[f] = kSection2[f];
        line.settings.norm = {nkTable, 1, 5, false};
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(WriteLineFile(line, ','));
        file.close();

        TSizingAnswerer answerer;
        ClickItem("NormRow2");
        Fill(1, kSection1);
        Calculate();
        ExpectSizing(answerer, true);

        // «Файл» → «Открыть…», clicked, and the file chosen in the file dialog.
        TModalScript modals;
        modals.ChooseFile(path);
        QMenuBar* bar = Main().menuBar();
        QAction* fileMenu = Find<QAction>("FileMenu");
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileMenu).center());
        QTRY_VERIFY(fileMenu->menu()->isVisible());
        QTest::mouseClick(fileMenu->menu(), Qt::LeftButton, {},
                          fileMenu->menu()->actionGeometry(Find<QAction>("FileOpen")).center());
        QTRY_VERIFY(modals.Done());
        QTRY_COMPARE(Main().windowTitle(), QString("другая.linotron — Падение напряжения"));
        QCOMPARE(Find<QLabel>("Label17")->text(), QString());
        ExpectSizing(answerer, false);

        Calculate();
        ExpectSizing(answerer, true);
        QVERIFY(answerer.seen.empty());
    }

    // Tab and Shift+Tab go round the dialog's controls: into the table and out of it again,
    // to the buttons; its read-only cells are not a stop of their own.
    void tabLeavesTheTable() {
        TSizingAnswerer answerer;
        ClickItem("NormRow2");
        Fill(1, kSection1);
        Fill(2, kSection2);
        Calculate();
        answerer.presses = {"Tab",     "Tab",     "Tab",     "Tab",
                            "Backtab", "Backtab", "Backtab", "SizingClose"};
        ClickItem("NormSizing");
        QCOMPARE(answerer.seen.size(), size_t(1));
        QCOMPARE(answerer.focus,
                 QStringList({"SizingClose", "SizingTable", "SizingApply", "SizingClose",
                              "SizingApply", "SizingTable", "SizingClose"}));
    }

    // A screen reader hears each cell of the table by its row and column, then what it holds.
    void screenReadersHearTheRowAndColumnOfEachCell() {
        TSizingAnswerer answerer;
        ClickItem("NormRow2");
        Fill(1, kSection1);
        Fill(2, kSection2);
        Calculate();
        ClickItem("NormSizing");
        QCOMPARE(answerer.seen.size(), size_t(1));
        QCOMPARE(answerer.seen[0].heard.value(1),
                 QStringList({"Участок №2 | ", "Участок №2, Выбрано, мм² | 16",
                              "Участок №2, Предложено, мм² | 25", "Участок №2, Падение | 2,95%",
                              "Участок №2, Наибольшая длина, м | 187,26"}));
        QCOMPARE(answerer.seen[0].heard.size(), 2);
    }

    void dialogShowsTheProposal() {
        TSizingAnswerer answerer;
        ClickItem("NormRow2");
        Fill(1, kSection1);
        Fill(2, kSection2);
        Calculate();
        QCOMPARE(Verdict(), QString("Допустимое падение 5,00%: превышено на 1,01%"));
        const QStringList before = Window();
        ClickItem("NormSizing");
        QCOMPARE(answerer.seen.size(), size_t(1));
        const TSizingAnswerer::TSeen& seen = answerer.seen[0];
        QCOMPARE(seen.title, QString("Подбор сечений"));
        QVERIFY(seen.modal);
        QCOMPARE(seen.headings, QStringList({"Участок", "Выбрано, мм²", "Предложено, мм²",
                                             "Падение", "Наибольшая длина, м"}));
        // (5 - 2,9536) / 0,013127 and (5 - 1,3127) / 0,019691 m, cut after two decimals.
        QCOMPARE(seen.rows, QList<QStringList>({{"Участок №1", "95", "95", "1,31%", "155,89"},
                                                {"Участок №2", "16", "25", "2,95%", "187,26"}}));
        QCOMPARE(seen.total, QString("ПАДЕНИЕ=4,27%"));
        QVERIFY(seen.totalShown);
        QCOMPARE(seen.verdict, QString("Допустимое падение 5,00%: в норме, запас 0,73%"));
        QVERIFY(seen.applyEnabled);
        QVERIFY(seen.closeEnabled);
        QCOMPARE(Window(), before); // «Закрыть» changed nothing
    }

    // The proposal follows the method of «Расчёт»: 400 V, 250 A, 120 m of copper at cos φ
    // 0,85 against 5 %, 2.5 mm² chosen, takes 50 mm² (4,27 %) by the original formula, where
    // Annex G's gives 5,89 %, and 70 mm² (4,25 %) by Annex G's.
    void theProposalFollowsTheMethod() {
        TSizingAnswerer answerer;
        ClickItem("NormRow2");
        Fill(1, {"Медь", "2.5", "250", "120", "0,85", "400"});
        Calculate();
        ClickItem("NormSizing");
        ClickMethodItem("MethodAnnexG"); // computes again: 2.5 mm² give 102,80 %
        QCOMPARE(Text("Label6"), QString("Падение=102,80%|ΔU = 411,30 В"));
        answerer.presses = {"SizingApply"};
        ClickItem("NormSizing");
        QCOMPARE(answerer.seen.size(), size_t(2));
        QCOMPARE(answerer.seen[0].rows,
                 QList<QStringList>({{"Участок №1", "2.5", "50", "4,27%", "140,41"}}));
        QCOMPARE(answerer.seen[1].rows,
                 QList<QStringList>({{"Участок №1", "2.5", "70", "4,25%", "141,29"}}));
        QCOMPARE(Text("ComboBox1"), QString("70#9"));
        QCOMPARE(Text("Label6"), QString("Падение=4,25%|ΔU = 16,99 В"));
        QCOMPARE(Verdict(), QString("Допустимое падение 5,00%: в норме, запас 0,75%"));
    }

    void applyPicksTheListsAndComputes() {
        TSizingAnswerer answerer;
        TBoxDismisser dismisser;
        ClickItem("NormRow2");
        ClickItem("NormAllowance"); // 250 m: 5,50 %
        Fill(1, kSection1);
        Fill(2, {"Алюминий", "16", "45", "150", "0,9", "380"});
        // Section 3, computed once and then left incomplete: its 0,33 % and 20 m stay in the
        // line.
        Fill(3, {"Медь", "10", "10", "20", "1", "230"});
        Calculate();
        Find<QLineEdit>("Edit9")->clear();
        Calculate();
        QCOMPARE(dismisser.seen.size(), size_t(1));
        QCOMPARE(Text("Label22"), QString("Падение=0,32%|ΔU = 0,73 В"));
        // The run left section 3 out: the status bar judges nothing.
        QCOMPARE(Verdict(), QString("Допустимое падение 5,50%: участок №3 не вычислен"));

        auto* list = Find<QComboBox>("ComboBox3");
        QSignalSpy picked(list, &QComboBox::currentIndexChanged);
        QSignalSpy untouched(Find<QComboBox>("ComboBox1"), &QComboBox::currentIndexChanged);
        answerer.presses = {"SizingApply"};
        ClickItem("NormSizing");
        QCOMPARE(answerer.seen.size(), size_t(1));
        const TSizingAnswerer::TSeen& seen = answerer.seen[0];
        QCOMPARE(seen.rows.size(), 2);
        QCOMPARE(seen.rows[1][2], QString("25"));

        // The lists hold the proposal as picked entries; the run was «Вычислить»'s own, with
        // its message for the incomplete section.
        QCOMPARE(list->currentIndex(), 6);
        QCOMPARE(list->currentText(), QString("25"));
        QCOMPARE(picked.count(), 1);
        QCOMPARE(Text("ComboBox1"), QString("95#-1")); // already showed its proposal
        QCOMPARE(dismisser.seen.size(), size_t(2));
        QCOMPARE(dismisser.seen[1].text, QString("Введите все значения для участка №3."));
        QCOMPARE(Text("Label6"), QString("Падение=1,31%|ΔU = 4,99 В"));
        QCOMPARE(Text("Label13"), QString("Падение=3,32%|ΔU = 12,63 В"));
        QCOMPARE(Text("Label22"), QString("Падение=0,32%|ΔU = 0,73 В"));
        QCOMPARE(Find<QLabel>("Label17")->text(), seen.total);
        QCOMPARE(seen.verdict, QString("Допустимое падение 5,50%: в норме, запас 0,55%"));
        // The run again left section 3 out, and the status bar says so.
        QCOMPARE(Verdict(), QString("Допустимое падение 5,50%: участок №3 не вычислен"));

        // A click on «Вычислить» now shows exactly the same.
        const QStringList applied = Window();
        Calculate();
        QCOMPARE(Window(), applied);
        QCOMPARE(untouched.count(), 0);
    }

    // With a line file in use, the lists «Применить» changes mark the caption unsaved, as a
    // user's own picks do; «Закрыть» leaves it as it was.
    void applyMarksTheLineFileUnsaved() {
        QTemporaryDir dir;
        const QString path = dir.filePath("линия.linotron");
        TLine line = StartLine();
        for (int section = 0; section < 2; ++section) {
            const QStringList& texts = section == 0 ? kSection1 : kSection2;
            for (int f = sfMaterial; f <= sfVoltage; ++f)
                line.sections[section].texts[f] = texts[f];
            line.sections[section].enabled = true;
        }
        line.sections[2].enabled = true;
        line.settings.norm = {nkTable, 1, 5, false}; // the file brings its norm: «5 %»
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(WriteLineFile(line, ','));
        file.close();
        Main().OpenLineFile(path);
        const QString saved = "линия.linotron — Падение напряжения";
        QCOMPARE(Main().windowTitle(), saved);

        TSizingAnswerer answerer;
        QVERIFY(program->MainWindow().findChild<QAction*>("NormRow2")->isChecked());
        Calculate();
        answerer.presses = {"SizingClose"};
        ClickItem("NormSizing");
        QCOMPARE(Main().windowTitle(), saved);
        answerer.presses = {"SizingApply"};
        ClickItem("NormSizing");
        QCOMPARE(answerer.seen.size(), size_t(2));
        QCOMPARE(Text("ComboBox3"), QString("25#6"));
        QCOMPARE(Main().windowTitle(), "*" + saved);
    }

    void closeAndEscapeChangeNothing() {
        TSizingAnswerer answerer;
        ClickItem("NormRow1");
        Fill(1, kSection1);
        Fill(2, kSection2);
        Calculate();
        const QStringList before = Window();
        const TCalcState state = program->State();
        answerer.presses = {"SizingClose"};
        ClickItem("NormSizing");
        answerer.presses = {"Escape"};
        ClickItem("NormSizing");
        QCOMPARE(answerer.seen.size(), size_t(2));
        QCOMPARE(Window(), before);
        QCOMPARE(program->State().total, state.total);
        QCOMPARE(program->State().Section(2).r0, state.Section(2).r0);
    }

    void alreadyWithinProposesTheChoice() {
        TSizingAnswerer answerer;
        ClickItem("NormRow4"); // 8 %
        Fill(1, kSection1);
        Fill(2, kSection2);
        Calculate();
        const QStringList before = Window();
        answerer.presses = {"SizingApply"};
        ClickItem("NormSizing");
        QCOMPARE(answerer.seen[0].rows[0][1], answerer.seen[0].rows[0][2]);
        QCOMPARE(answerer.seen[0].rows[1][1], answerer.seen[0].rows[1][2]);
        QCOMPARE(answerer.seen[0].verdict,
                 QString("Допустимое падение 8,00%: в норме, запас 1,99%"));
        QCOMPARE(Window(), before);
    }

    // Without «Проверять допустимый ток…» the dialog says, above the table, that the current
    // the conductors carry was not checked, and how to check it: 50 mm² of copper for 250 A.
    void theProposalWithoutTheCapacityCheckSaysSo() {
        TSizingAnswerer answerer;
        ClickItem("NormRow2");
        Fill(1, {"Медь", "2.5", "250", "120", "0,85", "400"});
        Calculate();
        ClickItem("NormSizing");
        QCOMPARE(answerer.seen.size(), size_t(1));
        const TSizingAnswerer::TSeen& seen = answerer.seen[0];
        QCOMPARE(seen.rows, QList<QStringList>({{"Участок №1", "2.5", "50", "4,27%", "140,41"}}));
        QCOMPARE(seen.warning,
                 QString("Допустимый ток не проверен: сечения подобраны только по падению "
                         "напряжения. Чтобы проверить его, включите «Норма» → «Проверять "
                         "допустимый ток…»."));
        QVERIFY(seen.warningAbove);
    }

    void impossibleCannotBeApplied() {
        TSizingAnswerer answerer;
        ClickItem("NormRow2");
        Fill(1, {"Алюминий", "16", "167", "1000", "1", "220"});
        Calculate();
        const QStringList before = Window();
        answerer.presses = {"SizingApply", "SizingClose"}; // the first click does nothing
        ClickItem("NormSizing");
        QCOMPARE(answerer.seen.size(), size_t(1));
        const TSizingAnswerer::TSeen& seen = answerer.seen[0];
        QVERIFY(!seen.applyEnabled);
        QVERIFY(!seen.totalShown);
        QCOMPARE(
            seen.verdict,
            QString("Даже при 625 мм² на всех участках падение 7,12% больше допустимого 5,00%"));
        QCOMPARE(seen.rows, QList<QStringList>({{"Участок №1", "16", "625", "7,12%", "702,22"}}));
        QVERIFY(answerer.presses.isEmpty());
        QCOMPARE(Window(), before);
    }
};

QTEST_MAIN(SizingDialogTest)
#include "SizingDialogTest.moc"
