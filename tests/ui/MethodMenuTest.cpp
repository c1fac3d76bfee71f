// The «Расчёт» menu of the program as start-up assembles it, on real menu clicks, with real
// message boxes and the real value dialog (typed into and answered with Enter): the menu,
// the window's results following the method in force, the report's line of the method, and a
// line file's method checked in the menu.
#include "calc/DropMethod.h"
#include "files/LineFile.h"
#include "tests/support/BoxDismisser.h"
#include "tests/support/FillSection.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ReportLines.h"
#include "texts/MethodTexts.h"
#include "ui/Application.h"
#include "widgets/CoreText.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace linotron;
using namespace linotron::testing;

class MethodMenuTest : public QObject, public TProgramFixture {
    Q_OBJECT

    QString Checked() {
        QAction* checked = MethodItem("MethodR0At20")->actionGroup()->checkedAction();
        return checked ? checked->objectName() : QString();
    }
    QString Reactance() { return Caption(MethodItem("MethodReactance")); }
    // Section 1's result with its tooltip, and the total.
    QString Results() {
        const auto* label = Find<QLabel>("Label6");
        return label->text() + "|" + label->toolTip() + "|" + Find<QLabel>("Label17")->text();
    }
    QStringList Report() {
        QTest::mouseClick(Find("Button3"), Qt::LeftButton);
        auto* edit = program->ReportWindow().findChild<QTextEdit*>("RichEdit1");
        QStringList lines = ReportLinesText(*edit->document()).split(u'\n');
        Main().activateWindow();
        return lines;
    }
    // Answers the x0 dialog with the text, typed and confirmed with Enter (null: Esc).
    void SetReactance(TBoxDismisser& dismisser, const QString& typed) {
        dismisser.answers = {typed};
        ClickMethodItem("MethodReactance");
    }

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { Start(); }
    void cleanup() { Stop(); }

    void menuItems() {
        QStringList items;
        for (QAction* a : MethodMenu()->actions())
            items << (a->isSeparator() ? QString("----") : Caption(a));
        QCOMPARE(items, QStringList({"r0 при 20 °C, без реактивного сопротивления",
                                     "Приложение G: 1,25·r0 и x0", "Жилы при 70 °C (ПВХ) и x0",
                                     "Жилы при 90 °C (сшитый полиэтилен) и x0", "----",
                                     "Реактивное сопротивление x0 = 0,08 Ом/км…"}));
        QActionGroup* group = MethodItem("MethodR0At20")->actionGroup();
        QVERIFY(group->isExclusive());
        QCOMPARE(group->actions().size(), 4);
        QCOMPARE(Checked(), QString("MethodR0At20"));
        QVERIFY(!MethodItem("MethodReactance")->isCheckable());

        // Under English regional settings x0 is written with a point.
        Stop();
        Start('.');
        QCOMPARE(Reactance(), QString("Реактивное сопротивление x0 = 0.08 Ом/км…"));
    }

