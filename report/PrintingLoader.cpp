// The program's side of printing: the printing module (report/PrintingModule.h) is loaded at
// the first «Печать» and called through its plain entry points; its errors come back as text
// and are thrown here as the EPlatformError the windows show.
#include "report/ReportPrinter.h"

#include "calc/PlatformError.h"
#include "report/PrintingModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <optional>
#include <string>
#include <utility>

namespace linotron {

namespace {

struct TPrintingModule {
    TPrintDocumentEntry printDocument = nullptr;
    TSetSpoolerAnswerBoundEntry setSpoolerAnswerBound = nullptr;
    TPrintThreadsRunningEntry printThreadsRunning = nullptr;
};

// Loaded at the first print and never unloaded: the thread of a job given up may still run in
// it. Read and set in the windows' thread only, as is the bound, which goes to the module with
// every print.
std::optional<TPrintingModule> gModule;
std::chrono::milliseconds gSpoolerAnswerBound = kSpoolerAnswerBound;

// Where the module is looked for, in this order: beside the program (the build tree, the
// Windows program folder), then where the installation puts it, found from the program's own
// folder so that an installation under any prefix finds its own module.
QStringList ModulePlaces() {
    const QDir program(QCoreApplication::applicationDirPath());
    QStringList places{program.filePath(QStringLiteral(LINOTRON_PRINTING_MODULE))};
#ifdef LINOTRON_PRINTING_INSTALLED
    places << QDir::cleanPath(program.filePath(QStringLiteral(LINOTRON_PRINTING_INSTALLED)));
#endif
    return places;
}

[[noreturn]] void FailToLoad(const QLibrary& library) {
    throw EPlatformError("The printing support could not be loaded: " +
                         library.errorString().toStdString());
}

template <typename F> F Entry(QLibrary& library, const char* name) {
    auto entry = reinterpret_cast<F>(library.resolve(name));
    if (!entry)
        FailToLoad(library);
    return entry;
}

// The first place that holds the module; the last place when none does, whose error then says
// that the file is missing.
QString ModuleFile() {
    const QStringList places = ModulePlaces();
    for (const QString& place : places)
        if (QFileInfo::exists(place))
            return place;
    return places.last();
}

const TPrintingModule& LoadedModule() {
    if (gModule)
        return *gModule;
    QLibrary library(ModuleFile());
    if (!library.load())
        FailToLoad(library);
    TPrintingModule module;
    module.printDocument = Entry<TPrintDocumentEntry>(library, kPrintDocumentEntry);
    module.setSpoolerAnswerBound =
        Entry<TSetSpoolerAnswerBoundEntry>(library, kSetSpoolerAnswerBoundEntry);
    module.printThreadsRunning =
        Entry<TPrintThreadsRunningEntry>(library, kPrintThreadsRunningEntry);
    return gModule.emplace(module);
}

} // namespace

std::chrono::milliseconds SetSpoolerAnswerBound(std::chrono::milliseconds bound) {
    return std::exchange(gSpoolerAnswerBound, bound);
}

bool PrintThreadsRunning() {
    // A module never loaded has never printed.
    return gModule && gModule->printThreadsRunning() != 0;
}

void PrintDocument(QWidget* parent, const QTextDocument& document, const QString& jobTitle) {
    const TPrintingModule& module = LoadedModule();
    module.setSpoolerAnswerBound(gSpoolerAnswerBound.count());
    const QByteArray title = jobTitle.toUtf8();
    if (const char* error = module.printDocument(parent, &document, title.constData()))
        throw EPlatformError(error);
}

} // namespace linotron
