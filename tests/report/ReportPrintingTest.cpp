// Printing the report window through Qt's CUPS backend to a real, private CUPS scheduler
// (started by cups-sandbox.sh; CUPS_SERVER points at it). Run as
//   report_printing_tests printer|none|rejecting|stopped SANDBOX_DIR [Qt Test options]
// "printer": the default printer writes each job's PDF to SANDBOX_DIR/out/job.pdf.
// "none": the scheduler has no printer. "rejecting": its default printer accepts no jobs.
// "stopped": its default printer is stopped.
#include "report/ReportPrinter.h"
#include "report/Unit4.h"
#include "tests/report/FakeSpooler.h"
#include "tests/support/BoxDismisser.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ReadBack.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/ReportScenes.h"
#include "tests/support/ScenarioMain.h"
#include "tests/support/ScriptedMainFormView.h"
#include "ui/Application.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cups/cups.h>

#include <memory>

using namespace linotron;
using namespace linotron::testing;

namespace {

QString gSandbox;

// Waiting for the scheduler is not a timing assertion: the limit only keeps a broken
// scheduler from hanging the run.
constexpr int kJobWaitMs = 60000;

struct TJob {
    int id;
    QString title;
    ipp_jstate_t state;
};

// What the scheduler itself knows about every job, finished or not.
QList<TJob> Jobs() {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    QList<TJob> list;
    for (int i = 0; i < count; ++i)
        list.append({jobs[i].id, QString::fromUtf8(jobs[i].title), jobs[i].state});
    cupsFreeJobs(count, jobs);
    return list;
}

int LastJobId() {
    int last = 0;
    for (const TJob& job : Jobs())
        last = std::max(last, job.id);
    return last;
}

QList<TJob> JobsAfter(int id) {
    QList<TJob> newer;
    for (const TJob& job : Jobs())
        if (job.id > id)
            newer.append(job);
    return newer;
}

// Whether Qt's print support library is mapped into this process.
bool PrintSupportMapped() {
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6PrintSupport");
}

QString OutputPdf() {
    return gSandbox + "/out/job.pdf";
}

// Watches the program while a print waits: a timer of the program's own keeps firing, the
// report window repaints when asked to, and the modal «Печать…» window is up.
class TWaitWatch : public QObject {
public:
    int ticks = 0;
    int paints = 0;
    bool progressShown = false;

    explicit TWaitWatch(QWidget& window) : window_(window) {
        window.installEventFilter(this);
        connect(&timer_, &QTimer::timeout, this, [this] {
            ++ticks;
            window_.update();
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (progress && progress->objectName() == "PrintProgress" && progress->isVisible() &&
                progress->windowTitle() == "Печать…")
                progressShown = true;
        });
        timer_.start(50);
    }
    ~TWaitWatch() override { window_.removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QWidget& window_;
    QTimer timer_;
};

// Points the program's printing at another spooler while it lives.
class TSpoolerAddress {
public:
    explicit TSpoolerAddress(const std::string& path) : saved_(qgetenv("CUPS_SERVER")) {
        qputenv("CUPS_SERVER", QByteArray::fromStdString(path));
    }
    ~TSpoolerAddress() { qputenv("CUPS_SERVER", saved_); }

private:
    QByteArray saved_;
};

// The bound on the wait for the spooler, short while it lives, for the tests that wait it out:
// the wait itself is what they check, not its length.
constexpr std::chrono::milliseconds kShortBound{2000};
class TShortSpoolerBound {
public:
    TShortSpoolerBound() : saved_(SetSpoolerAnswerBound(kShortBound)) {}
    ~TShortSpoolerBound() { SetSpoolerAnswerBound(saved_); }
    TShortSpoolerBound(const TShortSpoolerBound&) = delete;
    TShortSpoolerBound& operator=(const TShortSpoolerBound&) = delete;

private:
    std::chrono::milliseconds saved_;
};

std::string FakeSocket() {
    return (gSandbox + "/fake.sock").toStdString();
}

std::string RealSocket() {
    return (gSandbox + "/cups.sock").toStdString();
}

} // namespace

// A default printer that writes PDF files.
class PrinterTest : public QObject {
    Q_OBJECT