    // Before a first «Вычислить» a change of method shows nothing; after it, the results
    // follow every change that alters the drops, as «Вычислить» would write them, and the
    // verdict with them.
    void aChangeComputesAgainOnceResultsAreShown() {
        TBoxDismisser dismisser;
        FillSection(Main(), 1, kWorkedExample);
        ClickItem("NormRow2");
        ClickMethodItem("MethodAnnexG");
        QCOMPARE(Results(), QString("||"));
        QCOMPARE(Verdict(), QString("Допустимое падение 5,00%"));
        ClickMethodItem("MethodR0At20");

        Calculate();
        QCOMPARE(Results(), QString("Падение=1,03%|ΔU = 3,90 В|ПАДЕНИЕ=1,03%"));
        const struct {
            const char* item;
            QString results;
            QString verdict;
        } steps[] = {
            {"MethodAnnexG", "Падение=1,60%|ΔU = 6,08 В|ПАДЕНИЕ=1,60%", "запас 3,40%"},
            {"MethodConductor70", "Падение=1,55%|ΔU = 5,89 В|ПАДЕНИЕ=1,55%", "запас 3,45%"},
            {"MethodConductor90", "Падение=1,63%|ΔU = 6,21 В|ПАДЕНИЕ=1,63%", "запас 3,37%"},
            {"MethodR0At20", "Падение=1,03%|ΔU = 3,90 В|ПАДЕНИЕ=1,03%", "запас 3,97%"},
        };
        for (const auto& step : steps) {
            ClickMethodItem(step.item);
            QCOMPARE(Checked(), QString(step.item));
            QCOMPARE(Results(), step.results);
            QCOMPARE(Verdict(), "Допустимое падение 5,00%: в норме, " + step.verdict);
        }
        // x0 0 under Annex G: 1,25 times the original drop.
        ClickMethodItem("MethodAnnexG");
        SetReactance(dismisser, "0");
        QCOMPARE(Reactance(), QString("Реактивное сопротивление x0 = 0 Ом/км…"));
        QCOMPARE(Results(), QString("Падение=1,28%|ΔU = 4,87 В|ПАДЕНИЕ=1,28%"));
        QVERIFY(dismisser.seen.empty());
    }

    // The method's change runs «Вычислить» as the button does, boxes and all; a change of x0
    // while it does not count computes nothing.
    void aRecomputationShowsItsBoxesAsTheButtonDoes() {
        TBoxDismisser dismisser;
        FillSection(Main(), 1, {"Алюминий", "240", "100", "200", "1,2", "380"});
        Calculate();
        QCOMPARE(dismisser.seen.size(), size_t(1));
        QCOMPARE(Results(), QString("Падение=1,37%|ΔU = 5,20 В|ПАДЕНИЕ=1,37%"));
        SetReactance(dismisser, "0,5"); // the first method takes no reactance
        QCOMPARE(Reactance(), QString("Реактивное сопротивление x0 = 0,5 Ом/км…"));
        QCOMPARE(dismisser.seen.size(), size_t(1));
        // cos φ 1,2: the cosine message again, and the section computed with sin φ 0.
        ClickMethodItem("MethodAnnexG");
        QTRY_COMPARE(dismisser.seen.size(), size_t(2));
        QCOMPARE(dismisser.seen[1].text, QString("Косинус не может быть больше еденицы."));
        QCOMPARE(Results(), QString("Падение=1,71%|ΔU = 6,50 В|ПАДЕНИЕ=1,71%"));
    }

    void reactanceDialog() {
        TBoxDismisser dismisser;
        ClickMethodItem("MethodConductor70");
        FillSection(Main(), 1, kWorkedExample);
        Calculate();
        SetReactance(dismisser, "0,1");
        QCOMPARE(dismisser.dialogs.size(), size_t(1));
        QCOMPARE(dismisser.dialogs[0].title, QString("Падение напряжения"));
        QCOMPARE(dismisser.dialogs[0].label, QString("Реактивное сопротивление x0, Ом/км:"));
        QCOMPARE(dismisser.dialogs[0].offered, QString("0,08"));
        QVERIFY(dismisser.seen.empty());
        QCOMPARE(Reactance(), QString("Реактивное сопротивление x0 = 0,1 Ом/км…"));
        QCOMPARE(Checked(), QString("MethodConductor70"));
        // 1,55 % with x0 0,08, 1,63 % with 0,1.
        QCOMPARE(Find<QLabel>("Label17")->text(), QString("ПАДЕНИЕ=1,63%"));
        SetReactance(dismisser, "1");
        QCOMPARE(dismisser.dialogs[1].offered, QString("0,1"));
        QCOMPARE(Reactance(), QString("Реактивное сопротивление x0 = 1 Ом/км…"));
        QCOMPARE(Find<QLabel>("Label17")->text(), QString("ПАДЕНИЕ=5,21%"));
        // The least x0 besides 0, and one with many digits: the item, the dialog and the
        // report show every digit held, and no more.
        for (const QString typed : {"0,0001", "0,012345678901234"}) {
            SetReactance(dismisser, typed);
            QCOMPARE(Reactance(), "Реактивное сопротивление x0 = " + typed + " Ом/км…");
            QVERIFY(Report().join(u'\n').contains("x0 = " + typed + " Ом/км ,"));
            SetReactance(dismisser, QString()); // offered as held, then cancelled
            QCOMPARE(dismisser.dialogs.back().offered, typed);
        }
        QVERIFY(dismisser.seen.empty());
    }

