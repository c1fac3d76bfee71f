// The protection of the line in the program as start-up assembles it: a line file that holds
// the check (as a user opens one) puts it in force, and «Вычислить» then shows the verdict in
// the status bar, the fault current at each section's end in the results' tooltips and the
// check in the report; an edit after the run makes the verdict stale, a file without the
// member turns the check off.
#include "files/AtomicSave.h"
#include "files/LineFile.h"
#include "tests/support/FillSection.h"
#include "tests/support/ProgramFixture.h"
#include "ui/Application.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace linotron;
using namespace linotron::testing;

namespace {

// Copper 2,5 mm² at 230 V, 10 m: Iz 27 A in method C, PVC, 2 loaded conductors; the loop
// by the conventional method 0,0225·10·2/2,5 = 0,18 Ω, Iк1 = 0,8·230/0,18 = 1022,22 A.
TLine ProtectedLine(const char* current, double ratedCurrent) {
    TLine line = StartLine();
    const char* texts[] = {"Медь", "2.5", current, "10", "1", "230"};
    for (int f = sfMaterial; f <= sfVoltage; ++f)
        line.sections[0].texts.at(f) = QString::fromUtf8(texts[f]);
    line.settings.capacity.on = true;
    line.settings.protection.on = true;
    line.settings.protection.device.ratedCurrent = ratedCurrent; // a C breaker
    line.settings.protection.device.tripCurrent = 10 * ratedCurrent;
    return line;
}

class ProtectionCheckTest : public QObject, public TProgramFixture {
    Q_OBJECT

    QTemporaryDir folder;

    QString Saved(const char* name, const TLine& line) {
        QString path = folder.filePath(QString::fromLatin1(name));
        SaveAtomically(path, WriteLineFile(line, ','));
        return path;
    }
    QString Tooltip() { return Find<QLabel>("Label6")->toolTip(); }
    QStringList Report() {
        QTest::mouseClick(Find("Button3"), Qt::LeftButton);
        auto* edit = program->ReportWindow().findChild<QTextEdit*>("RichEdit1");
        QStringList lines = edit->toPlainText().split(u'\n');
        Main().activateWindow();
        return lines;
    }

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { Start(); }
    void cleanup() { Stop(); }

    void aLineJudgedByTheProtection() {
        Main().OpenLineFile(Saved("c32.linotron", ProtectedLine("27", 32)));
        QCOMPARE(Main().CurrentLine().settings.protection,
                 ProtectedLine("27", 32).settings.protection);
        QCOMPARE(Verdict(), QString()); // nothing computed yet
        Calculate();
        // 27 A is carried, but no rating lies between 27 A and Iz 27 A.
        QCOMPARE(Verdict(), QString("Ток: в норме; Защита: In 32 А больше Iz 27 А участка №1"));
        QVERIFY2(Tooltip().endsWith("\nIк1 в конце участка = 1022,22 А (Zs = 0,18 Ом)"),
                 qPrintable(Tooltip()));
        const QStringList report = Report();
        const QString indent(10, u' ');
        const qsizetype heading = report.indexOf(
            indent + "ЗАЩИТА  ЛИНИИ  -  ГОСТ Р 50571.4.41-2022, ГОСТ Р 50571.4.43, система TN :");
        QVERIFY2(heading > 0, qPrintable(report.join('\n')));
        QCOMPARE(
            report.mid(heading + 1, 3),
            QStringList({indent + "Аппарат:  Автоматический выключатель C32, Ia = 320 А "
                                  "(10·In) .",
                         indent + "Цепь:  конечная, с розетками ,  время отключения не более "
                                  "0,4 с (таблица 41.1) .",
                         indent + "Zвнеш неизвестно: условный метод, 0,8·U0 ,  U0 = 230 В ."}));
        QVERIFY(report.contains(indent + "Перегрузка:  In 32 А больше Iz 27 А участка №1  -  "
                                         "защита не обеспечена ."));

        // An edit after the run: the verdict would judge a line the window no longer shows.
        Find<QLineEdit>("Edit2")->setText("20");
        QCOMPARE(Verdict(), QString("Данные изменены после расчёта: нажмите «Вычислить»"));
    }

    void aLineWithinTheProtection() {
        Main().OpenLineFile(Saved("c25.linotron", ProtectedLine("20", 25)));
        Calculate();
        QCOMPARE(Verdict(), QString("Ток: в норме; Защита: в норме"));
        // A file without the member turns the check off.
        TLine plain = ProtectedLine("20", 25);
        plain.settings.protection = {};
        Main().OpenLineFile(Saved("plain.linotron", plain));
        QCOMPARE(Main().CurrentLine(), plain);
        Calculate();
        QCOMPARE(Verdict(), QString("Ток: в норме"));
        QVERIFY(!Tooltip().contains("Iк1"));
    }
};

} // namespace

QTEST_MAIN(ProtectionCheckTest)
#include "ProtectionCheckTest.moc"
