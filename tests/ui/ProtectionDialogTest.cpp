// «Проверять защиту линии…» in the menu «Защита» of the program as start-up assembles it, on
// real menu clicks, with the real «Защита линии» and «По трансформатору» dialogs answered by
// keys typed into their focused fields and Enter, and real message boxes: the fields and what
// fills them, the refusals, «ОК» and «Отмена», what a reopened dialog holds, the line file's
// title and the window's judgement after a run.
#include "files/AtomicSave.h"
#include "files/LineFile.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FillSection.h"
#include "tests/support/Keyboard.h"
#include "tests/support/ProgramFixture.h"
#include "ui/Application.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace linotron;
using namespace linotron::testing;

namespace {

// Answers «Защита линии» and the «По трансформатору» it opens.
class TProtectionScript : public TDialogScript {
public:
    TProtectionScript() : TDialogScript("ProtectionDialog", "Защита линии") {
        Answer("TransformerDialog", "По трансформатору");
    }
};

// What the dialog shows: the device, In, the circuit, the time, Ia (with its note while it is
// shown), Zвнеш (with «оценка» while it is shown), PE and I²t.
QStringList Shown(QDialog& dialog) {
    const auto text = [&](const char* name) {
        QWidget* w = dialog.findChild<QWidget*>(name);
        if (!w)
            return QString("(no %1)").arg(name);
        if (auto* list = qobject_cast<QComboBox*>(w))
            return list->currentText();
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->isVisibleTo(&dialog) ? label->text() : QString("-");
        return static_cast<QLineEdit*>(w)->text();
    };
    return {text("ProtectionDevice"),    text("ProtectionRating"),   text("ProtectionCircuit"),
            text("ProtectionTime"),      text("ProtectionTrip"),     text("ProtectionTripNote"),
            text("ProtectionExternal"),  text("ProtectionEstimate"), text("ProtectionPe"),
            text("ProtectionLetThrough")};
}

const QString kBreakerC = "Автоматический выключатель, характеристика C";
const QString kSockets = "конечная, с розетками";
const QString kSamePe = "того же сечения и материала, что фазный";
const QString kMakers = "по данным изготовителя: уточните по кривой аппарата";

// Chooses an entry of a list of the dialog with the arrow keys, from the first.
void Choose(QDialog& dialog, const QString& name, int entry) {
    auto* list = dialog.findChild<QComboBox*>(name);
    QVERIFY2(list, qPrintable(name));
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < entry; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex(), entry);
}

// Types over a field of the dialog, given the focus as Tab gives it: everything it holds
// selected, then the text (an editable list hands the keys to its edit box).
void TypeOver(QDialog& dialog, const QString& name, const QString& text) {
    auto* field = dialog.findChild<QWidget*>(name);
    QVERIFY2(field, qPrintable(name));
    field->setFocus(Qt::TabFocusReason);
    QCOMPARE(dialog.focusWidget(), field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        Type(field, text);
}

} // namespace

class ProtectionDialogTest : public QObject, public TProgramFixture {
    Q_OBJECT

    QStringList Report() {
        QTest::mouseClick(Find("Button3"), Qt::LeftButton);
        auto* edit = program->ReportWindow().findChild<QTextEdit*>("RichEdit1");
        QStringList lines = edit->toPlainText().split(u'\n');
        Main().activateWindow();
        (void)QTest::qWaitForWindowActive(&Main());
        return lines;
    }
    QString Tooltip() { return Find<QLabel>("Label6")->toolTip(); }
    // Turns the check on with what the dialog offers.
    void CheckOn(TProtectionScript& script) {
        script.steps.push_back(PressEnter);
        ClickProtectionItem();
        QVERIFY(ProtectionItem()->isChecked());
    }
    TProtectionCheck Held() { return Main().CurrentLine().settings.protection; }

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { Start(); }
    void cleanup() { Stop(); }