    // A refused text is answered in a box over the dialog, which stays open with the text as
    // typed (Esc then closes it): a text that is no number in Russian, naming the field, as
    // «Условия прокладки» answers; an x0 too small to count refused with the range.
    void reactanceErrors_data() {
        QTest::addColumn<QString>("typed"); // null: the dialog is cancelled
        QTest::addColumn<QString>("box");   // empty: none is shown
        const QString range = Utf8(ReactanceRangeText(','));
        QCOMPARE(range,
                 QString("Реактивное сопротивление x0 должно быть 0 или от 0,0001 до 1 Ом/км."));
        const QString notANumber = "Реактивное сопротивление x0 «%1» не является числом.";
        QTest::newRow("cancelled") << QString() << QString();
        QTest::newRow("letters") << "abc" << notANumber.arg("abc");
        QTest::newRow("other separator") << "0.1" << notANumber.arg("0.1");
        QTest::newRow("nothing") << "" << notANumber.arg("");
        QTest::newRow("negative") << "-0,01" << range;
        QTest::newRow("above 1") << "1,01" << range;
        QTest::newRow("too small to count") << "1E-300" << range;
        QTest::newRow("below a ten-thousandth") << "0,00009" << range;
    }
    void reactanceErrors() {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        ClickMethodItem("MethodAnnexG");
        FillSection(Main(), 1, kWorkedExample);
        Calculate();
        const QString results = Results();
        TBoxDismisser dismisser;
        dismisser.answers = {typed, QString()};
        ClickMethodItem("MethodReactance");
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
        // x0 stays, and so do the results.
        QCOMPARE(Reactance(), QString("Реактивное сопротивление x0 = 0,08 Ом/км…"));
        QCOMPARE(Checked(), QString("MethodAnnexG"));
        QCOMPARE(Results(), results);
    }

    // The report names the method in a line of its own after the total, before the norm's
    // lines; with the first method it is the report as it always was.
    void reportLine() {
        FillSection(Main(), 1, kWorkedExample);
        Calculate();
        const QStringList original = Report();
        ClickMethodItem("MethodAnnexG");
        const QString annexG = "          РАСЧЁТ  -  приложение G ГОСТ Р 50571.5.52-2011: "
                               "r = 1,25·r0, x0 = 0,08 Ом/км ,";
        QStringList report = Report();
        QCOMPARE(report.mid(report.size() - 4),
                 QStringList({"          СУММАРНОЕ  ПАДЕНИЕ=1,60% .", "", annexG, ""}));
        QCOMPARE(report.size(), original.size() + 2);

        ClickItem("NormRow2");
        const QString norm = "          Норма  -  ГОСТ Р 50571.5.52-2011, таблица G.52.1: прочие "
                             "нагрузки, питание от сети общего пользования  =  5,00% ,";
        report = Report();
        QCOMPARE(report.mid(report.size() - 7),
                 QStringList({"          СУММАРНОЕ  ПАДЕНИЕ=1,60% .", "", annexG,
                              "          ДОПУСТИМОЕ  ПАДЕНИЕ=5,00% ,", norm,
                              "          ЗАКЛЮЧЕНИЕ  в норме, запас 3,40% .", ""}));

        ClickMethodItem("MethodConductor90");
        report = Report();
        QCOMPARE(report.at(report.size() - 5),
                 QString("          РАСЧЁТ  -  жилы при 90 °C, IEC 60228, приложение B: "
                         "r = r0·(234,5 + 90)/254,5 (медь), r0·(228 + 90)/248 (алюминий), "
                         "x0 = 0,08 Ом/км ,"));

        ClickItem("NormNone");
        ClickMethodItem("MethodR0At20");
        QCOMPARE(Report(), original);
    }

