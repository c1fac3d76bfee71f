#include "Application.h"

#include "FormLook.h"
#include "QtTranslations.h"
#include "ReportPrinter.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

namespace linotron {

char DecimalSeparatorOf(const QLocale& locale) {
    // Qt 6.4 gives the separator as a string; the core takes one ASCII character.
    const QString point = locale.decimalPoint();
    return point == QStringLiteral(",") ? ',' : '.';
}

void SetUpApplication() {
    QCoreApplication::setApplicationName(ApplicationTitle());
    // Lets task bars match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Linotron"));
    RegisterBundledFonts();
    // Every text of the program is Russian, whatever the system's language: so are Qt's.
    LoadQtTranslations();
}

TForm2& TLazyReportView::Window() {
    if (!window_)
        window_ = std::make_unique<TForm2>(dialogs_);
    return *window_;
}

TLinotron::TLinotron(IDialogs& dialogs, char decimalSeparator)
    : report_(dialogs), main_(dialogs, report_, state_, decimalSeparator) {
    // Closing the main window ends the program; the other windows close with it.
    QObject::connect(&main_, &TForm1::Closed, &main_, [this] {
        if (TForm2* report = report_.Made())
            report->close();
        if (about_)
            about_->close();
        QCoreApplication::quit();
    });
    QObject::connect(&main_, &TForm1::AboutRequested, &main_,
                     [this] { AboutWindow().ShowInFront(); });
}

TForm7& TLinotron::AboutWindow() {
    if (!about_)
        about_ = std::make_unique<TForm7>();
    return *about_;
}

void TLinotron::ShowMainWindow() {
    main_.adjustSize();
    CentreOnScreen(main_);
    main_.show();
    CentreOnScreen(main_); // again, now that the platform knows the window's frame
    main_.activateWindow();
}

TCommandLine ParseCommandLine(const QStringList& arguments) {
    const QString usage = QStringLiteral("Использование: linotron [ФАЙЛ.linotron]\n");
    TCommandLine command;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument.startsWith(u'-')) {
            command.error = QStringLiteral("linotron: неизвестный параметр «") + argument +
                            QStringLiteral("»\n") + usage;
            return command;
        }
        if (!command.file.isEmpty()) {
            command.error = QStringLiteral("linotron: открывается только один файл\n") + usage;
            return command;
        }
        command.file = argument;
    }
    return command;
}

int RunLinotron(int argc, char** argv) {
    QApplication application(argc, argv);
    SetUpApplication();
    const TCommandLine command = ParseCommandLine(QCoreApplication::arguments());
    if (!command.error.isEmpty()) {
        std::fputs(command.error.toLocal8Bit().constData(), stderr);
        return 2;
    }
    TMessageBoxes dialogs;
    TLinotron program(dialogs, DecimalSeparatorOf(QLocale::system()));
    program.ShowMainWindow();
    if (!command.file.isEmpty())
        program.MainWindow().OpenLineFile(command.file);
    const int status = QApplication::exec();
    if (PrintThreadsRunning()) {
        // A print the spooler never answered still waits in its thread, inside the printing
        // support that the normal teardown would delete under it. Nothing is left to save.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace linotron
