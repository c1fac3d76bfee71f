#pragma once

#include "calc/SectionModel.h"
#include "report/Unit4.h"
#include "ui/Unit3.h"
#include "ui/Unit7.h"
#include "widgets/Dialogs.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLocale;

namespace linotron {

// The decimal separator of a locale as the number conventions take it: ',' or '.'.
char DecimalSeparatorOf(const QLocale& locale);

// The first start-up step, right after the application object exists: the application
// title, which captions every box and names the taskbar button, the bundled fonts and Qt's
// Russian texts.
void SetUpApplication();

// The main window's report view: the report window behind it is made on the first call,
// so that a start that never asks for a report does not build it.
class TLazyReportView : public IReportView {
public:
    // `lineFile` tells the report window the line file in use.
    TLazyReportView(IDialogs& dialogs, std::function<QString()> lineFile)
        : dialogs_(dialogs), lineFile_(std::move(lineFile)) {}

    void Show() override { Window().Show(); }
    void Clear() override { Window().Clear(); }
    void SetFontSize(int points) override { Window().SetFontSize(points); }
    void SetAlignment(TAlignment alignment) override { Window().SetAlignment(alignment); }
    void AddLine(const std::string& text) override { Window().AddLine(text); }
    void SetFooterName(const std::string& object) override { Window().SetFooterName(object); }
    void AddTable(const TReportTable& table) override { Window().AddTable(table); }
    void AddFigure(const TReportFigure& figure) override { Window().AddFigure(figure); }

    // The report window, made now if it does not exist yet.
    TForm2& Window();
    // The report window, or null while nothing has needed it.
    TForm2* Made() const { return window_.get(); }

private:
    IDialogs& dialogs_;
    std::function<QString()> lineFile_;
    std::unique_ptr<TForm2> window_;
};

// The program's windows and its one calculation state: the main window TForm1, created
// hidden at start-up, and the report window TForm2 and the About window TForm7, made hidden
// when they are first needed (the first report, the first «О программе»). The main window is
// the one that is shown first and whose closing ends the program.
class TLinotron {
public:
    TLinotron(IDialogs& dialogs, char decimalSeparator);

    // Shows the main window, centred, in its initial state.
    void ShowMainWindow();

    TForm1& MainWindow() { return main_; }
    // The report and About windows, made now if nothing has needed them yet.
    TForm2& ReportWindow() { return report_.Window(); }
    TForm7& AboutWindow();
    const TCalcState& State() const { return state_; }

private:
    TCalcState state_;
    TLazyReportView report_;
    TForm1 main_;
    std::unique_ptr<TForm7> about_;
};

// What the command line asks for: `linotron [FILE]`, one line file to open at start-up;
// `--help` (`-h`) and `--version`, a text to print; `--` ends the options, so that a file
// whose name begins with "-" can be named.
struct TCommandLine {
    QString file;   // empty: none
    QString error;  // for the standard error, with the usage; empty when the line is good
    QString answer; // --help or --version: for the standard output, and nothing else to do
};

// Reads the whole command line (the first argument is the program), passing over Qt's own
// options (-platform offscreen, -style=fusion, ...), which the application object takes.
TCommandLine ParseCommandLine(const QStringList& arguments);

// The whole program: start-up, the message loop, the end. Returns the exit code: 2 for a
// command line it does not understand.
int RunLinotron(int argc, char** argv);

} // namespace linotron
