// The scene of the README's screenshot: the program's own start-up with section 1 filled in
// and computed. Prints the main window's frame as "x y width height" once it is on screen,
// then runs until it is ended (docs/screenshot.sh takes the picture meanwhile).
#include "Application.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    using namespace linotron;
    QApplication application(argc, argv);
    SetUpApplication();
    TMessageBoxes dialogs;
    TLinotron program(dialogs, ',');
    program.ShowMainWindow();

    TForm1& form = program.MainWindow();
    const char* const names[] = {"ComboBox2", "ComboBox1", "Edit2", "Edit3", "Edit4", "ComboBox11"};
    const char* const texts[] = {"Алюминий", "240", "100", "200", "0,9", "380"};
    for (int i = 0; i < 6; ++i) {
        if (auto* list = form.findChild<QComboBox*>(names[i]))
            list->setEditText(QString::fromUtf8(texts[i]));
        else
            form.findChild<QLineEdit*>(names[i])->setText(QString::fromUtf8(texts[i]));
    }
    form.findChild<QPushButton*>("Button1")->click();

    QTimer::singleShot(500, &form, [&form] {
        const QRect frame = form.frameGeometry();
        std::printf("%d %d %d %d\n", frame.x(), frame.y(), frame.width(), frame.height());
        std::fflush(stdout);
    });
    return QApplication::exec();
}
