// The scenes of the README's screenshots, on the program's own start-up:
//   screenshot_scene main     the main window with section 1 filled in and computed and
//                             judged against «5 %» of the «Норма» menu;
//   screenshot_scene report   the report window for a line of five computed sections.
// Prints the pictured window's frame as "x y width height" once it is on screen, then runs
// until it is ended (docs/screenshot.sh takes the picture meanwhile).
#include "Application.h"
#include "FillSection.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

using namespace linotron;
using linotron::testing::FillSection;

// Material, cross-section, current, length, cosPhi, voltage of each section.
const QStringList kLine[kSectionCount] = {
    linotron::testing::kWorkedExample,          {"Алюминий", "120", "80", "150", "0,9", "380"},
    {"Медь", "50", "60", "120", "0,85", "380"}, {"Медь", "16", "25", "60", "0,85", "220"},
    {"Медь", "4", "10", "30", "0,95", "220"},
};

// A section's controls unlocked at once, as a user's mouse movements would unlock them, and
// its texts put in as typed.
void ShowSection(const TForm1& form, int section) {
    for (int f = sfMaterial; f <= sfVoltage; ++f)
        form.Control(section, TSectionField(f))->setEnabled(true);
    FillSection(form, section, kLine[section - 1]);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    SetUpApplication();
    TMessageBoxes dialogs;
    TLinotron program(dialogs, ',');
    program.ShowMainWindow();

    const bool report = argc > 1 && std::strcmp(argv[1], "report") == 0;
    TForm1& form = program.MainWindow();
    for (int section = 1; section <= (report ? kSectionCount : 1); ++section)
        ShowSection(form, section);
    if (!report)
        form.findChild<QAction*>(QStringLiteral("NormRow2"))->trigger();
    form.findChild<QPushButton*>("Button1")->click();
    if (report)
        form.findChild<QPushButton*>("Button3")->click();

    QWidget* pictured = report ? static_cast<QWidget*>(&program.ReportWindow()) : &form;
    QTimer::singleShot(500, pictured, [pictured] {
        const QRect frame = pictured->frameGeometry();
        std::printf("%d %d %d %d\n", frame.x(), frame.y(), frame.width(), frame.height());
        std::fflush(stdout);
    });
    return QApplication::exec();
}
