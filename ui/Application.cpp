#include "ui/Application.h"

#include "report/ReportPrinter.h"
#include "widgets/FormLook.h"
#include "widgets/QtTranslations.h"
#include "widgets/Version.h"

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
    if (!window_) {
        window_ = std::make_unique<TForm2>(dialogs_);
        window_->SetLineFileInUse(lineFile_);
    }
    return *window_;
}

TLinotron::TLinotron(IDialogs& dialogs, char decimalSeparator)
    : report_(dialogs, [this] { return main_.Document().Path(); }),
      main_(dialogs, report_, state_, decimalSeparator) {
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

// Qt's own options, which the application object takes out of the command line as it opens
// the platform (QGuiApplication's and QApplication's, and those of the X11 platform), and how
// each takes its value. To Qt "--platform" is "-platform".
enum TQtValue {
    qvNone,     // -reverse
    qvNext,     // -platform offscreen
    qvEither,   // -style fusion or -style=fusion
    qvAttached, // -qmljsdebugger=port:1234 only
};

struct TQtOption {
    const char* name;
    TQtValue value;
};

constexpr TQtOption kQtOptions[] = {
    {"-platform", qvNext},        {"-platformpluginpath", qvNext},
    {"-platformtheme", qvNext},   {"-plugin", qvNext},
    {"-qwindowgeometry", qvNext}, {"-qwindowtitle", qvNext},
    {"-qwindowicon", qvNext},     {"-geometry", qvNext},
    {"-title", qvNext},           {"-icon", qvNext},
    {"-display", qvNext},         {"-name", qvNext},
    {"-session", qvNext},         {"-style", qvEither},
    {"-stylesheet", qvEither},    {"-qmljsdebugger", qvAttached},
    {"-reverse", qvNone},         {"-widgetcount", qvNone},
    {"-testability", qvNone},     {"-nograb", qvNone},
    {"-dograb", qvNone},          {"-sync", qvNone},
};

// How many arguments from `argument` on make one of Qt's options: 0 when it is none of them.
int QtOptionLength(const QString& argument) {
    const QString option = argument.startsWith(QStringLiteral("--")) ? argument.mid(1) : argument;
    for (const TQtOption& qt : kQtOptions) {
        const QLatin1String name(qt.name);
        if (option == name && qt.value != qvAttached)
            return qt.value == qvNone ? 1 : 2;
        if (option.startsWith(QString(name) + u'=') &&
            (qt.value == qvEither || qt.value == qvAttached))
            return 1;
    }
    return 0;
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
        if (const int qt = options ? QtOptionLength(argument) : 0; qt > 0) {
            i += qt - 1; // Qt's, with its value
            continue;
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

int RunLinotron(int argc, char** argv) {
    // Read whole before the application object opens the platform, which aborts the program
    // where there is no display: the help, the version and a refused command line answer
    // without one too.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]); // NOLINT(*-pointer-arithmetic)
    const TCommandLine command = ParseCommandLine(arguments);
    if (!command.error.isEmpty()) {
        std::fputs(command.error.toLocal8Bit().constData(), stderr);
        return 2;
    }
    if (!command.answer.isEmpty()) {
        std::fputs(command.answer.toLocal8Bit().constData(), stdout);
        return 0;
    }
    QApplication application(argc, argv);
    SetUpApplication();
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
