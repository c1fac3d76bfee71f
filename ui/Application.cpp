#include "Application.h"

#include "FormLook.h"
#include "QtTranslations.h"
#include "ReportPrinter.h"
#include "Version.h"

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
    UseFormStyle();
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

namespace {

QString Usage() {
    return QStringLiteral("Использование: linotron [--help | --version] [--] [ФАЙЛ.linotron]\n");
}

QString Help() {
    return Usage() +
           QStringLiteral(
               "Падение напряжения в кабельных линиях низкого напряжения; ФАЙЛ — линия,\n"
               "которая открывается при запуске.\n"
               "\n"
               "  -h, --help  показать эту справку и выйти\n"
               "  --version   показать версию программы и выйти\n"
               "  --          конец параметров: следующий аргумент — имя файла,\n"
               "              даже если оно начинается с «-»\n"
               "\n"
               "Принимаются и стандартные параметры программ Qt (-platform, -style и другие).\n");
}

} // namespace

TCommandLine ParseCommandLine(const QStringList& arguments) {
    TCommandLine command;
    bool options = true; // until "--"
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (options && argument == QStringLiteral("--")) {
            options = false;
            continue;
        }
        if (options && (argument == QStringLiteral("--help") || argument == QStringLiteral("-h"))) {
            command.answer = Help();
            return command;
        }
        if (options && argument == QStringLiteral("--version")) {
            command.answer = ProgramNameAndVersion() + u'\n';
            return command;
        }
        if (options && argument.startsWith(u'-')) {
            command.error = QStringLiteral("linotron: неизвестный параметр «") + argument +
                            QStringLiteral("»\n") + Usage();
            return command;
        }
        if (!command.file.isEmpty()) {
            command.error = QStringLiteral("linotron: открывается только один файл\n") + Usage();
            return command;
        }
        command.file = argument;
    }
    return command;
}

namespace {

// --help and --version print their text before the platform is opened, so that they answer
// without a display too. The arguments are Qt's as well here; a line that names a Qt option
// first is read again below, once Qt has taken its own.
bool AnsweredAtOnce(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]); // NOLINT(*-pointer-arithmetic)
    const QString answer = ParseCommandLine(arguments).answer;
    std::fputs(answer.toLocal8Bit().constData(), stdout);
    return !answer.isEmpty();
}

} // namespace

int RunLinotron(int argc, char** argv) {
    if (AnsweredAtOnce(argc, argv))
        return 0;
    QApplication application(argc, argv);
    SetUpApplication();
    const TCommandLine command = ParseCommandLine(QCoreApplication::arguments());
    if (!command.error.isEmpty()) {
        std::fputs(command.error.toLocal8Bit().constData(), stderr);
        return 2;
    }
    if (!command.answer.isEmpty()) { // --help after a Qt option
        std::fputs(command.answer.toLocal8Bit().constData(), stdout);
        return 0;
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
