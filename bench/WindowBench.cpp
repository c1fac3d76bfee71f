// «Вычислить» and «Отчёт» in the program's real windows, clicked with the mouse, against a
// bare window that does the least of the same work: a button whose handler sets six label
// texts, and a button whose handler puts the same report text into a text view in a second
// window and shows it. Both sides run in this one process, turn about.
//   window_bench [ITERATIONS]          (QT_QPA_PLATFORM chooses the platform)
#include "ui/Application.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using namespace linotron;
using TClock = std::chrono::steady_clock;

double MillisecondsSince(TClock::time_point start) {
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "window_bench: %s\n", what);
    std::exit(1);
}

// Five complete sections never raise a box; one that appears is a fault of the benchmark.
class TNoBoxes : public IDialogs {
public:
    void ShowMessage(QWidget*, const QString& text) override { Fail(qPrintable(text)); }
    void ShowError(QWidget*, const QString& message) override { Fail(qPrintable(message)); }
    TSaveAnswer AskToSave(QWidget*, const QString& question) override {
        Fail(qPrintable(question));
        return saCancel;
    }
    bool AskToReplace(QWidget*, const QString& question) override {
        Fail(qPrintable(question));
        return false;
    }
};

// Sets a flag when a widget paints.
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Sets a flag when the text view of the program's report window paints. It watches the whole
// application, since the first report makes that window.
class TReportPaintWatch : public QObject {
public:
    explicit TReportPaintWatch(QObject* parent) : QObject(parent) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* view = qobject_cast<QTextEdit*>(watched->parent());
            if (view && watched == view->viewport() && qobject_cast<TForm2*>(view->window()))
                painted = true;
        }
        return false;
    }
};

// Runs the event loop until the watched widget has painted; waits for the display server.
template <typename TWatch> void WaitForPaint(const TWatch& watch) {
    const auto start = TClock::now();
    while (!watch.painted) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (MillisecondsSince(start) > 5000)
            Fail("the report window never painted");
    }
}

