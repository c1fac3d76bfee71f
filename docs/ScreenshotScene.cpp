// The scenes of the README's screenshots, on the program's own start-up:
//   screenshot_scene main     the main window with section 1 filled in and computed and
//                             judged against «5 %» of the «Норма» menu;
//   screenshot_scene report   the report window for a line of five computed sections.
// Prints the pictured window's frame as "x y width height" once it is on screen, then runs
// until it is ended (docs/screenshot.sh takes the picture meanwhile).
#include "Application.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

using namespace linotron;

struct TSectionInput {
    const char* texts[6]; // material, cross-section, current, length, cosPhi, voltage
};

constexpr TSectionInput kLine[kSectionCount] = {
    {{"Алюминий", "240", "100", "200", "0,9", "380"}},
    {{"Алюминий", "120", "80", "150", "0,9", "380"}},
    {{"Медь", "50", "60", "120", "0,85", "380"}},
    {{"Медь", "16", "25", "60", "0,85", "220"}},
    {{"Медь", "4", "10", "30", "0,95", "220"}},
};

// Fills a section as a user would, the way its controls take text.
void FillSection(TForm1& form, int section, const TSectionInput& input) {
    const TSectionField fields[] = {sfMaterial, sfCrossSection, sfCurrent,
                                    sfLength,   sfCosPhi,       sfVoltage};
    for (int i = 0; i < 6; ++i) {
        QWidget* control = form.Control(section, fields[i]);
        control->setEnabled(true);
        if (auto* list = qobject_cast<QComboBox*>(control))
            list->setEditText(QString::fromUtf8(input.texts[i]));
        else
            static_cast<QLineEdit*>(control)->setText(QString::fromUtf8(input.texts[i]));
    }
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
        FillSection(form, section, kLine[section - 1]);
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