    // Without a run the dialog offers C and the first rating, a final circuit with socket-
    // outlets (0,4 s), Ia = 10·In, Zвнеш unknown, PE like the phase, no I²t; it is built when
    // chosen, fits a 1024×768 screen, and Esc leaves the check off and nothing changed.
    void theDialogOpensWithItsDefaultsAndEscChangesNothing() {
        QVERIFY(!Main().findChild<QDialog*>("ProtectionDialog"));
        QCOMPARE(Caption(ProtectionMenu()->menuAction()), QString("Защита"));
        QCOMPARE(Caption(ProtectionItem()), QString("Проверять защиту линии…"));
        QVERIFY(ProtectionItem()->isCheckable());
        TProtectionScript script;
        QStringList shown;
        QString system;
        QString placeholder;
        QSize size;
        script.steps.push_back([&](QDialog& dialog) {
            shown = Shown(dialog);
            system = dialog.findChild<QLabel*>("ProtectionSystem")->text();
            placeholder = dialog.findChild<QLineEdit*>("ProtectionExternal")->placeholderText();
            size = dialog.frameGeometry().size();
            QTest::keyClick(Focused(dialog), Qt::Key_Escape);
        });
        ClickProtectionItem();
        QCOMPARE(script.dialogs, 1);
        QCOMPARE(shown,
                 QStringList({kBreakerC, "6", kSockets, "0,4 с", "60", "-", "", "-", kSamePe, ""}));
        QVERIFY(system.startsWith("Система TN."));
        QCOMPARE(placeholder, QString("неизвестно"));
        QVERIFY2(size.width() <= 1024 && size.height() <= 768,
                 qPrintable(QString("%1×%2").arg(size.width()).arg(size.height())));
        QVERIFY(!ProtectionItem()->isChecked());
        QCOMPARE(Held(), TProtectionCheck{});
        QVERIFY(!Main().findChild<QDialog*>("ProtectionDialog")); // gone once answered
    }

    // Screen readers hear every field by its label's words.
    void everyFieldHasItsLabelAsItsName() {
        TProtectionScript script;
        QStringList heard;
        script.steps.push_back([&](QDialog& dialog) {
            for (const char* name :
                 {"ProtectionDevice", "ProtectionRating", "ProtectionCircuit", "ProtectionTime",
                  "ProtectionTrip", "ProtectionExternal", "ProtectionPe", "ProtectionLetThrough"})
                heard << QAccessible::queryAccessibleInterface(dialog.findChild<QWidget*>(name))
                             ->text(QAccessible::Name);
            auto* rating = dialog.findChild<QComboBox*>("ProtectionRating");
            heard << QAccessible::queryAccessibleInterface(rating->lineEdit())
                         ->text(QAccessible::Name);
            QTest::keyClick(Focused(dialog), Qt::Key_Escape);
        });
        ClickProtectionItem();
        QCOMPARE(heard, QStringList({"Аппарат защиты", "Номинальный ток In, А", "Цепь",
                                     "Время отключения по таблице 41.1", "Ток срабатывания Ia, А",
                                     "Сопротивление петли фаза–PE до начала линии Zвнеш, Ом",
                                     "Защитный проводник PE", "I²t аппарата, А²·с",
                                     "Номинальный ток In, А"}));
    }

