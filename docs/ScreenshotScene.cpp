// The scenes of the pictures in README.md and docs/user-guide.md, on the program's own
// start-up. Every scene but «report» starts from the main window with section 1 filled in
// and computed and judged against «5 %» of the «Норма» menu:
//   screenshot_scene main          the main window;
//   screenshot_scene file-menu     the main window with «Файл» dropped down;
//   screenshot_scene method-menu   … with «Расчёт» dropped down;
//   screenshot_scene norm-menu     … with «Норма» dropped down;
//   screenshot_scene installation  «Условия прокладки», as «Проверять допустимый ток…» opens it;
//   screenshot_scene sizing        «Подбор сечений» with the capacity check on;
//   screenshot_scene value         the value dialog of «Норма» → «Другое значение…»;
//   screenshot_scene report        the report window for a line of five computed sections.
// Prints the pictured frame (the window with its open menu, or the dialog) as
// "x y width height" once it is on screen, then runs until it is ended (docs/screenshot.sh
// takes the picture meanwhile).
#include "tests/support/FillSection.h"
#include "ui/Application.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

using namespace linotron;
using linotron::testing::FillSection;

// Material, cross-section, current, length, cosPhi, voltage of each section.
const QStringList kLine[kSectionCount] = {
    linotron::testing::kWorkedExample,          {"Алюминий", "120", "80", "150", "0,9", "380"},
    {"Медь", "50", "60", "120", "0,85", "380"}, {"Медь", "16", "25", "60", "0,85", "220"},
    {"Медь", "4", "10", "30", "0,95", "220"},
};

// The line «Подбор сечений» is shown for: 250 A over 120 m of copper chosen too thin, and a
// branch after it.
const QStringList kSizingLine[2] = {
    {"Медь", "25", "250", "120", "0,85", "400"},
    {"Медь", "10", "40", "60", "0,9", "400"},
};

// A section's controls unlocked at once, as a user's mouse movements would unlock them, and
// its texts put in as typed.
void ShowSection(const TForm1& form, int section, const QStringList& texts) {
    for (int f = sfMaterial; f <= sfVoltage; ++f)
        form.Control(section, TSectionField(f))->setEnabled(true);
    FillSection(form, section, texts);
}

void Trigger(const TForm1& form, const char* item) {
    form.findChild<QAction*>(QString::fromLatin1(item))->trigger();
}

void PrintFrame(const QRect& frame) {
    std::printf("%d %d %d %d\n", frame.x(), frame.y(), frame.width(), frame.height());
    std::fflush(stdout);
}

// Runs `open`, which shows a modal dialog and waits in it, once the event loop runs, and
// prints the dialog's frame once it is on screen.
void PictureDialog(std::function<void()> open) {
    QTimer::singleShot(0, [open = std::move(open)] {
        QTimer::singleShot(500,
                           [] { PrintFrame(QApplication::activeModalWidget()->frameGeometry()); });
        open();
    });
}

// Drops the menu `name` of the menu bar down, as a click on its title does, and prints the
// window's frame together with the menu's.
void PictureMenu(TForm1& form, const char* name) {
    QTimer::singleShot(200, &form, [&form, name] {
        auto* bar = form.findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
        auto* menu = bar->findChild<QMenu*>(QString::fromLatin1(name));
        form.activateWindow();
        bar->setActiveAction(menu->menuAction());
        QTimer::singleShot(500, &form, [&form, menu] {
            PrintFrame(form.frameGeometry().united(menu->frameGeometry()));
        });
    });
}

// «Проверять допустимый ток…» with the conditions as the dialog offers them, accepted.
void CheckCapacity(TForm1& form) {
    QTimer::singleShot(200, [] {
        QApplication::activeModalWidget()->findChild<QPushButton*>("InstallationOk")->click();
    });
    Trigger(form, "NormCapacity");
}

void Calculate(const TForm1& form) {
    form.findChild<QPushButton*>("Button1")->click();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    SetUpApplication();
    TMessageBoxes dialogs;
    TLinotron program(dialogs, ',');
    program.ShowMainWindow();

    const QString scene = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("main");
    TForm1& form = program.MainWindow();
    if (scene == QLatin1String("report")) {
        for (int section = 1; section <= kSectionCount; ++section)
            ShowSection(form, section, kLine[section - 1]);
        Calculate(form);
        form.findChild<QPushButton*>("Button3")->click();
        QTimer::singleShot(500, [&program] { PrintFrame(program.ReportWindow().frameGeometry()); });
        return QApplication::exec();
    }
    if (scene == QLatin1String("sizing")) {
        for (int section = 1; section <= 2; ++section)
            ShowSection(form, section, kSizingLine[section - 1]);
    } else {
        ShowSection(form, 1, kLine[0]);
    }
    Trigger(form, "NormRow2");
    Calculate(form);

    if (scene == QLatin1String("file-menu"))
        PictureMenu(form, "FileMenu");
    else if (scene == QLatin1String("method-menu"))
        PictureMenu(form, "MethodMenu");
    else if (scene == QLatin1String("norm-menu"))
        PictureMenu(form, "NormMenu");
    else if (scene == QLatin1String("installation"))
        PictureDialog([&form] { Trigger(form, "NormCapacity"); });
    else if (scene == QLatin1String("value"))
        PictureDialog([&form] { Trigger(form, "NormCustom"); });
    else if (scene == QLatin1String("sizing"))
        PictureDialog([&form] {
            CheckCapacity(form);
            Calculate(form);
            Trigger(form, "NormSizing");
        });
    else
        QTimer::singleShot(500, &form, [&form] { PrintFrame(form.frameGeometry()); });
    return QApplication::exec();
}
