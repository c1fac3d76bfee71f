#pragma once

#include "Dialogs.h"
#include "SectionModel.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit7.h"

#include <QString>
#include <QStringList>

class QLocale;

namespace linotron {

// The decimal separator of a locale as the number conventions take it: ',' or '.'.
char DecimalSeparatorOf(const QLocale& locale);

// The first start-up step, right after the application object exists: the application
// title, which captions every box and names the taskbar button.
void SetUpApplication();

// The program's windows and its one calculation state, created hidden at start-up: the main
// window TForm1, the report window TForm2, the About window TForm7. The report window's
// object is built just before the main window because the main window takes it as its report
// view; the main window is the one that is shown and whose closing ends the program.
class TLinotron {
public:
    TLinotron(IDialogs& dialogs, char decimalSeparator);

    // Shows the main window, centred, in its initial state.
    void ShowMainWindow();

    TForm1& MainWindow() { return main_; }
    TForm2& ReportWindow() { return report_; }
    TForm7& AboutWindow() { return about_; }
    const TCalcState& State() const { return state_; }

private:
    TCalcState state_;
    TForm2 report_;
    TForm1 main_;
    TForm7 about_;
};

// What the command line asks for: `linotron [FILE]`, one line file to open at start-up.
struct TCommandLine {
    QString file;  // empty: none
    QString error; // for the standard error, with the usage; empty when the line is good
};

// Reads the arguments left after Qt has taken its own (the first is the program).
TCommandLine ParseCommandLine(const QStringList& arguments);

// The whole program: start-up, the message loop, the end. Returns the exit code: 2 for a
// command line it does not understand.
int RunLinotron(int argc, char** argv);

} // namespace linotron
