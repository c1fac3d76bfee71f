// The folder each file dialog of a run opens in, in the program's real windows with Qt's real
// file dialog: the folder of the file in use, else the folder of the file last opened or saved
// in this run (line files and reports alike), else the current folder when a file can be
// written there, else the user's documents. What the first dialog of a run shows depends on
// nothing before it, so each start condition is a run of its own:
// `file_folder_tests writable|read-only [Qt Test options]`.
#include "files/LineFile.h"
#include "tests/support/FillSection.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ReadBack.h"
#include "tests/support/ScenarioMain.h"
#include "tests/support/SmallFileSystem.h"
#include "ui/Application.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace linotron;
using namespace linotron::testing;

namespace {

const QString kTitle = " — Падение напряжения";

} // namespace

class TFolderFixture : public TProgramFixture {
protected:
    QTemporaryDir dir;
    std::unique_ptr<TModalScript> modals;

    QString Folder(const QString& name) {
        QDir().mkpath(dir.filePath(name));
        return dir.filePath(name);
    }

    // A shortcut of the main window, which takes them while it is the active window.
    void Shortcut(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        QTest::keyClick(&Main(), key, modifiers);
    }
    // «Открыть…» cancelled: the folder its dialog showed.
    QString OpenDialogFolder() {
        modals->folders.clear();
        modals->CancelDialog();
        Shortcut(Qt::Key_O);
        return Answered() ? modals->folders.value(0) : QString();
    }
    // «Сохранить как…» answered with the name typed into the dialog: the folder it showed.
    QString SaveLineAs(const QString& name) {
        modals->folders.clear();
        modals->ChooseFile(name);
        Shortcut(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        return Answered() ? modals->folders.value(0) : QString();
    }
    // The report of the computed line, saved through the report window's «Сохранить…» under
    // the name typed (none: the name it offers, taken with Enter): the folder its dialog
    // showed.
    QString SaveReportAs(const QString& name) {
        QTest::mouseClick(Find("Button3"), Qt::LeftButton);
        TForm2& report = program->ReportWindow();
        if (!QTest::qWaitForWindowActive(&report))
            return "(no report window)";
        modals->folders.clear();
        if (name.isEmpty())
            modals->TypeFile(QString());
        else
            modals->ChooseFile(name);
        QTest::mouseClick(report.findChild<QPushButton*>("Button3"), Qt::LeftButton);
        report.close();
        return Answered() ? modals->folders.value(0) : QString();
    }
    bool Answered() {
        if (modals->Done() && modals->unexpected.isEmpty())
            return true;
        qWarning("%s", qPrintable(modals->seen.join('\n')));
        return false;
    }

    void SetUp() {
        SetUpApplication();
        QVERIFY(dir.isValid());
        modals = std::make_unique<TModalScript>();
    }
    void TearDown() {
        program.reset();
        modals.reset();
    }
};

// Started in a folder where files can be written, as from a shell.
class WritableCurrentFolderTest : public QObject, public TFolderFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUp(); }
    void cleanupTestCase() { TearDown(); }

    void eachDialogOpensWhereTheLastFileIs() {
        const QString start = Folder("начало");
        QVERIFY(QDir::setCurrent(start));
        Start();
        FillSection(Main(), 1, kWorkedExample);
        Calculate();
        QCOMPARE(OpenDialogFolder(), start);

        // Saved elsewhere: that file is in use, its folder is where the next dialog opens.
        const QString lines = Folder("линии");
        QCOMPARE(SaveLineAs(lines + "/линия"), start);
        QVERIFY(QFile::exists(lines + "/линия.linotron"));
        QCOMPARE(OpenDialogFolder(), lines);

        // A report saved in a third folder: its dialog starts where the line is, and the
        // file in use still decides for the line's dialogs.
        const QString reports = Folder("отчёты");
        QCOMPARE(SaveReportAs(reports + "/отчёт"), lines);
        QVERIFY(ReadAll(reports + "/отчёт.pdf").startsWith("%PDF-"));
        QCOMPARE(OpenDialogFolder(), lines);

        // A new window of the same run, no file in use: the folder last used. A bare name
        // typed there, with Enter, gets the extension.
        program.reset();
        Start();
        QCOMPARE(OpenDialogFolder(), reports);
        QCOMPARE(SaveLineAs("вторая"), reports);
        QVERIFY(QFile::exists(reports + "/вторая.linotron"));
        QCOMPARE(Main().windowTitle(), "вторая.linotron" + kTitle);
        QCOMPARE(QDir(reports).entryList(QDir::Files),
                 QStringList({"вторая.linotron", "отчёт.pdf"}));
    }

    // A line file named on the command line by a relative path: the report's «Сохранить…»
    // opens in its folder, whatever folder was used last, and offers its name, which Enter
    // takes with the format's extension. Saved once, that report is offered again; another
    // line file in use offers its own folder and name.
    void theReportIsSavedBesideTheLineFileInUse() {
        const QString start = Folder("запуск");
        const QString lines = Folder("запуск/линии");
        QVERIFY(QDir::setCurrent(start));
        // Written here rather than through a dialog, which would make their folder the last used.
        TLine line = StartLine();
        line.sections[0].texts = {"Алюминий", "240", "100", "200", "0,9", "380"};
        for (const QString& name : {QString("мост"), QString("склад")}) {
            QFile file(lines + "/" + name + ".linotron");
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(WriteLineFile(line, ',')) > 0);
        }
        program.reset();
        Start();
        Main().OpenLineFile("линии/мост.linotron"); // what start-up does with the command line
        QCOMPARE(Main().windowTitle(), "мост.linotron" + kTitle);
        Calculate();
        modals->seen.clear();
        QCOMPARE(SaveReportAs(QString()), lines);
        QVERIFY2(modals->seen.value(0).endsWith("name «мост»"),
                 qPrintable(modals->seen.join('\n')));
        QVERIFY(ReadAll(lines + "/мост.pdf").startsWith("%PDF-"));

        // Again for the same line: the report saved, as text this time, is offered.
        QCOMPARE(SaveReportAs(lines + "/мост.txt"), lines);
        modals->seen.clear();
        modals->CancelDialog();
        program->ReportWindow().Show();
        QTest::mouseClick(program->ReportWindow().findChild<QPushButton*>("Button3"),
                          Qt::LeftButton);
        QVERIFY(Answered());
        QVERIFY2(modals->seen.value(0).endsWith("name «мост.txt»"),
                 qPrintable(modals->seen.join('\n')));
        QCOMPARE(modals->folders.value(0), lines);

        // Another line in use: its folder and name, not the report saved for the first.
        Main().OpenLineFile("линии/склад.linotron");
        Calculate();
        modals->seen.clear();
        QCOMPARE(SaveReportAs(QString()), lines);
        QVERIFY2(modals->seen.value(0).endsWith("name «склад»"),
                 qPrintable(modals->seen.join('\n')));
        QVERIFY(QFile::exists(lines + "/склад.pdf"));
    }
};