struct TFigures {
    std::vector<double> ours, reference;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Minimum(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

void PrintRows(const char* name, const TFigures& figures, double targetMs) {
    const double median = Median(figures.ours);
    std::printf("  %-28s median %8.4f ms %8.4f ms %7.2fx   <= %g ms %s\n", name, median,
                Median(figures.reference), median / Median(figures.reference), targetMs,
                median <= targetMs ? "met" : "MISSED");
    std::printf("  %-28s min    %8.4f ms %8.4f ms %7.2fx\n", "", Minimum(figures.ours),
                Minimum(figures.reference), Minimum(figures.ours) / Minimum(figures.reference));
}

// The program's windows, with five sections filled in as a user would leave them.
class TProgram {
public:
    TProgram() : linotron_(boxes_, ',') {
        linotron_.ShowMainWindow();
        if (!QTest::qWaitForWindowExposed(&Main()))
            Fail("the main window was never exposed");
        for (int section = 1; section <= kSectionCount; ++section) {
            Choose(section, sfMaterial, section % 2);
            Choose(section, sfCrossSection, 3 + section);
            Choose(section, sfVoltage, section % 2);
            Type(section, sfLength, "120");
            Type(section, sfCosPhi, "0,85");
        }
        SetCurrents(0);
        calculate_ = Main().findChild<QPushButton*>(QStringLiteral("Button1"));
        report_ = Main().findChild<QPushButton*>(QStringLiteral("Button3"));
        total_ = Main().findChild<QLabel*>(QStringLiteral("Label17"));
        if (!calculate_ || !report_ || !total_)
            Fail("a control of the windows was not found by its name");
        paint_ = new TReportPaintWatch(&Main());
    }

    TForm1& Main() { return linotron_.MainWindow(); }

    // Each iteration types another current, so that every label really changes.
    void SetCurrents(int iteration) {
        for (int section = 1; section <= kSectionCount; ++section)
            Type(section, sfCurrent, iteration % 2 ? "101" : "100");
    }

    double Calculate(bool withRepaint) {
        const QString before = total_->text();
        const auto start = TClock::now();
        QTest::mouseClick(calculate_, Qt::LeftButton);
        if (withRepaint)
            QCoreApplication::processEvents();
        const double ms = MillisecondsSince(start);
        if (total_->text() == before || !report_->isEnabled()) {
            std::fprintf(stderr, "total before [%s], after [%s]\n", qPrintable(before),
                         qPrintable(total_->text()));
            Fail("«Вычислить» did not update the total");
        }
        return ms;
    }

    // The first call makes the report window, as the first «Отчёт» a user clicks does.
    double Report() {
        if (view_)
            linotron_.ReportWindow().close();
        QCoreApplication::processEvents();
        paint_->painted = false;
        const auto start = TClock::now();
        QTest::mouseClick(report_, Qt::LeftButton);
        WaitForPaint(*paint_);
        const double ms = MillisecondsSince(start);
        if (!view_)
            view_ = linotron_.ReportWindow().findChild<QTextEdit*>(QStringLiteral("RichEdit1"));
        if (!view_)
            Fail("the report window's text view was not found by its name");
        // The full text: the fifth section's block and the closing total line.
        const QString text = view_->toPlainText();
        if (!text.contains(QStringLiteral("У Ч А С Т О К   № 5")) ||
            !text.contains(QStringLiteral("СУММАРНОЕ  ПАДЕНИЕ=")))
            Fail("the report window does not show the whole report");
        return ms;
    }

    QString ReportText() const { return view_->toPlainText(); }

    // A norm chosen in the «Норма» menu, as a user chooses it: from then on the report has
    // the table of the line and the figure of the drop along it.
    void ChooseNorm() {
        auto* row = Main().findChild<QAction*>(QStringLiteral("NormRow2"));
        if (!row)
            Fail("the norm's menu item was not found by its name");
        row->trigger();
    }

private:
    void Choose(int section, TSectionField field, int index) {
        auto* list = qobject_cast<QComboBox*>(Main().Control(section, field));
        list->setEnabled(true);
        list->setCurrentIndex(index);
    }
    void Type(int section, TSectionField field, const char* text) {
        auto* edit = qobject_cast<QLineEdit*>(Main().Control(section, field));
        edit->setEnabled(true);
        edit->setText(QString::fromUtf8(text));
    }

    TNoBoxes boxes_;
    TLinotron linotron_;
    QPushButton* calculate_ = nullptr;
    QPushButton* report_ = nullptr;
    QLabel* total_ = nullptr;
    QTextEdit* view_ = nullptr; // of the report window, once the first report has made it
    TReportPaintWatch* paint_ = nullptr;
};

// The least Qt work of the same kind: a click, six label texts; a click, a text view in a
// second window filled and shown.
class TReference {
public:
    explicit TReference(const QString& reportText) : reportText_(reportText) {
        main_.resize(733, 244);
        calculate_ = new QPushButton(QStringLiteral("Вычислить"), &main_);
        calculate_->setGeometry(392, 208, 97, 25);
        report_ = new QPushButton(QStringLiteral("Отчёт"), &main_);
        report_->setGeometry(504, 208, 97, 25);
        for (int i = 0; i < 6; ++i) {
            labels_[i] = new QLabel(&main_);
            labels_[i]->setGeometry(600, 32 + 32 * i, 121, 17);
        }
        QObject::connect(calculate_, &QPushButton::clicked, [this] {
            ++count_;
            for (QLabel* label : labels_)
                label->setText(QStringLiteral("Падение=%1%").arg(count_));
        });
        window_.setFixedSize(642, 357);
        view_ = new QTextEdit(&window_);
        view_->setGeometry(8, 8, 625, 281);
        QObject::connect(report_, &QPushButton::clicked, [this] {
            view_->setPlainText(reportText_);
            window_.show();
            window_.raise();
            window_.activateWindow();
        });
        paint_ = new TPaintWatch(view_->viewport());
        main_.show();
        if (!QTest::qWaitForWindowExposed(&main_))
            Fail("the reference window was never exposed");
    }

    double Calculate(bool withRepaint) {
        const auto start = TClock::now();
        QTest::mouseClick(calculate_, Qt::LeftButton);
        if (withRepaint)
            QCoreApplication::processEvents();
        return MillisecondsSince(start);
    }

    double Report() {
        window_.close();
        QCoreApplication::processEvents();
        paint_->painted = false;
        const auto start = TClock::now();
        QTest::mouseClick(report_, Qt::LeftButton);
        WaitForPaint(*paint_);
        return MillisecondsSince(start);
    }

private:
    QString reportText_;
    QWidget main_;
    QWidget window_;
    QPushButton* calculate_ = nullptr;
    QPushButton* report_ = nullptr;
    QLabel* labels_[6] = {};
    QTextEdit* view_ = nullptr;
    TPaintWatch* paint_ = nullptr;
    int count_ = 0;
};

// Runs both sides turn about; the first `warmUp` iterations are not counted.
TFigures Measure(int iterations, int warmUp, const std::function<double(int)>& ours,
                 const std::function<double(int)>& reference) {
    TFigures figures;
    for (int i = 0; i < warmUp + iterations; ++i) {
        const double a = ours(i);
        const double b = reference(i);
        if (i >= warmUp) {
            figures.ours.push_back(a);
            figures.reference.push_back(b);
        }
    }
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    SetUpApplication();
    const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;

    TProgram program;
    // The first report: the report window and its platform window are made now.
    program.Calculate(false);
    const double firstReport = program.Report();
    TReference reference(program.ReportText());
    const double firstReference = reference.Report();

    const auto calculate = [&](bool repaint) {
        return Measure(
            iterations, 50,
            [&](int i) {
                program.SetCurrents(i + 1);
                return program.Calculate(repaint);
            },
            [&](int) { return reference.Calculate(repaint); });
    };
    const TFigures calculated = calculate(false);
    const TFigures repainted = calculate(true);
    const int reports = std::max(1, iterations / 10);
    const TFigures reported = Measure(
        reports, 5, [&](int) { return program.Report(); }, [&](int) { return reference.Report(); });

    // The same with a norm chosen: the table and the figure join the report.
    // (The window judges the run it shows again under the norm: no new run is needed.)
    program.ChooseNorm();
    program.Report();
    if (!program.ReportText().contains(QStringLiteral("Итого")))
        Fail("the report with a norm has no table of the line");
    const TFigures withFigure = Measure(
        reports, 5, [&](int) { return program.Report(); }, [&](int) { return reference.Report(); });

    std::printf("windows, platform %s, %d clicks (%d reports)   program   reference    ratio   "
                "target\n",
                qPrintable(QGuiApplication::platformName()), iterations, reports);
    PrintRows("«Вычислить», 5 sections", calculated, 1.0);
    PrintRows("«Вычислить» and repaint", repainted, 1.0);
    PrintRows("«Отчёт», closed to shown", reported, 10.0);
    PrintRows("«Отчёт» with table, figure", withFigure, 10.0);
    // Once a run, and it also makes the report window: beside the target, not judged by it.
    std::printf("  %-28s once   %8.4f ms %8.4f ms %7.2fx   (makes the window)\n",
                "«Отчёт», first time", firstReport, firstReference, firstReport / firstReference);
    return 0;
}
