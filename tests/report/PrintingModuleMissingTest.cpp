// «Печать» where the printing module cannot be loaded: this program is built into a folder of
// its own, without the module beside it, as a program folder that lost it. The error box
// gives the loader's reason, the report window stays, and every later print asks again.
#include "report/ReportPrinter.h"
#include "report/Unit4.h"
#include "tests/support/BoxDismisser.h"
#include "tests/support/ReportScenes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>

using namespace linotron;
using namespace linotron::testing;

namespace {

// Where the program looks for the module first: beside itself.
QString ModuleBeside() {
    return QDir(QApplication::applicationDirPath())
        .filePath(QStringLiteral(LINOTRON_PRINTING_MODULE));
}

} // namespace

class PrintingModuleMissingTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QFile::remove(ModuleBeside()); }

    void printGivesTheLoadersReasonAndTheWindowStays_data() {
        QTest::addColumn<QByteArray>("beside"); // what stands where the module belongs
        QTest::addColumn<QString>("reason");    // a part of the loader's reason
        QTest::newRow("missing") << QByteArray() << QString("Cannot load library");
        QTest::newRow("not a library")
            << QByteArray("no code here\n") << QString("Cannot load library");
    }
    void printGivesTheLoadersReasonAndTheWindowStays() {
        QFETCH(QByteArray, beside);
        QFETCH(QString, reason);
        if (!beside.isEmpty()) {
            QFile file(ModuleBeside());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(beside);
        }
        TMessageBoxes boxes;
        TForm2 form(boxes);
        ShowOneLine(form);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TBoxDismisser dismisser;
        // Twice: a failed load leaves nothing half-loaded behind, and is tried again.
        for (int click = 1; click <= 2; ++click) {
            ClickPrint(form);
            QCOMPARE(dismisser.seen.size(), size_t(click));
            const TBoxDismisser::TSeenBox& box = dismisser.seen.back();
            QVERIFY2(box.text.startsWith("The printing support could not be loaded: "),
                     qPrintable(box.text));
            QVERIFY2(box.text.contains(reason), qPrintable(box.text));
            QVERIFY2(box.text.endsWith("."), qPrintable(box.text));
            QCOMPARE(box.title, ApplicationTitle());
            QCOMPARE(box.icon, QMessageBox::Critical);
            QVERIFY(form.isVisible());
            QVERIFY(!PrintThreadsRunning());
        }
    }
};

QTEST_MAIN(PrintingModuleMissingTest)

#include "PrintingModuleMissingTest.moc"
