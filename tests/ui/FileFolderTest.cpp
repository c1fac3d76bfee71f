// The folder each file dialog of a run opens in, in the program's real windows with Qt's real
// file dialog: the folder of the file in use, else the folder of the file last opened or saved
// in this run (line files and reports alike), else the current folder when a file can be
// written there, else the user's documents. What the first dialog of a run shows depends on
// nothing before it, so each start condition is a run of its own:
// `file_folder_tests writable|read-only [Qt Test options]`.
#include "Application.h"
#include "FillSection.h"
#include "ModalScript.h"
#include "ProgramFixture.h"
#include "ReadBack.h"
#include "ScenarioMain.h"
#include "SmallFileSystem.h"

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
    // The report of the computed line, saved through the report window's «Сохранить…»: the
    // folder its dialog showed.
    QString SaveReportAs(const QString& name) {
        QTest::mouseClick(Find("Button3"), Qt::LeftButton);
        TForm2& report = program->ReportWindow();
        if (!QTest::qWaitForWindowActive(&report))
            return "(no report window)";
        modals->folders.clear();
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
