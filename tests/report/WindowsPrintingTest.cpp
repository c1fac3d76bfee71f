// Printing the report window on Windows, through Qt's Windows print engine and the Windows
// spooler, run under Wine (wine-printing.sh). Wine's spooler offers the printers of the CUPS
// scheduler named by CUPS_SERVER, a private one that the test run starts: what reached it is
// checked on the Linux side by wine-printing.sh. Run as
//   windows_printing_tests printer OUT_DIR   prints the edited report once; the view's text
//                                            goes to OUT_DIR/view.txt for the comparison
//   windows_printing_tests none              no printer at all: the error box
#include "report/Unit4.h"
#include "tests/support/BoxDismisser.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/ReportScenes.h"
#include "tests/support/ScenarioMain.h"
#include "tests/support/ScriptedMainFormView.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace linotron;
using namespace linotron::testing;

namespace {

QString gOutDir;

} // namespace

// The scheduler's default printer, which Wine makes the Windows default printer.
class PrinterTest : public QObject {
    Q_OBJECT

private slots:
    void theDefaultPrinterIsTheSchedulers() {
        QCOMPARE(QPrinterInfo::defaultPrinterName(), QString("Linotron"));
    }

    void printsTheReportAsEditedInOneJob() {
        TRecordingDialogs dialogs;
        TForm2 form(dialogs);
        ScriptedMainFormView view;
        ShowFiveSections(view);
        RunReportCommand(view, form);
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // The user adds a remark at the end of section 1's material line, with the keyboard.
        auto* edit = form.findChild<QTextEdit*>("RichEdit1");
        TypeAtTheMaterialLine(*edit, " проверено");
        QVERIFY(edit->toPlainText().contains("Материал кабеля  -  Медь , проверено\n"));

        ClickPrint(form);
        QCOMPARE(dialogs.log, QStringList());
        QVERIFY(form.isVisible());

        QFile view_text(gOutDir + "/view.txt");
        QVERIFY(view_text.open(QIODevice::WriteOnly | QIODevice::Truncate));
        view_text.write(edit->toPlainText().toUtf8());
    }
};

// No printer: the error box, through the real message box.
class NoPrinterTest : public QObject {
    Q_OBJECT

private slots:
    void printShowsTheNoDefaultPrinterErrorBox() {
        QVERIFY(QPrinterInfo::availablePrinterNames().isEmpty());
        CheckTheNoDefaultPrinterBox();
    }
};

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s printer OUT_DIR | none [Qt Test options]\n", argv[0]);
        return 2;
    }
    const QByteArray scenario = argv[1];
    const int own = scenario == "printer" ? 2 : 1;
    if (argc <= own)
        return 2;
    if (own == 2)
        gOutDir = QString::fromLocal8Bit(argv[2]);
    return ExecScenario(argc, argv, own,
                        {{"printer", Make<PrinterTest>}, {"none", Make<NoPrinterTest>}});
}

#include "WindowsPrintingTest.moc"