    // After a run the rating offered is the smallest not below the current of section 1; above
    // every rating, the largest.
    void theRatingOfferedCarriesTheCurrentOfSection1_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("trip");
        QTest::newRow("27 A") << "27"
                              << "32"
                              << "320";
        QTest::newRow("a rating") << "16"
                                  << "16"
                                  << "160";
        QTest::newRow("just above one") << "16,01"
                                        << "20"
                                        << "200";
        QTest::newRow("above them all") << "200"
                                        << "125"
                                        << "1250";
    }
    void theRatingOfferedCarriesTheCurrentOfSection1() {
        QFETCH(QString, current);
        QFETCH(QString, rating);
        QFETCH(QString, trip);
        FillSection(Main(), 1, {"Медь", "10", current, "50", "0,9", "380"});
        Calculate();
        TProtectionScript script;
        QStringList shown;
        script.steps.push_back([&](QDialog& dialog) {
            shown = Shown(dialog);
            PressEnter(dialog);
        });
        ClickProtectionItem();
        QCOMPARE(shown.mid(1, 1), QStringList({rating}));
        QCOMPARE(shown.mid(4, 1), QStringList({trip}));
        QCOMPARE(Held().device.ratedCurrent, rating.toDouble());
        QCOMPARE(Held().device.tripCurrent, trip.toDouble());
    }

    // A changed device, rating or circuit fills Ia in anew, with the time the circuit needs; a
    // fuse's 0,4 s figure is one maker's and says so; an Ia typed over it stays, kept by «ОК»
    // and shown again.
    void iaIsFilledInAnewAndATypedOneIsKept() {
        TProtectionScript script;
        QList<QStringList> steps;
        script.steps.push_back([&](QDialog& dialog) {
            Choose(dialog, "ProtectionDevice", 2); // D, 6 A stays
            steps << Shown(dialog);
            TypeOver(dialog, "ProtectionRating", "25");
            steps << Shown(dialog);
            Choose(dialog, "ProtectionCircuit", 2); // distribution: 5 s
            steps << Shown(dialog);
            Choose(dialog, "ProtectionDevice", 3); // gG 25 A, 5 s: the standard's gate
            steps << Shown(dialog);
            Choose(dialog, "ProtectionCircuit", 0); // 0,4 s: one maker's figure
            steps << Shown(dialog);
            Choose(dialog, "ProtectionCircuit", 1); // fixed equipment above 32 A: 5 s
            TypeOver(dialog, "ProtectionRating", "40");
            steps << Shown(dialog);
            TypeOver(dialog, "ProtectionRating", "35"); // no fuse data: the user types Ia
            steps << Shown(dialog);
            steps << QStringList(dialog.findChild<QLineEdit*>("ProtectionTrip")->placeholderText());
            Choose(dialog, "ProtectionDevice", 0); // B: 35 A is no rating of it, 6 A
            steps << Shown(dialog);
            Choose(dialog, "ProtectionDevice", 3); // gG 6 A within 0,4 s
            Choose(dialog, "ProtectionCircuit", 0);
            steps << Shown(dialog);
            TypeOver(dialog, "ProtectionTrip", "40"); // the maker's own figure
            steps << Shown(dialog);
            PressEnter(dialog);
        });
        ClickProtectionItem();
        QVERIFY(ProtectionItem()->isChecked());
        const QString fuse = "Предохранитель gG";
        const QString d = "Автоматический выключатель, характеристика D";
        const QString fixed = "конечная, только стационарное оборудование";
        const QString distribution = "распределительная";
        QCOMPARE(steps.size(), 11);
        QCOMPARE(steps[0],
                 QStringList({d, "6", kSockets, "0,4 с", "120", "-", "", "-", kSamePe, ""}));
        QCOMPARE(steps[1].mid(1, 5), QStringList({"25", kSockets, "0,4 с", "500", "-"}));
        QCOMPARE(steps[2].mid(1, 5), QStringList({"25", distribution, "5 с", "500", "-"}));
        QCOMPARE(steps[3].mid(0, 6), QStringList({fuse, "25", distribution, "5 с", "110", "-"}));
        QCOMPARE(steps[4].mid(1, 5), QStringList({"25", kSockets, "0,4 с", "183", kMakers}));
        QCOMPARE(steps[5].mid(1, 5), QStringList({"40", fixed, "5 с", "190", "-"}));
        QCOMPARE(steps[6].mid(1, 5), QStringList({"35", fixed, "5 с", "", "-"}));
        QCOMPARE(steps[7], QStringList("нет данных: введите Ia по кривой аппарата"));
        QCOMPARE(steps[8].mid(0, 5), QStringList({"Автоматический выключатель, характеристика B",
                                                  "6", fixed, "0,4 с", "30"}));
        QCOMPARE(steps[9].mid(0, 6), QStringList({fuse, "6", kSockets, "0,4 с", "47", kMakers}));
        QCOMPARE(steps[10].mid(4, 2), QStringList({"40", "-"}));

        TProtectionSettings held;
        held.device = pdFuseGG;
        held.ratedCurrent = 6;
        held.circuit = ccFinalSocketOutlets;
        held.tripCurrent = 40;
        QCOMPARE(Held(), (TProtectionCheck{true, held}));

        // Unchecked, then chosen again: the values in force, the typed Ia among them.
        ClickProtectionItem();
        QVERIFY(!ProtectionItem()->isChecked());
        QCOMPARE(Held().on, false);
        QCOMPARE(Held().device, held); // kept for the next time
        QStringList reopened;
        script.steps.push_back([&](QDialog& dialog) {
            reopened = Shown(dialog);
            PressEnter(dialog);
        });
        ClickProtectionItem();
        QCOMPARE(reopened,
                 QStringList({fuse, "6", kSockets, "0,4 с", "40", "-", "", "-", kSamePe, ""}));
        QCOMPARE(Held(), (TProtectionCheck{true, held}));
    }

    // «По трансформатору…»: Δ/Yн exactly, uк·U²/(100·Sт), written with the regional separator;
    // Y/Yн as the estimate of its table, marked «оценка» while the field holds it, in the
    // values kept and when the dialog opens again. A rating without an estimate is refused.
    void theLoopUpToTheOriginFromTheTransformer_data() {
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("uk");
        QTest::addColumn<QString>("exact");
        QTest::addColumn<QString>("estimate");
        QTest::newRow("comma") << ',' << "5,5"
                               << "0,0088"
                               << "0,0649";
        QTest::newRow("point") << '.' << "5.5"
                               << "0.0088"
                               << "0.0649";
    }
    void theLoopUpToTheOriginFromTheTransformer() {
        QFETCH(char, separator);
        QFETCH(QString, uk);
        QFETCH(QString, exact);
        QFETCH(QString, estimate);
        Stop();
        Start(separator);
        TProtectionScript script;
        QStringList shown;
        const auto transformer = [&](const QString& power, int connection) {
            return [&, power, connection](QDialog& dialog) {
                QCOMPARE(dialog.focusWidget(), dialog.findChild<QWidget*>("TransformerPower"));
                Type(Focused(dialog), power);
                Choose(dialog, "TransformerConnection", connection);
                TypeOver(dialog, "TransformerUk", uk);
                PressEnter(dialog);
            };
        };
        script.steps.push_back([&](QDialog& dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton*>("ProtectionTransformer"),
                              Qt::LeftButton); // Δ/Yн 1000 кВ·А
            shown << Shown(dialog).mid(6, 2);
            QTest::mouseClick(dialog.findChild<QPushButton*>("ProtectionTransformer"),
                              Qt::LeftButton); // Y/Yн 500 кВ·А: refused, then 400 кВ·А
            shown << Shown(dialog).mid(6, 2);
            PressEnter(dialog);
        });
        script.steps.push_back(transformer("1000", 0));
        script.steps.push_back(transformer("500", 1));
        script.steps.push_back([&](QDialog& dialog) { // still up after the refusal
            TypeOver(dialog, "TransformerPower", "400");
            PressEnter(dialog);
        });
        ClickProtectionItem();
        QCOMPARE(script.dialogs, 3);
        QCOMPARE(shown, QStringList({exact, "-", estimate, "оценка"}));
        QCOMPARE(script.Boxes(),
                 QStringList({"Для схемы Y/Yн сопротивление оценивается только для "
                              "трансформаторов 25, 40, 63, 100, 160, 250 и 400 кВ·А."}));
        QCOMPARE(Held().device.externalImpedance, std::optional<double>(0.0649));
        QVERIFY(Held().device.externalEstimated);

        // Reopened, it is still the estimate; typed over, it is the user's own figure.
        ClickProtectionItem();
        script.steps.push_back([&](QDialog& dialog) {
            shown = Shown(dialog).mid(6, 2);
            TypeOver(dialog, "ProtectionExternal", exact);
            shown << Shown(dialog).mid(6, 2);
            PressEnter(dialog);
        });
        ClickProtectionItem();
        QCOMPARE(shown, QStringList({estimate, "оценка", exact, "-"}));
        QCOMPARE(Held().device.externalImpedance, std::optional<double>(0.0088));
        QVERIFY(!Held().device.externalEstimated);
    }

    // A refused number names its field in a box; the dialog stays with the text as typed, and
    // Esc then leaves the check off.
    void aRefusedNumberNamesItsField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::newRow("In no number") << "ProtectionRating"
                                      << "16.5"
                                      << "Номинальный ток In «16.5» не является числом.";
        QTest::newRow("In 0") << "ProtectionRating"
                              << "0"
                              << "Номинальный ток In должен быть больше 0 и не больше 10000 А.";
        QTest::newRow("In above") << "ProtectionRating"
                                  << "10000,5"
                                  << "Номинальный ток In должен быть больше 0 и не больше 10000 А.";
        QTest::newRow("Ia empty") << "ProtectionTrip"
                                  << ""
                                  << "Ток срабатывания Ia «» не является числом.";
        QTest::newRow("Ia below 0") << "ProtectionTrip"
                                    << "-1"
                                    << "Ток срабатывания Ia должен быть больше 0 А.";
        QTest::newRow("Ia beyond a double") << "ProtectionTrip"
                                            << "1E400"
                                            << "Ток срабатывания Ia должен быть больше 0 А.";
        QTest::newRow("Zвнеш below 0")
            << "ProtectionExternal"
            << "-0,1"
            << "Сопротивление петли Zвнеш не может быть меньше 0 Ом; если оно неизвестно, "
               "оставьте поле пустым.";
        QTest::newRow("Zвнеш no number") << "ProtectionExternal"
                                         << "нет"
                                         << "Сопротивление петли Zвнеш «нет» не является числом.";
        QTest::newRow("I²t 0") << "ProtectionLetThrough"
                               << "0"
                               << "I²t аппарата должно быть больше 0 А²·с; без него оставьте поле "
                                  "пустым.";
    }
    void aRefusedNumberNamesItsField() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        TProtectionScript script;
        QString left;
        script.steps.push_back([&](QDialog& dialog) {
            TypeOver(dialog, field, typed);
            PressEnter(dialog);
        });
        script.steps.push_back([&](QDialog& dialog) {
            auto* w = dialog.findChild<QWidget*>(field);
            auto* list = qobject_cast<QComboBox*>(w);
            left = list ? list->currentText() : static_cast<QLineEdit*>(w)->text();
            QTest::keyClick(Focused(dialog), Qt::Key_Escape);
        });
        ClickProtectionItem();
        QCOMPARE(script.dialogs, 1);
        QCOMPARE(script.Boxes(), QStringList({box}));
        QCOMPARE(left, typed);
        QVERIFY(!ProtectionItem()->isChecked());
        QCOMPARE(Held(), TProtectionCheck{});
    }

    // The transformer's numbers are refused the same way, and the dialog stays.
    void aRefusedTransformerNumberNamesItsField_data() {
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("uk");
        QTest::addColumn<QString>("box");
        QTest::newRow("Sт 0") << "0"
                              << "5,5"
                              << "Мощность трансформатора Sт должна быть больше 0 кВ·А.";
        QTest::newRow("Sт no number")
            << "1000 кВА"
            << "5,5"
            << "Мощность трансформатора Sт «1000 кВА» не является числом.";
        QTest::newRow("uк above 100")
            << "1000"
            << "101"
            << "Напряжение короткого замыкания uк должно быть больше 0 и не больше 100 %.";
    }
    void aRefusedTransformerNumberNamesItsField() {
        QFETCH(QString, power);
        QFETCH(QString, uk);
        QFETCH(QString, box);
        TProtectionScript script;
        QString external = "?";
        script.steps.push_back([&](QDialog& dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton*>("ProtectionTransformer"),
                              Qt::LeftButton);
            external = dialog.findChild<QLineEdit*>("ProtectionExternal")->text();
            QTest::keyClick(Focused(dialog), Qt::Key_Escape);
        });
        script.steps.push_back([&](QDialog& dialog) {
            TypeOver(dialog, "TransformerPower", power);
            TypeOver(dialog, "TransformerUk", uk);
            PressEnter(dialog);
        });
        // Still up after the box: Esc, and Zвнеш stays unknown.
        ClickProtectionItem();
        QCOMPARE(script.dialogs, 2);
        QCOMPARE(script.Boxes(), QStringList({box}));
        QCOMPARE(external, QString());
        QVERIFY(!ProtectionItem()->isChecked());
    }

    // What a field shows is what the check holds: typed values, read back from their own texts
    // when the dialog opens again, are the same values, and «ОК» unedited changes nothing.
    void whatIsShownIsWhatIsHeld() {
        TProtectionScript script;
        script.steps.push_back([&](QDialog& dialog) {
            Choose(dialog, "ProtectionDevice", 2);
            TypeOver(dialog, "ProtectionRating", "16");
            TypeOver(dialog, "ProtectionTrip", "224,000001");
            TypeOver(dialog, "ProtectionExternal", "0,123456789012345");
            Choose(dialog, "ProtectionPe", 1);
            TypeOver(dialog, "ProtectionLetThrough", "52000,5");
            PressEnter(dialog);
        });
        ClickProtectionItem();
        TProtectionSettings held;
        held.device = pdBreakerD;
        held.ratedCurrent = 16;
        held.tripCurrent = 224.000001;
        held.externalImpedance = 0.123456789012345;
        held.pe = peTable54_2;
        held.letThrough = 52000.5;
        QCOMPARE(Held(), (TProtectionCheck{true, held}));
        ClickProtectionItem(); // off
        QStringList shown;
        script.steps.push_back([&](QDialog& dialog) {
            shown = Shown(dialog);
            PressEnter(dialog);
        });
        ClickProtectionItem();
        QCOMPARE(shown, QStringList({"Автоматический выключатель, характеристика D", "16", kSockets,
                                     "0,4 с", "224,000001", "-", "0,123456789012345", "-",
                                     "по таблице 54.2", "52000,5"}));
        QCOMPARE(Held(), (TProtectionCheck{true, held}));
    }

    // By keyboard: Alt+З drops «Защита» down, П chooses the item.
    void byKeyboard() {
        TProtectionScript script;
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(u'З'), "з",
                            Qt::AltModifier);
        QCOMPARE(QApplication::activePopupWidget(), ProtectionMenu());
        script.steps.push_back(PressEnter);
        Type(QApplication::activePopupWidget(), "п");
        QTRY_VERIFY(ProtectionItem()->isChecked());
        QCOMPARE(script.dialogs, 1);
    }

    // Turning the check on or off is a change of what a line file holds; unchecking undoes it.
    void aChangeMarksTheLineFileUnsaved() {
        FillSection(Main(), 1, kWorkedExample);
        QTemporaryDir folder;
        const QString path = folder.filePath("линия.linotron");
        SaveAtomically(path, WriteLineFile(Main().CurrentLine(), ','));
        Main().OpenLineFile(path);
        QCOMPARE(Main().windowTitle(), QString("линия.linotron — Падение напряжения"));
        TProtectionScript script;
        CheckOn(script);
        QCOMPARE(Main().windowTitle(), QString("*линия.linotron — Падение напряжения"));
        ClickProtectionItem();
        QCOMPARE(Main().windowTitle(), QString("линия.linotron — Падение напряжения"));
        // A line opened without the check brings the start-up values back.
        script.steps.push_back([](QDialog& dialog) {
            Choose(dialog, "ProtectionDevice", 3);
            PressEnter(dialog);
        });
        ClickProtectionItem();
        ClickProtectionItem(); // off, the fuse kept for the next time
        QCOMPARE(Held().device.device, pdFuseGG);
        Main().OpenLineFile(path);
        QVERIFY(!ProtectionItem()->isChecked());
        QCOMPARE(Held().device, TProtectionSettings{});
    }

    // After a run, every change of the check judges the run anew at once: the status bar, the
    // tooltips and the report are what «Вычислить» then gives.
    void aChangeAfterARunJudgesItAnew() {
        FillSection(Main(), 1, {"Медь", "2.5", "27", "40", "0,9", "230"});
        ClickItem("NormRow2");
        Calculate();
        TProtectionScript script;
        const auto same = [&] {
            const QStringList before = {Verdict(), Tooltip()};
            const QStringList report = Report();
            Calculate();
            QCOMPARE((QStringList{Verdict(), Tooltip()}), before);
            QCOMPARE(Report(), report);
        };
        CheckOn(script);
        same();
        ClickProtectionItem(); // off
        same();
        script.steps.push_back([](QDialog& dialog) {
            TypeOver(dialog, "ProtectionExternal", "0,3");
            PressEnter(dialog);
        });
        ClickProtectionItem();
        same();
    }
};

QTEST_MAIN(ProtectionDialogTest)
#include "ProtectionDialogTest.moc"