    TRecordingDialogs dialogs;
    std::unique_ptr<TForm2> form;
    QTextEdit* edit = nullptr;
    int lastJob = 0;

    // Prints and waits until the scheduler has finished the one new job.
    void PrintOneJob() {
        ClickPrint(*form);
        QCOMPARE(dialogs.log, QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(JobsAfter(lastJob).size(), 1, kJobWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(JobsAfter(lastJob).first().state >= IPP_JSTATE_STOPPED,
                                 kJobWaitMs);
        const TJob job = JobsAfter(lastJob).first();
        QCOMPARE(job.state, IPP_JSTATE_COMPLETED);
        QCOMPARE(job.title, QString("Печать RichEdit1"));
    }

private slots:
    void init() {
        dialogs = TRecordingDialogs();
        form = std::make_unique<TForm2>(dialogs);
        edit = form->findChild<QTextEdit*>("RichEdit1");
        lastJob = LastJobId();
        QFile::remove(OutputPdf());
    }
    // However a print ended, its thread leaves no copy of the report behind.
    void cleanup() {
        form.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!PrintThreadsRunning(), kJobWaitMs);
        QCOMPARE(QDir(QDir::tempPath()).entryList({"linotron-print-*"}, QDir::Files),
                 QStringList());
    }

    // Qt's print support is loaded by the first print, not at start: the program's main
    // window and its report window come up without it. The first test of the process, so
    // that no print has loaded it yet.
    void startsWithoutPrintSupportWhichTheFirstPrintLoads() {
        TLinotron program(dialogs, ',');
        program.ShowMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&program.MainWindow()));
        TForm2& report = program.ReportWindow();
        ShowOneLine(report);
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        QVERIFY(!PrintSupportMapped());
        QVERIFY(!PrintThreadsRunning());

        ClickPrint(report);
        QCOMPARE(dialogs.log, QStringList());
        QVERIFY(PrintSupportMapped());
        QTRY_COMPARE_WITH_TIMEOUT(JobsAfter(lastJob).size(), 1, kJobWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(JobsAfter(lastJob).first().state >= IPP_JSTATE_STOPPED,
                                 kJobWaitMs);
        QCOMPARE(JobsAfter(lastJob).first().state, IPP_JSTATE_COMPLETED);
        QCOMPARE(PdfLines(OutputPdf()), QStringList({"Отчётдляпечати"}) + SheetFooters(1));
    }

    void printsTheReportAsEditedInOneTitledJob() {
        ScriptedMainFormView view;
        ShowFiveSections(view);
        RunReportCommand(view, *form);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));

        // The user adds a remark at the end of section 1's material line, with the keyboard.
        TypeAtTheMaterialLine(*edit, " проверено");
        QVERIFY(edit->toPlainText().contains("Материал кабеля  -  Медь , проверено\n"));