// Started in a folder where no file can be written, as a program started from the system's
// menus may be: the first dialog opens in the user's documents.
class ReadOnlyCurrentFolderTest : public QObject, public TFolderFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUp(); }
    void cleanupTestCase() { TearDown(); }

    void theFirstDialogOpensInTheDocuments() {
        const QString home = Folder("дом");
        const QString documents = Folder("дом/Documents");
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", Folder("настройки").toUtf8()); // no user-dirs.dirs there
        TSmallFileSystem small;
        const QString locked = Folder("программа");
        if (RunningAsRoot() && !small.Mount(locked, "64k"))
            QSKIP("mount refused a tmpfs (no CAP_SYS_ADMIN here): not tested");
        QVERIFY(MakeReadOnly(small, locked));
        QVERIFY(QDir::setCurrent(locked));

        Start();
        const QString first = OpenDialogFolder();
        QCOMPARE(SaveLineAs("линия"), documents);
        QVERIFY(QDir::setCurrent(dir.path())); // out of the folder before it is unmounted
        MakeWritable(locked);
        QCOMPARE(first, documents);
        QVERIFY(QFile::exists(documents + "/линия.linotron"));
    }
};

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    return ExecScenario(argc, argv, 2,
                        {{"writable", Make<WritableCurrentFolderTest>},
                         {"read-only", Make<ReadOnlyCurrentFolderTest>}});
}

#include "FileFolderTest.moc"