    // The status bar names the method in force at all times, with or without a norm; its
    // tooltip says how it computes, and for the first method that it lies below Annex G's
    // formula and where to choose that one.
    void theStatusBarNamesTheMethodInForce() {
        auto* field = Find<QLabel>("MethodLabel");
        QVERIFY(field->isVisible());
        QCOMPARE(field->text(), QString("Расчёт: r0 при 20 °C, без реактивного сопротивления"));
        QCOMPARE(field->toolTip(), Utf8(MethodFieldTip({dmR0At20, 0.08}, ',')));
        QVERIFY(field->toolTip().contains("«Расчёт» → «Приложение G: 1,25·r0 и x0»"));
        QVERIFY(field->toolTip().contains("до 62 % при cos φ 0,9"));
        TBoxDismisser dismisser;
        ClickMethodItem("MethodAnnexG");
        QCOMPARE(field->text(), QString("Расчёт: Приложение G: 1,25·r0 и x0, x0 = 0,08 Ом/км"));
        QCOMPARE(field->toolTip(),
                 QString("приложение G ГОСТ Р 50571.5.52-2011: r = 1,25·r0, x0 = 0,08 Ом/км"));
        SetReactance(dismisser, "0,1");
        QCOMPARE(field->text(), QString("Расчёт: Приложение G: 1,25·r0 и x0, x0 = 0,1 Ом/км"));
        ClickItem("NormRow2");
        QVERIFY(field->isVisible());
        ClickMethodItem("MethodR0At20");
        QCOMPARE(field->text(), QString("Расчёт: r0 при 20 °C, без реактивного сопротивления"));
    }

    // A line file keeps the method: opening it checks the method and x0 in the menu, with no
    // result shown; a change of method marks the file as changed, as any change does.
    void aLineFileKeepsTheMethod() {
        QTemporaryDir dir;
        const QString path = dir.filePath("линия.linotron");
        TLine line = StartLine();
        line.sections[0].texts = {"Алюминий", "240", "100", "200", "0,9", "380"};
        line.settings.method = {dmConductor90, 0.1};
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(WriteLineFile(line, ','));
        }
        FillSection(Main(), 1, kWorkedExample);
        Calculate();
        TBoxDismisser dismisser;   // «Не сохранять» is not asked: no file was in use
        Main().OpenLineFile(path); // what start-up does with the file of the command line
        QVERIFY(dismisser.seen.empty());
        QCOMPARE(Checked(), QString("MethodConductor90"));
        QCOMPARE(Reactance(), QString("Реактивное сопротивление x0 = 0,1 Ом/км…"));
        QCOMPARE(Results(), QString("||"));
        QCOMPARE(Main().windowTitle(), QString("линия.linotron — Падение напряжения"));
        Calculate();
        QCOMPARE(Find<QLabel>("Label17")->text(), QString("ПАДЕНИЕ=1,71%"));

        ClickMethodItem("MethodAnnexG");
        QCOMPARE(Main().windowTitle(), QString("*линия.linotron — Падение напряжения"));
        QCOMPARE(Main().CurrentLine().settings.method, (TDropMethod{dmAnnexG, 0.1}));
        ClickMethodItem("MethodConductor90");
        QCOMPARE(Main().windowTitle(), QString("линия.linotron — Падение напряжения"));
    }
};

QTEST_MAIN(MethodMenuTest)
#include "MethodMenuTest.moc"