        PrintOneJob();
        const TPagedReport printed = ReadPagedReport(OutputPdf());
        QCOMPARE(printed.lines, NonEmptyLines(edit->toPlainText()));
        QCOMPARE(printed.footers, SheetFooters(PdfInfo(OutputPdf(), "Pages").toInt()));
        QVERIFY(PdfLines(OutputPdf()).contains("Материалкабеля-Медь,проверено"));
        QVERIFY(PdfLines(OutputPdf()).contains("ПАДЕНИЕНАПРЯЖЕНИЯ"));
        QVERIFY(PdfLines(OutputPdf()).contains("СУММАРНОЕПАДЕНИЕ=15,0%."));
        QVERIFY(form->isVisible());
    }

    // More lines than a page holds: page breaks where a page is full, no line lost or
    // repeated, and nothing added but each page's footer «Лист N из M».
    void longTextBreaksIntoPagesWithOnlyTheFootersAdded() {
        QStringList expected = ShowLongReport(*form);
        PrintOneJob();
        const QString pages = PdfInfo(OutputPdf(), "Pages");
        QVERIFY2(pages.toInt() >= 3, qPrintable(pages));
        const TPagedReport printed = ReadPagedReport(OutputPdf());
        QCOMPARE(printed.lines, expected.replaceInStrings(" ", ""));
        QCOMPARE(printed.footers, SheetFooters(pages.toInt()));
        CheckTheFooterPlaces(printed, OutputPdf());
    }

    // The title block heads the printed report, and every page's footer names the object.
    void theTitleBlockAndTheFootersArePrinted() {
        ScriptedMainFormView view;
        ShowFiveSections(view);
        RunReportCommand(view, *form, {}, KnownTitle());
        PrintOneJob();
        const int pages = PdfInfo(OutputPdf(), "Pages").toInt();
        QCOMPARE(pages, 2);
        const TPagedReport printed = ReadPagedReport(OutputPdf());
        QCOMPARE(printed.lines.mid(0, kKnownTitleLines.size()), kKnownTitleLines);
        QCOMPARE(printed.lines, NonEmptyLines(edit->toPlainText()));
        QCOMPARE(printed.footers, SheetFooters(pages, "Жилой дом №5"));
        CheckTheFooterPlaces(printed, OutputPdf());
    }

    // The table and the figure go with the report's lines into the one job: the table's
    // cells as text, the figure as an image drawn at the printer's resolution.
    void theTableAndTheFigureArePrintedInTheOneJob() {
        ShowTableAndFigure(*form);
        PrintOneJob();
        const QStringList lines = PdfLines(OutputPdf());
        QVERIFY2(lines.filter("Итого").size() == 1, qPrintable(lines.join('\n')));
        QVERIFY2(!lines.filter("1205").isEmpty(), qPrintable(lines.join('\n')));
        const QStringList images = QString::fromUtf8(Output("pdfimages", {"-list", OutputPdf()}))
                                       .split('\n', Qt::SkipEmptyParts)
                                       .mid(2);
        QCOMPARE(images.size(), 1);
        // 170 mm wide, drawn at more than a screen's 96 dpi.
        QVERIFY2(images[0].split(' ', Qt::SkipEmptyParts).at(3).toInt() > 170 / 25.4 * 96,
                 qPrintable(images[0]));
    }

    // Printing lays the report out as the saved PDF does, whatever margins the printer has
    // (this one's are 6.35 mm): the same pages, every line, the footers too, at the same
    // place. Here a report of two pages whose object's name wraps over three lines and is
    // shortened in the footers.
    void printingLaysTheReportOutAsTheSavedPdf() {
        ScriptedMainFormView view;
        ShowFiveSections(view);
        TReportTitle title = KnownTitle();
        title.info.texts[lfObject] =
            QString("Реконструкция сетей 0,4 кВ ").repeated(7).left(200).toStdString();
        RunReportCommand(view, *form, {}, title);
        PrintOneJob();

        const QTemporaryDir dir;
        TModalScript modals;
        modals.ChooseFile(dir.filePath("отчёт.pdf"), "Документ PDF (*.pdf)");
        QTest::mouseClick(form->findChild<QPushButton*>("Button3"), Qt::LeftButton);
        QVERIFY2(modals.Done(), qPrintable(modals.seen.join('\n')));

        const QList<QList<TPdfLine>> printed = PdfPageLines(OutputPdf());
        const QList<QList<TPdfLine>> saved = PdfPageLines(dir.filePath("отчёт.pdf"));
        QCOMPARE(printed.size(), 2);
        QCOMPARE(saved.size(), printed.size());
        for (qsizetype page = 0; page < printed.size(); ++page) {
            QCOMPARE(saved[page].size(), printed[page].size());
            for (qsizetype line = 0; line < printed[page].size(); ++line) {
                const TPdfLine& p = printed[page][line];
                const TPdfLine& s = saved[page][line];
                QCOMPARE(s.text, p.text);
                QVERIFY2(qAbs(s.box.left() - p.box.left()) < 0.5 &&
                             qAbs(s.box.top() - p.box.top()) < 0.5 &&
                             qAbs(s.box.right() - p.box.right()) < 0.5,
                         qPrintable(QString("page %1, %2: printed at %3, %4, saved at %5, %6")
                                        .arg(page + 1)
                                        .arg(p.text)
                                        .arg(p.box.left())
                                        .arg(p.box.top())
                                        .arg(s.box.left())
                                        .arg(s.box.top())));
            }
        }
        // The first line starts at the top and left margins of 20 mm (56.7 pt), not the
        // printer's.
        const TPdfLine first = printed.first().first();
        QVERIFY2(first.box.left() > 56.7 + 20 && first.box.left() < 56.7 + 40,
                 qPrintable(QString::number(first.box.left()))); // after its ten blanks
        QVERIFY2(first.box.top() > 56.7 && first.box.top() < 56.7 + 6,
                 qPrintable(QString::number(first.box.top())));
        QVERIFY(first.text.startsWith("Объект:Реконструкция"));
        const QString footer = printed.first().last().text;
        QVERIFY2(footer.startsWith("Реконструкциясетей0,4кВ") && footer.endsWith("…—Лист1из2"),
                 qPrintable(footer));
    }

    // A spooler that takes connections and never answers: the program keeps answering behind
    // the «Печать…» window, and after the bound the error box ends the print.
    void silentSpoolerEndsInTheErrorBoxWhileTheProgramAnswers() {
        ShowOneLine(*form);
        {
            const TShortSpoolerBound bound;
            TFakeSpooler silent(FakeSocket(), std::chrono::milliseconds(0));
            QVERIFY(silent.Listening());
            TSpoolerAddress address(silent.Path());
            TWaitWatch watch(*form);
            ClickPrint(*form);
            QCOMPARE(dialogs.log, QStringList({"error: The print spooler did not answer"}));
            QVERIFY(silent.Connections() >= 1);
            QVERIFY(watch.progressShown);
            QVERIFY2(watch.ticks > 10, qPrintable(QString::number(watch.ticks)));
            QVERIFY2(watch.paints > 10, qPrintable(QString::number(watch.paints)));
        }
        // The spooler gone, the job's thread learns it and ends, having printed nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!PrintThreadsRunning(), kJobWaitMs);
        QVERIFY(JobsAfter(lastJob).isEmpty());
        // The program is fully usable: the next print reaches the real spooler.
        dialogs = TRecordingDialogs();
        PrintOneJob();
    }

    // «Отмена» in the «Печать…» window, clicked or Esc pressed, ends the wait at once: no box,
    // nothing printed. Esc also where the window system has left the report window active, as
    // some window managers do with a window that opens without a click of its own: the key
    // still reaches the focused «Отмена», but no shortcut of the inactive window answers it.
    void cancelEndsTheWait_data() {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<bool>("reportWindowActive");
        QTest::newRow("«Отмена» clicked") << false << false;
        QTest::newRow("Esc pressed") << true << false;
        QTest::newRow("Esc pressed, the report window active") << true << true;
    }
    void cancelEndsTheWait() {
        QFETCH(bool, escape);
        QFETCH(bool, reportWindowActive);
        ShowOneLine(*form);
        {
            TFakeSpooler silent(FakeSocket(), std::chrono::milliseconds(0));
            TSpoolerAddress address(silent.Path());
            QTimer canceller;
            connect(&canceller, &QTimer::timeout, [&] {
                auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
                if (!progress || !progress->isVisible())
                    return;
                canceller.stop();
                auto* cancel = progress->findChild<QPushButton*>();
                QCOMPARE(QApplication::focusWidget(), cancel);
                if (reportWindowActive)
                    QApplication::setActiveWindow(form.get());
                if (escape)
                    QTest::keyClick(cancel, Qt::Key_Escape);
                else
                    QTest::mouseClick(cancel, Qt::LeftButton);
            });
            canceller.start(100);
            ClickPrint(*form);
            QVERIFY(!canceller.isActive());
            QCOMPARE(dialogs.log, QStringList());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!PrintThreadsRunning(), kJobWaitMs);
        QVERIFY(JobsAfter(lastJob).isEmpty());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // A spooler that answers slowly but within the bound prints as always.
    void slowSpoolerPrintsNormally() {
        ScriptedMainFormView view;
        ShowFiveSections(view);
        RunReportCommand(view, *form);
        TFakeSpooler slow(FakeSocket(), std::chrono::milliseconds(1500), RealSocket());
        TSpoolerAddress address(slow.Path());
        TWaitWatch watch(*form);
        PrintOneJob();
        QVERIFY(slow.Connections() >= 1);
        QVERIFY(watch.progressShown);
        QVERIFY(watch.ticks > 0);
        QCOMPARE(ReadPagedReport(OutputPdf()).lines, NonEmptyLines(edit->toPlainText()));
    }

    // A spooler that answers only after the bound gets no job: the print was given up.
    void spoolerAnsweringAfterTheBoundGetsNoJob() {
        ShowOneLine(*form);
        const TShortSpoolerBound bound;
        TFakeSpooler late(FakeSocket(), kShortBound + std::chrono::seconds(1), RealSocket());
        TSpoolerAddress address(late.Path());
        ClickPrint(*form);
        QCOMPARE(dialogs.log, QStringList({"error: The print spooler did not answer"}));
        // The job's thread gets its answers, sees the print given up and ends.
        QTRY_VERIFY_WITH_TIMEOUT(!PrintThreadsRunning(), kJobWaitMs);
        QVERIFY(late.Connections() >= 1);
        QVERIFY(JobsAfter(lastJob).isEmpty());
        QVERIFY(!QFile::exists(OutputPdf()));
    }

    // A spooler that takes the job only after the bound: the box at the bound, and the job,
    // once the spooler has created it, withdrawn. One that may have the document by then
    // cannot be stopped for sure, and the box says so.
    void spoolerTakingTheJobAfterTheBound_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("surelyWithdrawn");
        const QString silent = QString("error: ") + kSpoolerSilentMessage;
        QTest::newRow("job created late") << kCreateJob << silent << true;
        QTest::newRow("document taken late")
            << kSendDocument << silent + kMayStillPrintNote << false;
    }
    void spoolerTakingTheJobAfterTheBound() {
        QFETCH(int, operation);
        QFETCH(QString, box);
        QFETCH(bool, surelyWithdrawn);
        ShowOneLine(*form);
        const TShortSpoolerBound bound;
        TRelayFault late{TRelayFault::fkHold, operation, kShortBound + std::chrono::seconds(1)};
        TFakeSpooler spooler(FakeSocket(), std::chrono::milliseconds(0), RealSocket(), late);
        TSpoolerAddress address(spooler.Path());
        ClickPrint(*form);
        QCOMPARE(dialogs.log, QStringList({box}));
        QVERIFY(spooler.Struck());
        QTRY_VERIFY_WITH_TIMEOUT(!PrintThreadsRunning(), kJobWaitMs);
        const QList<TJob> jobs = JobsAfter(lastJob);
        QCOMPARE(jobs.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(JobsAfter(lastJob).first().state >= IPP_JSTATE_STOPPED,
                                 kJobWaitMs);
        if (surelyWithdrawn) {
            QCOMPARE(JobsAfter(lastJob).first().state, IPP_JSTATE_CANCELED);
            QVERIFY(!QFile::exists(OutputPdf()));
        }
    }

    // A connection that breaks off while the job is on its way, by a certain count of bytes
    // from the program: the error box, and the job withdrawn where the spooler had created it.
    void brokenHandOverEndsInTheErrorBox_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("bytes");
        QTest::newRow("cut 4000 bytes into a connection") << 0 << 4000;
        QTest::newRow("cut 8000 bytes into a connection") << 0 << 8000;
        QTest::newRow("cut 2000 bytes into the document") << kSendDocument << 2000;
    }
    void brokenHandOverEndsInTheErrorBox() {
        QFETCH(int, operation);
        QFETCH(int, bytes);
        ShowOneLine(*form);
        {
            TRelayFault cut{TRelayFault::fkCut, operation, {}, static_cast<size_t>(bytes)};
            TFakeSpooler spooler(FakeSocket(), std::chrono::milliseconds(0), RealSocket(), cut);
            TSpoolerAddress address(spooler.Path());
            ClickPrint(*form);
            QVERIFY(spooler.Struck());
            QCOMPARE(dialogs.log, QStringList({QString("error: ") + kSpoolerLostMessage}));
            QTRY_VERIFY_WITH_TIMEOUT(!PrintThreadsRunning(), kJobWaitMs);
        }
        const QList<TJob> jobs = JobsAfter(lastJob);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.first().state, IPP_JSTATE_CANCELED);
        QVERIFY(!QFile::exists(OutputPdf()));
    }

    // A spooler that cannot be reached while the printer is looked up (no socket where the
    // scheduler should listen, or a connection that breaks off within its first kilobyte):
    // the box says the connection was lost, not that there is no default printer.
    void unreachableSpoolerIsNamedInTheBox_data() {
        QTest::addColumn<int>("bytes"); // 0: no socket at all
        QTest::newRow("no scheduler socket") << 0;
        for (const int bytes : {1, 100, 300, 600, 1000})
            QTest::addRow("cut %d bytes into a connection", bytes) << bytes;
    }
    void unreachableSpoolerIsNamedInTheBox() {
        QFETCH(int, bytes);
        ShowOneLine(*form);
        {
            TRelayFault cut{TRelayFault::fkCut, 0, {}, static_cast<size_t>(bytes)};
            std::unique_ptr<TFakeSpooler> spooler;
            if (bytes > 0)
                spooler = std::make_unique<TFakeSpooler>(FakeSocket(), std::chrono::milliseconds(0),
                                                         RealSocket(), cut);
            TSpoolerAddress address(bytes > 0 ? spooler->Path()
                                              : (gSandbox + "/no-such.sock").toStdString());
            ClickPrint(*form);
            QCOMPARE(dialogs.log, QStringList({QString("error: ") + kSpoolerLostMessage}));
            if (spooler)
                QVERIFY(spooler->Struck());
            QTRY_VERIFY_WITH_TIMEOUT(!PrintThreadsRunning(), kJobWaitMs);
        }
        for (const TJob& job : JobsAfter(lastJob))
            QVERIFY(job.state != IPP_JSTATE_COMPLETED);
        QVERIFY(!QFile::exists(OutputPdf()));
    }

    // A spooler that goes away while the job is on its way: the box says so rather than giving
    // whatever the system last reported, and, where the spooler had created the job, that it
    // could not be withdrawn.
    void vanishingSpoolerIsNamedInTheBox_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("jobsLeft");
        const QString lost = QString("error: ") + kSpoolerLostMessage;
        QTest::newRow("before the job is created") << kCreateJob << lost << 0;
        QTest::newRow("before the document") << kSendDocument << lost + kMayStillPrintNote << 1;
    }
    void vanishingSpoolerIsNamedInTheBox() {
        QFETCH(int, operation);
        QFETCH(QString, box);
        QFETCH(int, jobsLeft);
        ShowOneLine(*form);
        {
            TRelayFault vanish{TRelayFault::fkVanish, operation};
            TFakeSpooler spooler(FakeSocket(), std::chrono::milliseconds(0), RealSocket(), vanish);
            TSpoolerAddress address(spooler.Path());
            ClickPrint(*form);
            QVERIFY(spooler.Struck());
            QCOMPARE(dialogs.log, QStringList({box}));
            QTRY_VERIFY_WITH_TIMEOUT(!PrintThreadsRunning(), kJobWaitMs);
        }
        // The real spooler keeps a job it had created, without its document, until withdrawn.
        const QList<TJob> jobs = JobsAfter(lastJob);
        QCOMPARE(jobs.size(), jobsLeft);
        for (const TJob& job : jobs) {
            QVERIFY(job.state != IPP_JSTATE_COMPLETED);
            cupsCancelJob2(CUPS_HTTP_DEFAULT, nullptr, job.id, 0);
        }
        QVERIFY(!QFile::exists(OutputPdf()));
    }

    // Neither start-up nor «Отчёт» asks the spooler anything: a silent one cannot stall them.
    void startupAndReportNeverAskTheSpooler() {
        TFakeSpooler silent(FakeSocket(), std::chrono::milliseconds(0));
        TSpoolerAddress address(silent.Path());
        TRecordingDialogs boxes;
        TLinotron program(boxes, ',');
        program.ShowMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&program.MainWindow()));
        ScriptedMainFormView view;
        ShowFiveSections(view);
        RunReportCommand(view, program.ReportWindow());
        QVERIFY(QTest::qWaitForWindowExposed(&program.ReportWindow()));
        QTest::qWait(200);
        QCOMPARE(silent.Connections(), 0);
    }

    void alignmentsAndFontSizeAreKept() {
        ScriptedMainFormView view;
        view.Fill(1, "Медь", "16", "25", "120", "0,9", "380");
        view.Text(1, sfResult) = "Падение=1,03%";
        view.total = "ПАДЕНИЕ=1,03%";
        RunReportCommand(view, *form);
        PrintOneJob();

        // The printable area of the A4 page is centred.
        CheckTheReportLayout(PdfLineBoxes(OutputPdf()));
    }
};

// A scheduler with no printer: the error box, through the real message box.
class NoPrinterTest : public QObject {
    Q_OBJECT

private slots:
    void printShowsTheNoDefaultPrinterErrorBox() {
        CheckTheNoDefaultPrinterBox();
        QVERIFY(Jobs().isEmpty());
    }
};

// The default printer refuses jobs: the spooler's reason in the error box, nothing printed.
class RejectingPrinterTest : public QObject {
    Q_OBJECT

private slots:
    void printShowsTheSpoolersRefusal() {
        TRecordingDialogs dialogs;
        TForm2 form(dialogs);
        ShowOneLine(form);
        ClickPrint(form);
        QCOMPARE(dialogs.log.size(), 1);
        QVERIFY2(dialogs.log.first().startsWith("error: ") &&
                     dialogs.log.first().contains("not accepting jobs"),
                 qPrintable(dialogs.log.first()));
        QVERIFY(form.isVisible());
        for (const TJob& job : Jobs())
            QVERIFY(job.state != IPP_JSTATE_COMPLETED);
        QVERIFY(!QFile::exists(OutputPdf()));
    }
};

// The default printer is stopped: its queue takes the job and holds it. The box says so, and
// the job waits there, unprinted, until the printer is resumed.
class StoppedPrinterTest : public QObject {
    Q_OBJECT

private slots:
    void printSaysTheJobWaitsInAStoppedQueue() {
        TRecordingDialogs dialogs;
        TForm2 form(dialogs);
        ShowOneLine(form);
        ClickPrint(form);
        QCOMPARE(dialogs.log, QStringList({QString("error: ") + kPrinterStoppedMessage}));
        QVERIFY(form.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!PrintThreadsRunning(), kJobWaitMs);
        const QList<TJob> jobs = Jobs();
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.first().title, QString("Печать RichEdit1"));
        QCOMPARE(jobs.first().state, IPP_JSTATE_PENDING);
        QVERIFY(!QFile::exists(OutputPdf()));
        cupsCancelJob2(CUPS_HTTP_DEFAULT, nullptr, jobs.first().id, 0);
    }
};

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s printer|none|rejecting|stopped SANDBOX_DIR [Qt Test options]\n",
                argv[0]);
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    gSandbox = QString::fromLocal8Bit(argv[2]);
    return ExecScenario(argc, argv, 2,
                        {{"printer", Make<PrinterTest>},
                         {"none", Make<NoPrinterTest>},
                         {"rejecting", Make<RejectingPrinterTest>},
                         {"stopped", Make<StoppedPrinterTest>}});
}

#include "ReportPrintingTest.moc"
