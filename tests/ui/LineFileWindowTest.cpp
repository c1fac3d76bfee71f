// Line files as a user meets them in the program's real windows: the «Файл» menu and its
// shortcuts, Qt's real file dialog and the real message boxes driven through their widgets,
// files in a temporary folder; saving and reopening under both regional settings, the
// caption, every refusal with the window left as it was, failed saves that leave the old
// file as it was, the question before unsaved changes are lost for the three ways of
// closing, the command line and a file dropped on the window.
//
// Run as `line_file_window_tests [Qt Test options]`; the tests that mount a small tmpfs need
// root and are skipped, saying so, otherwise.
#include "files/LineFile.h"
#include "tests/support/FailingDevice.h"
#include "tests/support/Fifo.h"
#include "tests/support/FillSection.h"
#include "tests/support/KernelFiles.h"
#include "tests/support/Keyboard.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ReadBack.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/SmallFileSystem.h"
#include "ui/Application.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

#include <memory>
#include <optional>

using namespace linotron;
using namespace linotron::testing;

namespace {

const QString kTitle = "Падение напряжения";
const QString kNoButtons = "[Не сохранять, Отмена, Сохранить]";
const QString kUsage = "Использование: linotron [--help | --version] [--] [ФАЙЛ.linotron]";

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The line of section 1 and a partly typed section 2 in the given separator, with texts
// that only pasting puts into a field.
TLine SavedLine(char separator) {
    const QString cosPhi = separator == ',' ? "0,9" : "0.9";
    TLine line = StartLine();
    line.sections[0].texts = {"Алюминий", "240", "100", "200", cosPhi, "380"};
    line.sections[1] = {{"Медь\n", "16", "ток 1", "", "", "220"}, true};
    return line;
}

// Runs the program to its end, under C.UTF-8 and the Qt platform given (none: Qt's default),
// with no display to open.
void RunProgram(QProcess& linotron, const QStringList& arguments, const QString& platform) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (platform.isEmpty())
        environment.remove("QT_QPA_PLATFORM");
    else
        environment.insert("QT_QPA_PLATFORM", platform);
    environment.insert("LC_ALL", "C.UTF-8");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    linotron.setProcessEnvironment(environment);
    linotron.start(LINOTRON_PROGRAM, arguments);
    QVERIFY(linotron.waitForFinished(30000));
    QCOMPARE(linotron.exitStatus(), QProcess::NormalExit);
}

} // namespace

// The program with real boxes, a temporary folder and the script that answers its modal
// windows, new for every test.
class TLineFileFixture : public TProgramFixture {
protected:
    std::unique_ptr<QTemporaryDir> dir;
    // Answers every modal window of a test; one for the whole test, so that no window is
    // taken by a script meant for another.
    std::unique_ptr<TModalScript> modals;
    // For a program whose boxes are recorded rather than shown.
    TRecordingDialogs recorded;
    int moves = 0;

    QString Path(const QString& name) { return dir->filePath(name); }

    // Texts set in the controls as typed or pasted.
    void Fill(int section, const std::array<QString, 6>& texts) {
        FillSection(Main(), section, QStringList(texts.begin(), texts.end()));
    }
    void Show(const TLine& line) {
        for (int s = 1; s <= kSectionCount; ++s) {
            if (line.sections[s - 1].enabled) {
                Unlock();
                Fill(s, line.sections[s - 1].texts);
            }
        }
    }
    // A movement over the window's free surface, which unlocks the filled sections.
    void Unlock() {
        const QPoint at = Main().centralWidget()->mapTo(&Main(), QPoint(20 + moves++ % 2, 232));
        QTest::mouseMove(Main().windowHandle(), at);
    }
    // A window's shortcuts work while it is the active window, which the offscreen platform
    // does not make it again when a box has gone.
    void Shortcut(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        QTest::keyClick(&Main(), key, modifiers);
    }
    // «Файл» (or another menu) in the menu bar, then the item in the menu, both clicked.
    void MenuItem(const QString& name, const QString& menuName = "FileMenu") {
        Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        QMenuBar* bar = Main().menuBar();
        QAction* file = Find<QAction>(menuName);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
        QMenu* menu = file->menu();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction* item = Find<QAction>(name);
        // The pointer comes over the item first, as a hand moves it: a menu highlights an
        // item only after a few movements (it ignores the jitter of the click that opened
        // it) and triggers the item it highlights.
        const QPoint at = menu->actionGeometry(item).center();
        for (int dx = -8; dx <= 0; ++dx)
            QTest::mouseMove(menu, at + QPoint(dx, 0));
        QTRY_COMPARE(menu->activeAction(), item);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    }
    QString Result(int section) {
        return static_cast<QLabel*>(Main().Control(section, sfResult))->text();
    }

    // Everything the user sees of the main window, and the report window's text.
    QStringList Snapshot() {
        QStringList shown = {Main().windowTitle(), Find<QLabel>("Label17")->text(),
                             Find("Button3")->isEnabled() ? "report on" : "report off"};
        for (int s = 1; s <= kSectionCount; ++s) {
            QStringList row;
            for (int f = sfMaterial; f <= sfVoltage; ++f) {
                QWidget* control = Main().Control(s, TSectionField(f));
                const auto* list = qobject_cast<QComboBox*>(control);
                row << (list ? list->currentText() : static_cast<QLineEdit*>(control)->text());
            }
            row << Result(s) << (Main().Control(s, sfMaterial)->isEnabled() ? "on" : "off");
            shown << row.join(" | ");
        }
        shown << program->ReportWindow().findChild<QTextEdit*>("RichEdit1")->toPlainText();
        return shown;
    }

    // A file saved from a window that shows SavedLine, through «Сохранить как…».
    QString SaveTypicalLine(const QString& name = "линия") {
        Show(SavedLine(','));
        modals->seen.clear();
        modals->ChooseFile(Path(name));
        Shortcut(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        return Path(name + ".linotron");
    }

    void Drop(const QString& path, Qt::DropActions actions, bool& accepted,
              Qt::DropAction& action) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // Sent to the window as the platform's drag and drop delivers them there (the
        // offscreen platform has no drag source of its own).
        const QPoint at = Find("Edit2")->mapTo(&Main(), QPoint(5, 5));
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(Main().windowHandle(), &enter);
        QDropEvent drop(at, actions, &data, Qt::LeftButton, {});
        if (enter.isAccepted())
            QCoreApplication::sendEvent(Main().windowHandle(), &drop);
        accepted = enter.isAccepted() && drop.isAccepted();
        action = drop.dropAction();
    }

    void SetUp() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        modals = std::make_unique<TModalScript>();
        recorded = TRecordingDialogs();
        moves = 0;
    }
    void TearDown() {
        program.reset();
        dir.reset();
        const QStringList unexpected = modals->unexpected;
        modals.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable("unexpected: " + unexpected.join('\n')));
    }

    // A save into `folder` (on the small file system when root) that fails, read-only, full
    // or through a failing device: the box names the file and the reason, the old file and
    // the window stay.
    void CheckFailedSave(TSmallFileSystem& small, const QString& folder, const QString& how) {
        const bool root = RunningAsRoot();
        QDir().mkpath(folder);
        Start();
        Show(SavedLine(','));
        modals->ChooseFile(folder + "/линия");
        Shortcut(Qt::Key_S);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        const QString path = folder + "/линия.linotron";
        const QByteArray old = ReadAll(path);
        QVERIFY(old.startsWith('{'));

        std::optional<TFailingSaves> failing;
        if (how == "read-only")
            QVERIFY(MakeReadOnly(small, folder));
        else if (how == "full") // fill what is left, so that the new file finds no room
            WriteAll(folder + "/заполнитель", QByteArray(qsizetype{64} * 1024, 'x'));
        else // the disk fills up half-way through the new file
            failing.emplace(old.size() / 2);
        Fill(1, {"Медь", "16", "1", "2", "0,5", "220"});
        const QStringList before = Snapshot();
        QVERIFY(before.first().startsWith('*'));

        modals->seen.clear();
        modals->Press("OK");
        Shortcut(Qt::Key_S);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        // QSaveFile refuses a file it may not replace before the system is asked. Qt gives
        // its reasons in Russian, as the program's texts are.
        const QString reason = how == "full" ? "Нет свободного места на устройстве"
                               : how == "failing device" ? FullDiskReason()
                               : root                    ? "защищён от записи"
                                                         : "Доступ запрещён";
        QVERIFY2(
            modals->seen.value(0).startsWith("box critical «Файл «" + path + "» не сохранён: "),
            qPrintable(modals->seen.value(0)));
        QVERIFY2(modals->seen.value(0).contains(reason), qPrintable(modals->seen.value(0)));
        QCOMPARE(ReadAll(path), old);
        QCOMPARE(Snapshot(), before);
        const QStringList left = QDir(folder).entryList(QDir::Files);
        QVERIFY2(left.size() == (how == "full" ? 2 : 1), qPrintable(left.join(", ")));
        MakeWritable(folder);
        program.reset(); // before the file system goes
    }
};

class LineFileWindowTest : public QObject, public TLineFileFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void saveThenReopen_data() {
        QTest::addColumn<char>("savedUnder");
        QTest::addColumn<char>("openedUnder");
        QTest::newRow("Russian settings, then Russian") << ',' << ',';
        QTest::newRow("English settings, then English") << '.' << '.';
        QTest::newRow("Russian settings, then English") << ',' << '.';
        QTest::newRow("English settings, then Russian") << '.' << ',';
    }
    void saveThenReopen() {
        QFETCH(char, savedUnder);
        QFETCH(char, openedUnder);
        Start(savedUnder);
        Show(SavedLine(savedUnder));
        // What only a line file or a program can put into a field, past the key filter.
        QGuiApplication::clipboard()->setText("12.5abc");
        Find<QLineEdit>("Edit6")->paste();
        const TLine typed = Main().CurrentLine();
        QCOMPARE(typed.sections[1].texts[sfLength], QString("12.5abc"));
        QVERIFY(typed.sections[1].enabled && !typed.sections[2].enabled);
        {
            modals->seen.clear();
            modals->Press("OK");
            Calculate(); // section 2 is incomplete: its box
            QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        }
        const QString result = Result(1);
        QVERIFY(!result.isEmpty());

        // «Сохранить» without a file in use is «Сохранить как…»; the extension is added to
        // a name with a dot of its own too.
        modals->seen.clear();
        modals->ChooseFile(Path("Линия 2.5 мм"));
        Shortcut(Qt::Key_S);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(
            modals->seen,
            QStringList("dialog «Сохранить линию» save [Линия Линотрона (*.linotron)] name «»"));
        const QString path = Path("Линия 2.5 мм.linotron");
        QVERIFY(QFile::exists(path));
        QCOMPARE(Main().windowTitle(), "Линия 2.5 мм.linotron — " + kTitle);
        QVERIFY(!Main().Document().Modified());

        // Another program under the other settings opens it through the menu.
        program.reset();
        Start(openedUnder);
        modals->seen.clear();
        modals->ChooseFile(path);
        MenuItem("FileOpen");
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(modals->seen.value(0).left(44),
                 QString("dialog «Открыть линию» open [Линия Линотрона"));
        TLine expected = typed;
        if (savedUnder != openedUnder)
            for (TSectionEntry& entry : expected.sections)
                for (int f : {sfCurrent, sfLength, sfCosPhi})
                    for (QChar& c : entry.texts[f])
                        c = c == u',' ? u'.' : c == u'.' ? u',' : c;
        QCOMPARE(Main().CurrentLine(), expected);
        QCOMPARE(Main().windowTitle(), "Линия 2.5 мм.linotron — " + kTitle);
        // The same drop, in this window's own separator.
        {
            modals->seen.clear();
            modals->Press("OK");
            Calculate();
            QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        }
        QString sameResult = result;
        sameResult.replace(savedUnder, openedUnder);
        QCOMPARE(Result(1), sameResult);
    }

    void captionFollowsUnsavedChanges() {
        Start();
        QCOMPARE(Main().windowTitle(), kTitle);
        const QString path = SaveTypicalLine();
        const QString clean = "линия.linotron — " + kTitle;
        QCOMPARE(Main().windowTitle(), clean);

        // A typed character, and the same character taken back.
        auto* length = Find<QLineEdit>("Edit3");
        length->setFocus();
        QTest::keyClick(length, Qt::Key_End);
        Type(length, "5");
        QCOMPARE(Main().windowTitle(), "*линия.linotron — " + kTitle);
        QTest::keyClick(length, Qt::Key_Backspace);
        QCOMPARE(Main().windowTitle(), clean);
        // Results are not part of the line.
        modals->Press("OK"); // section 2 is incomplete
        Calculate();
        QCOMPARE(Main().windowTitle(), clean);
        // Typing into section 2 changes the line; the save keeps section 3 unlocked with it.
        Fill(2, {"Медь", "16", "1", "2", "0,5", "220"});
        Unlock();
        QVERIFY(Main().Control(3, sfMaterial)->isEnabled());
        QCOMPARE(Main().windowTitle(), "*линия.linotron — " + kTitle);

        // «Сохранить» with a file in use writes it without a dialog.
        modals->seen.clear();
        Shortcut(Qt::Key_S);
        QCOMPARE(modals->seen, QStringList());
        QCOMPARE(Main().windowTitle(), clean);
        QCOMPARE(ParseLineFile(ReadAll(path), ','), Main().CurrentLine());
    }

    // The pointer unlocks the next section of an opened file in passing: no edit, no unsaved
    // mark, no question on closing. A save still writes the section as unlocked.
    void unlockingBySectionIsNoEdit() {
        TLine line = StartLine();
        line.sections[0].texts = {"Медь", "16", "20", "100", "0,9", "220"};
        const QString path = Path("линия.linotron");
        QVERIFY(WriteAll(path, WriteLineFile(line, ',')));
        Start();
        modals->seen.clear();
        modals->ChooseFile(path);
        Shortcut(Qt::Key_O);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QVERIFY(!Main().Control(2, sfMaterial)->isEnabled());
        // Two points: the pointer may already be at one of them, left there by another test.
        Unlock();
        Unlock();
        QVERIFY(Main().Control(2, sfMaterial)->isEnabled());
        QCOMPARE(Main().windowTitle(), "линия.linotron — " + kTitle);
        QVERIFY(!Main().Document().Modified());

        Shortcut(Qt::Key_S);
        line.sections[1].enabled = true;
        QCOMPARE(ParseLineFile(ReadAll(path), ','), line);
        // Typing counts again, and taking it back too.
        auto* current = Find<QLineEdit>("Edit1"); // section 2's current
        current->setFocus();
        Type(current, "5");
        QCOMPARE(Main().windowTitle(), "*линия.linotron — " + kTitle);
        QTest::keyClick(current, Qt::Key_Backspace);
        QCOMPARE(Main().windowTitle(), "линия.linotron — " + kTitle);

        modals->seen.clear();
        QVERIFY(CloseThe("close box"));
        QCOMPARE(modals->seen, QStringList());
    }

    // The norm chosen goes with the line: it marks the file unsaved, is saved, and comes back
    // checked, with its verdict, when the file is opened again.
    void theNormGoesWithTheFile() {
        Start();
        const QString path = SaveTypicalLine();
        const QString clean = "линия.linotron — " + kTitle;
        QCOMPARE(Main().windowTitle(), clean);
        MenuItem("NormRow2", "NormMenu");
        QVERIFY(Find<QAction>("NormRow2")->isChecked());
        QCOMPARE(Main().windowTitle(), "*линия.linotron — " + kTitle);
        MenuItem("NormAllowance", "NormMenu");
        Shortcut(Qt::Key_S);
        QCOMPARE(Main().windowTitle(), clean);
        const TLine saved = ParseLineFile(ReadAll(path), ',');
        QCOMPARE(saved.settings.norm, (TNorm{nkTable, 1, 5, true}));

        program.reset();
        Start();
        QVERIFY(Find<QAction>("NormNone")->isChecked());
        modals->seen.clear();
        modals->ChooseFile(path);
        MenuItem("FileOpen");
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QVERIFY(Find<QAction>("NormRow2")->isChecked());
        QVERIFY(Find<QAction>("NormAllowance")->isChecked());
        QCOMPARE(Find<QLabel>("VerdictLabel")->text(), QString("Допустимое падение 5,00%"));
        QCOMPARE(Main().windowTitle(), clean);
        // «Не проверять» again: the file is unsaved until saved.
        MenuItem("NormNone", "NormMenu");
        QCOMPARE(Main().windowTitle(), "*линия.linotron — " + kTitle);
    }

    void saveAsWritesANewFileAndLeavesTheOldOne() {
        Start();
        const QString first = SaveTypicalLine("первая");
        const QByteArray firstBytes = ReadAll(first);
        Fill(1, {"Медь", "16", "1", "2", "0,5", "220"});
        QVERIFY(WriteAll(Path("вторая.linotron"), "old"));
        modals->seen.clear();
        // An existing file: Qt's dialog asks whether to replace it.
        modals->ChooseFile(Path("вторая")).Press("&Да");
        MenuItem("FileSaveAs");
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(
            modals->seen.value(0),
            "dialog «Сохранить линию» save [Линия Линотрона (*.linotron)] name «первая.linotron»");
        QVERIFY2(modals->seen.value(1).contains("вторая.linotron уже существует"),
                 qPrintable(modals->seen.value(1)));
        // Qt's dialog and its question are in Russian, as the program is.
        QVERIFY2(modals->seen.value(1).endsWith("[&Да, &Нет]"), qPrintable(modals->seen.value(1)));
        QCOMPARE(modals->dialogTexts.value(0),
                 QStringList({"&Имя файла:", "&Сохранить", "Вперёд", "Назад", "Отмена",
                              "Перейти к:", "Подробный вид", "Родительский каталог",
                              "Создать папку", "Список", "Типы файлов:"}));
        QCOMPARE(ReadAll(first), firstBytes);
        QCOMPARE(ParseLineFile(ReadAll(Path("вторая.linotron")), ','), Main().CurrentLine());
        QCOMPARE(Main().windowTitle(), "вторая.linotron — " + kTitle);

        // Cancelled: nothing written, the file in use and its state as they were.
        Fill(1, {"Алюминий", "16", "1", "2", "0,5", "220"});
        modals->seen.clear();
        modals->CancelDialog();
        MenuItem("FileSaveAs");
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(Main().windowTitle(), "*вторая.linotron — " + kTitle);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files),
                 QStringList({"вторая.linotron", "первая.linotron"}));
    }

    // Another program changed the file in use: «Сохранить» asks before it replaces the file,
    // on Ctrl+S and on closing; «Отмена» keeps both, the window's line and the other
    // program's file.
    void aFileChangedByAnotherProgramIsReplacedOnlyWhenSaidSo() {
        Start();
        const QString path = SaveTypicalLine();
        Fill(1, {"Медь", "16", "1", "2", "0,5", "220"});
        const TLine typed = Main().CurrentLine();
        const QByteArray theirs = WriteLineFile(StartLine(), ',');
        QVERIFY(WriteAll(path, theirs));
        const QString question = "box warning «Файл «линия.linotron» изменён другой программой. "
                                 "Заменить его?» [Заменить, Отмена]";

        modals->seen.clear();
        modals->Press("Отмена");
        Shortcut(Qt::Key_S);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(modals->seen, QStringList(question));
        QCOMPARE(ReadAll(path), theirs);
        QCOMPARE(Main().CurrentLine(), typed);
        QCOMPARE(Main().windowTitle(), "*линия.linotron — " + kTitle);

        modals->seen.clear();
        modals->Press("Сохранить").Press("Отмена");
        QVERIFY(!CloseThe("close box"));
        QCOMPARE(modals->seen,
                 QStringList({"box warning «Сохранить изменения в «линия.linotron»?» " + kNoButtons,
                              question}));
        QCOMPARE(ReadAll(path), theirs);

        modals->seen.clear();
        modals->Press("Заменить");
        Shortcut(Qt::Key_S);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(modals->seen, QStringList(question));
        QCOMPARE(ParseLineFile(ReadAll(path), ','), typed);
        QCOMPARE(Main().windowTitle(), "линия.linotron — " + kTitle);
        // Saved here since: no question.
        Fill(1, {"Алюминий", "16", "1", "2", "0,5", "220"});
        modals->seen.clear();
        Shortcut(Qt::Key_S);
        QCOMPARE(modals->seen, QStringList());
        QCOMPARE(ParseLineFile(ReadAll(path), ','), Main().CurrentLine());
    }

    // Two instances with the file in use, both saving at one moment: the second's save, while
    // the first is half-way through its new file, leaves that file alone. Both succeed, the
    // first to finish last; the other instance then finds the file changed by another program
    // and asks before its next save replaces it.
    void twoInstancesSavingAtOneMoment() {
        Start();
        const QString path = SaveTypicalLine();
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        TLinotron other(boxes, ',');
        other.ShowMainWindow();
        other.MainWindow().OpenLineFile(path);
        QCOMPARE(other.MainWindow().windowTitle(), "линия.linotron — " + kTitle);
        const auto saveInTheOther = [&other] {
            other.MainWindow().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other.MainWindow()));
            QTest::keyClick(&other.MainWindow(), Qt::Key_S, Qt::ControlModifier);
        };
        Fill(1, {"Медь", "16", "1", "2", "0,5", "220"});
        FillSection(other.MainWindow(), 1, {"Медь", "25", "3", "4", "0,8", "380"});
        const TLine theirs = other.MainWindow().CurrentLine();

        modals->seen.clear();
        bool interleaved = false;
        {
            const QByteArray ours = WriteLineFile(Main().CurrentLine(), ',');
            const TInterruptedSave interrupted(ours.size() / 2, [&] {
                saveInTheOther();
                interleaved = ParseLineFile(ReadAll(path), ',') == theirs;
            });
            Shortcut(Qt::Key_S);
        }
        QVERIFY(interleaved);
        QCOMPARE(modals->seen, QStringList());
        QCOMPARE(ParseLineFile(ReadAll(path), ','), Main().CurrentLine());
        QCOMPARE(Main().windowTitle(), "линия.linotron — " + kTitle);
        QCOMPARE(other.MainWindow().windowTitle(), "линия.linotron — " + kTitle);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"линия.linotron"}));

        FillSection(other.MainWindow(), 1, {"Алюминий", "25", "3", "4", "0,8", "380"});
        modals->Press("Отмена");
        saveInTheOther();
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(modals->seen, QStringList("box warning «Файл «линия.linotron» изменён другой "
                                           "программой. Заменить его?» [Заменить, Отмена]"));
        QCOMPARE(ParseLineFile(ReadAll(path), ','), Main().CurrentLine());
    }

    // Which changes on disk ask before «Сохранить» replaces the file in use (answered
    // «Отмена» here), and which save at once.
    void whatCountsAsAChangeOnDisk_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("asks");
        QTest::newRow("none") << "none" << false;
        QTest::newRow("the same bytes written again, a day later") << "touched" << false;
        QTest::newRow("deleted") << "deleted" << false;
        QTest::newRow("other bytes of the same size") << "same size" << true;
        QTest::newRow("a byte more") << "longer" << true;
        QTest::newRow("emptied") << "emptied" << true;
        QTest::newRow("replaced by a folder") << "folder" << true;
        QTest::newRow("replaced by a named pipe") << "pipe" << true;
    }
    void whatCountsAsAChangeOnDisk() {
        QFETCH(QString, change);
        QFETCH(bool, asks);
        program = std::make_unique<TLinotron>(recorded, ',');
        program->ShowMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        const QString path = SaveTypicalLine();
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        const QByteArray ours = ReadAll(path);
        Fill(1, {"Медь", "16", "1", "2", "0,5", "220"});
        QByteArray theirs = ours;
        std::unique_ptr<TFifo> fifo;
        if (change == "touched") {
            QVERIFY(WriteAll(path, ours));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(1),
                                     QFileDevice::FileModificationTime));
        } else if (change == "deleted") {
            QVERIFY(QFile::remove(path));
        } else if (change == "same size") {
            theirs.replace("Алюминий", "Алюминиё"); // one two-byte letter for another
            QCOMPARE(theirs.size(), ours.size());
            QVERIFY(WriteAll(path, theirs));
        } else if (change == "longer" || change == "emptied") {
            theirs = change == "longer" ? ours + "\n" : QByteArray();
            QVERIFY(WriteAll(path, theirs));
        } else if (change == "folder" || change == "pipe") {
            QVERIFY(QFile::remove(path));
            if (change == "folder")
                QVERIFY(QDir().mkdir(path));
            else
                fifo = std::make_unique<TFifo>(path);
        }
        recorded.log.clear();
        Shortcut(Qt::Key_S);
        if (asks) {
            QCOMPARE(recorded.log, QStringList("replace: Файл «линия.linotron» изменён другой "
                                               "программой. Заменить его?"));
            QCOMPARE(Main().windowTitle(), "*линия.linotron — " + kTitle);
            if (change == "folder" || change == "pipe")
                QVERIFY(!QFileInfo(path).isFile() && QFileInfo::exists(path));
            else
                QCOMPARE(ReadAll(path), theirs);
        } else {
            QCOMPARE(recorded.log, QStringList());
            QCOMPARE(Main().windowTitle(), "линия.linotron — " + kTitle);
            QCOMPARE(ParseLineFile(ReadAll(path), ','), Main().CurrentLine());
        }
        program.reset();
    }

    void openingSetsTheWindowAsAtStartUpThenFillsIt() {
        Start();
        TLine small = StartLine();
        small.sections[0].texts = {"Медь", "16", "20", "100", "0,9", "220"};
        const QString path = Path("малая.linotron");
        QVERIFY(WriteAll(path, WriteLineFile(small, ',')));

        // Three sections computed, the report shown, section 4 unlocked.
        const std::array<QString, 6> full = {"Алюминий", "240", "100", "200", "0,9", "380"};
        for (int s = 1; s <= 3; ++s) {
            Unlock();
            Fill(s, full);
        }
        Unlock();
        Calculate();
        QTest::mouseClick(Find("Button3"), Qt::LeftButton);
        const QString report =
            program->ReportWindow().findChild<QTextEdit*>("RichEdit1")->toPlainText();
        QVERIFY(report.contains("У Ч А С Т О К   № 3"));
        Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));

        modals->seen.clear();
        modals->ChooseFile(path);
        Shortcut(Qt::Key_O);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(Main().CurrentLine(), small);
        QCOMPARE(Snapshot().mid(0, 3),
                 QStringList({"малая.linotron — " + kTitle, "", "report off"}));
        for (int s = 1; s <= kSectionCount; ++s)
            QCOMPARE(Result(s), QString());
        QCOMPARE(Main().focusWidget(), Find("Button1"));
        QCOMPARE(Snapshot().last(), report); // the report window's content is left alone

        // «Вычислить» computes as always, from a fresh state: only section 1 counts.
        Calculate();
        QCOMPARE(Find<QLabel>("Label17")->text(), Result(1).replace("Падение", "ПАДЕНИЕ"));
    }

    void refusalsLeaveTheWindowAsItWas_data() {
        QTest::addColumn<bool>("fileInUse");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray good = WriteLineFile(SavedLine(','), ',');
        QByteArray newer = good;
        newer.replace("\"version\": 1", "\"version\": 2");
        QByteArray other = good;
        other.replace("linotron-line", "spreadsheet");
        QByteArray wrongType = good;
        wrongType.replace("\"current\": \"100\"", "\"current\": 100");
        QByteArray large = good;
        large.insert(1, QByteArray(kMaxLineFileSize, ' '));
        QByteArray six = WriteLineFile(StartLine(), ',');
        const qsizetype open = six.indexOf('[') + 1;
        six.insert(open, six.mid(open, six.indexOf('}', open) - open + 1) + ",");
        QByteArray tooLong = good;
        tooLong.replace("\"current\": \"100\"",
                        "\"current\": \"" + QByteArray(kMaxFieldLength + 1, '1') + "\"");
        const struct {
            const char* name;
            QByteArray bytes;
            const char* reason;
        } cases[] = {
            {"not JSON", "PK\x03\x04 not a line", "это не файл линии Линотрона"},
            {"another format", other, "это не файл линии Линотрона"},
            {"newer version", newer,
             "файл сделан более новой версией программы (версия формата 2)"},
            {"damaged", good.left(good.size() / 2),
             "файл повреждён: строка 25, столбец 2 (незавершённый объект)"},
            {"larger than 1 MiB", large, "файл больше 1 МиБ"},
            {"wrong type", wrongType, "участок №1: «current» должен быть строкой"},
            {"more than five sections", six, "участков больше пяти (6)"},
            {"text too long for its field", tooLong,
             "участок №1: текст «current» длиннее 32767 знаков, которые вмещает поле"},
        };
        for (const auto& c : cases)
            for (const bool inUse : {false, true})
                QTest::addRow("%s, %s", c.name, inUse ? "a file in use" : "no file in use")
                    << inUse << c.bytes << QString(c.reason);
    }
    void refusalsLeaveTheWindowAsItWas() {
        QFETCH(bool, fileInUse);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        Start();
        if (fileInUse) {
            SaveTypicalLine();
        } else {
            Show(SavedLine(','));
        }
        modals->seen.clear();
        modals->Press("OK");
        Calculate(); // section 2 incomplete: one box
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        const QStringList before = Snapshot();
        const QString bad = Path("плохая.linotron");
        QVERIFY(WriteAll(bad, bytes));

        modals->seen.clear();
        modals->ChooseFile(bad).Press("OK");
        Shortcut(Qt::Key_O);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        const QString box = "box critical «Файл «" + bad + "» не открыт: " + reason + ".» [OK]";
        QVERIFY2(modals->seen.value(1) == box, qPrintable(modals->seen.value(1)));
        QCOMPARE(Snapshot(), before);
        QCOMPARE(Main().Document().Path(), fileInUse ? Path("линия.linotron") : QString());
    }

    void failedSaveIntoAReadOnlyFolder() {
        // Root writes into any folder whatever its permissions: a read-only mount stops it.
        TSmallFileSystem small;
        const QString folder = Path("папка");
        if (RunningAsRoot() && !small.Mount(folder, "64k"))
            QSKIP("mount refused a tmpfs (no CAP_SYS_ADMIN here): not tested");
        CheckFailedSave(small, folder, "read-only");
    }

    void failedSaveWhenTheDiskFillsUpWhileWriting() {
        // On any machine; the full disk itself is line_file_full_disk_tests, as root.
        TSmallFileSystem unmounted;
        CheckFailedSave(unmounted, Path("папка"), "failing device");
    }

    void unsavedChangesQuestion_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("answer");
        for (const char* way : {"Выход button", "Выход menu item", "close box"})
            for (const char* answer : {"Сохранить", "Не сохранять", "Отмена"})
                QTest::addRow("%s, %s", way, answer) << QString(way) << QString(answer);
    }
    void unsavedChangesQuestion() {
        QFETCH(QString, way);
        QFETCH(QString, answer);
        Start();
        const QString path = SaveTypicalLine();
        const QByteArray old = ReadAll(path);
        Fill(1, {"Медь", "16", "1", "2", "0,5", "220"});
        const TLine changed = Main().CurrentLine();
        program->ReportWindow().Show();

        modals->seen.clear();
        modals->Press(answer);
        const bool closed = CloseThe(way);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(
            modals->seen,
            QStringList("box warning «Сохранить изменения в «линия.linotron»?» " + kNoButtons));
        QCOMPARE(closed, answer != "Отмена");
        if (answer == "Сохранить")
            QCOMPARE(ParseLineFile(ReadAll(path), ','), changed);
        else
            QCOMPARE(ReadAll(path), old);
        if (answer == "Отмена") {
            QCOMPARE(Main().CurrentLine(), changed);
            QCOMPARE(Main().windowTitle(), "*линия.linotron — " + kTitle);
            QVERIFY(program->ReportWindow().isVisible());
        } else {
            QVERIFY(!program->ReportWindow().isVisible());
        }
    }

    void closingAsksNothingWithoutUnsavedChangesInAFile_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("fileInUse");
        for (const char* way : {"Выход button", "Выход menu item", "close box"})
            for (const bool inUse : {false, true})
                QTest::addRow("%s, %s", way, inUse ? "saved file" : "typed, no file")
                    << QString(way) << inUse;
    }
    void closingAsksNothingWithoutUnsavedChangesInAFile() {
        QFETCH(QString, way);
        QFETCH(bool, fileInUse);
        Start();
        if (fileInUse)
            SaveTypicalLine();
        else
            Show(SavedLine(','));
        modals->seen.clear();
        QVERIFY(CloseThe(way));
        QCOMPARE(modals->seen, QStringList());
    }

    void aFailedSaveOnClosingKeepsTheWindowOpen() {
        TSmallFileSystem small;
        const QString folder = Path("папка");
        if (RunningAsRoot() && !small.Mount(folder, "64k"))
            QSKIP("mount refused a tmpfs (no CAP_SYS_ADMIN here): not tested");
        QDir().mkpath(folder);
        Start();
        const QString path = SaveTypicalLine("папка/линия");
        QVERIFY(MakeReadOnly(small, folder));
        Fill(1, {"Медь", "16", "1", "2", "0,5", "220"});
        modals->seen.clear();
        modals->Press("Сохранить").Press("OK");
        const bool closed = CloseThe("close box");
        MakeWritable(folder);
        QVERIFY(!closed);
        QVERIFY2(modals->seen.value(1).contains("не сохранён"),
                 qPrintable(modals->seen.join('\n')));
        QVERIFY(ReadAll(path).contains("Алюминий"));
    }

    void openingAsksAboutUnsavedChangesFirst() {
        Start();
        SaveTypicalLine("первая");
        const QString second = Path("вторая.linotron");
        QVERIFY(WriteAll(second, WriteLineFile(StartLine(), ',')));
        Fill(1, {"Медь", "16", "1", "2", "0,5", "220"});
        const TLine changed = Main().CurrentLine();
        modals->seen.clear();
        modals->Press("Отмена");
        Shortcut(Qt::Key_O);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(Main().CurrentLine(), changed);

        modals->seen.clear();
        modals->Press("Сохранить").ChooseFile(second);
        Shortcut(Qt::Key_O);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(ParseLineFile(ReadAll(Path("первая.linotron")), ','), changed);
        QCOMPARE(Main().CurrentLine(), StartLine());
        QCOMPARE(Main().windowTitle(), "вторая.linotron — " + kTitle);
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("answer"); // its first line
        const QString usage = kUsage + "\n";
        const QString help = kUsage;
        const QString none;
        QTest::newRow("nothing") << QStringList{"linotron"} << none << none << none;
        QTest::newRow("one file") << QStringList{"linotron", "a b.linotron"} << "a b.linotron"
                                  << none << none;
        QTest::newRow("two files") << QStringList{"linotron", "a", "b"} << "a"
                                   << "linotron: открывается только один файл\n" + usage << none;
        QTest::newRow("an unknown option")
            << QStringList{"linotron", "--frobnicate"} << none
            << "linotron: неизвестный параметр «--frobnicate»\n" + usage << none;
        QTest::newRow("an option after the file")
            << QStringList{"linotron", "a", "-x"} << "a"
            << "linotron: неизвестный параметр «-x»\n" + usage << none;
        QTest::newRow("--help") << QStringList{"linotron", "--help"} << none << none << help;
        QTest::newRow("-h") << QStringList{"linotron", "-h"} << none << none << help;
        QTest::newRow("--help after the file")
            << QStringList{"linotron", "a", "--help"} << none << none << help;
        QTest::newRow("--version")
            << QStringList{"linotron", "--version"} << none << none << "Линотрон 1.0";
        QTest::newRow("-- ends the options")
            << QStringList{"linotron", "--", "-x"} << "-x" << none << none;
        QTest::newRow("-- before --help")
            << QStringList{"linotron", "--", "--help"} << "--help" << none << none;
        QTest::newRow("-- after the file")
            << QStringList{"linotron", "a", "--"} << "a" << none << none;
        QTest::newRow("a file and another after --")
            << QStringList{"linotron", "a", "--", "-x"} << "a"
            << "linotron: открывается только один файл\n" + usage << none;
        QTest::newRow("a second --") << QStringList{"linotron", "--", "--"} << "--" << none << none;
        // Qt's own options, with their values, are Qt's: read past, whatever their place.
        QTest::newRow("Qt's options and a file")
            << QStringList{"linotron", "-platform", "offscreen", "a", "-style=fusion", "-reverse"}
            << "a" << none << none;
        QTest::newRow("Qt's option with two dashes")
            << QStringList{"linotron", "--style", "fusion", "a"} << "a" << none << none;
        QTest::newRow("Qt's option, then two files")
            << QStringList{"linotron", "-platform", "offscreen", "a", "b"} << "a"
            << "linotron: открывается только один файл\n" + usage << none;
        QTest::newRow("Qt's option, then an unknown one")
            << QStringList{"linotron", "-style", "fusion", "-x"} << none
            << "linotron: неизвестный параметр «-x»\n" + usage << none;
        QTest::newRow("a value Qt takes only attached")
            << QStringList{"linotron", "-platform=offscreen"} << none
            << "linotron: неизвестный параметр «-platform=offscreen»\n" + usage << none;
        QTest::newRow("Qt's option after --")
            << QStringList{"linotron", "--", "-reverse"} << "-reverse" << none << none;
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QString, error);
        QFETCH(QString, answer);
        const TCommandLine command = ParseCommandLine(arguments);
        QCOMPARE(command.error, error);
        QCOMPARE(command.answer.section('\n', 0, 0), answer);
        if (error.isEmpty() && answer.isEmpty())
            QCOMPARE(command.file, file);
    }

    // With a display or without one (Qt's default platform, X11, would abort the program
    // where it finds none): the usage and exit status 2.
    void theProgramRefusesABadCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("message");
        for (const char* platform : {"offscreen", "xcb", ""}) {
            const QString under = QString(" (%1)").arg(*platform ? platform : "no platform set");
            QTest::newRow(qPrintable("two files" + under))
                << QStringList{"a.linotron", "b.linotron"} << platform
                << "linotron: открывается только один файл";
            QTest::newRow(qPrintable("an unknown option" + under))
                << QStringList{"--frobnicate"} << platform
                << "linotron: неизвестный параметр «--frobnicate»";
            QTest::newRow(qPrintable("a Qt option, then two files" + under))
                << QStringList{"-platform", "offscreen", "a", "b"} << platform
                << "linotron: открывается только один файл";
        }
    }
    void theProgramRefusesABadCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(QString, message);
        QProcess linotron;
        RunProgram(linotron, arguments, platform);
        QCOMPARE(linotron.exitCode(), 2);
        const QStringList errors = QString::fromUtf8(linotron.readAllStandardError()).split('\n');
        QVERIFY2(errors.contains(message), qPrintable(errors.join('\n')));
        QVERIFY(errors.contains(kUsage));
        QCOMPARE(linotron.readAllStandardOutput(), QByteArray());
    }

    // The help and the version on the standard output, exit status 0; without a display too
    // (the X11 platform with no display to open would abort the program), and after a Qt
    // option, which only the platform takes.
    void theProgramAnswersHelpAndVersion_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("--help, no display") << QStringList{"--help"} << "xcb" << kUsage;
        QTest::newRow("-h, no display") << QStringList{"-h"} << "xcb" << kUsage;
        QTest::newRow("--version, no display") << QStringList{"--version"} << "xcb"
                                               << "Линотрон 1.0";
        QTest::newRow("a Qt option, then --help")
            << QStringList{"-platform", "offscreen", "--help"} << "xcb" << kUsage;
    }
    void theProgramAnswersHelpAndVersion() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(QString, firstLine);
        QProcess linotron;
        RunProgram(linotron, arguments, platform);
        // (Qt's platform may warn about the environment, never the program.)
        const QByteArray errors = linotron.readAllStandardError();
        QVERIFY2(!errors.contains("linotron"), errors.constData());
        QCOMPARE(linotron.exitCode(), 0);
        const QString output = QString::fromUtf8(linotron.readAllStandardOutput());
        QCOMPARE(output.section('\n', 0, 0), firstLine);
        QVERIFY(output.endsWith('\n'));
        if (firstLine == kUsage)
            for (const char* option : {"-h, --help", "--version", "--  "})
                QVERIFY2(output.contains(option), qPrintable(output));
    }

    void aFileNamedOnTheCommandLineOpensAtStartUp() {
        const QString path = Path("линия.linotron");
        QVERIFY(WriteAll(path, WriteLineFile(SavedLine(','), ',')));
        Start();
        modals->seen.clear();
        Main().OpenLineFile(path); // what start-up does with the file of the command line
        QCOMPARE(modals->seen, QStringList());
        QCOMPARE(Main().CurrentLine(), SavedLine(','));
        QCOMPARE(Main().windowTitle(), "линия.linotron — " + kTitle);

        program.reset();
        Start();
        modals->seen.clear();
        modals->Press("OK");
        Main().OpenLineFile(Path("нет.linotron"));
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QVERIFY2(modals->seen.value(0).contains("не открыт: Файл или каталог не существует"),
                 qPrintable(modals->seen.value(0)));
        QCOMPARE(Main().CurrentLine(), StartLine());
        QCOMPARE(Main().windowTitle(), kTitle);
    }

    // A named pipe is refused with a box, the window as it was, however it is named: on the
    // command line (which start-up hands to the window), in «Открыть…» or dropped.
    void aNamedPipeIsRefusedWithoutWaiting_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("command line") << "command line";
        QTest::newRow("«Открыть…»") << "«Открыть…»";
        QTest::newRow("dropped") << "dropped";
    }
    void aNamedPipeIsRefusedWithoutWaiting() {
        QFETCH(QString, way);
        const QString path = Path("канал.linotron");
        const TFifo fifo(path);
        QVERIFY(fifo.Made());
        Start();
        const QStringList before = Snapshot();
        modals->seen.clear();
        if (way == "command line") {
            modals->Press("OK");
            Main().OpenLineFile(path);
        } else if (way == "«Открыть…»") {
            modals->TypeFile(path).Press("OK");
            Shortcut(Qt::Key_O);
        } else {
            modals->Press("OK");
            bool accepted = false;
            Qt::DropAction action = Qt::IgnoreAction;
            Drop(path, Qt::CopyAction, accepted, action);
            QVERIFY(accepted);
            QTRY_VERIFY(!modals->seen.isEmpty());
        }
        QTRY_VERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(modals->seen.last(),
                 "box critical «Файл «" + path +
                     "» не открыт: это не обычный файл (именованный канал, устройство или "
                     "сокет).» [OK]");
        QCOMPARE(Snapshot(), before);
        QCOMPARE(Main().Document().Path(), QString());
    }

    // «Сохранить как…» over a named pipe or a device (a null device of the test's own, as
    // root): the box gives the reason, the node stays what it was and the window unsaved.
    void savingOverWhatIsNoRegularFileIsRefused_data() {
        QTest::addColumn<QString>("kind");
        for (const QString& kind : TNode::NodeKinds())
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void savingOverWhatIsNoRegularFileIsRefused() {
        QFETCH(QString, kind);
        const QString path = Path("узел.linotron");
        const TNode node(path, kind);
        QVERIFY(node.Made());
        Start();
        Fill(1, {"Медь", "16", "1", "2", "0,5", "220"});
        modals->seen.clear();
        modals->ChooseFile(Path("узел")).Press("&Да").Press("OK");
        Shortcut(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(modals->seen.value(2), "box critical «Файл «" + path +
                                            "» не сохранён: " + kNotARegularFileReason + ".» [OK]");
        const QFileInfo info(path);
        QVERIFY(info.exists() && !info.isFile() && !info.isSymLink());
        QCOMPARE(
            QDir(dir->path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList("узел.linotron"));
        QCOMPARE(Main().Document().Path(), QString());
        QCOMPARE(Main().windowTitle(), kTitle);
    }

    // A file of the kernel's named through a link in «Открыть…», as /proc/kmsg, which waits on
    // a read for ever (as root): the box, the window as it was and answering.
    void kernelFilesAreRefusedWithoutWaiting_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        for (const TKernelFile& kernel : kKernelFiles)
            if (Readable(kernel.path))
                QTest::newRow(kernel.name) << QString(kernel.path) << QString(kernel.reason);
    }
    void kernelFilesAreRefusedWithoutWaiting() {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        const QString path = Path("ядро.linotron");
        QVERIFY(QFile::link(target, path));
        Start();
        const QStringList before = Snapshot();
        const TKernelFileWatchdog watchdog;
        modals->seen.clear();
        modals->TypeFile(path).Press("OK");
        Shortcut(Qt::Key_O);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(modals->seen.last(),
                 "box critical «Файл «" + path + "» не открыт: " + reason + ".» [OK]");
        QCOMPARE(Snapshot(), before);
        QCOMPARE(Main().Document().Path(), QString());
    }

    void droppingALineFileOpensIt() {
        const QString path = Path("линия.linotron");
        QVERIFY(WriteAll(path, WriteLineFile(SavedLine(','), ',')));
        const QString text = Path("заметка.txt");
        QVERIFY(WriteAll(text, "не линия"));
        Start();
        bool accepted = false;
        Qt::DropAction action = Qt::IgnoreAction;

        // A file manager's move would delete the file: only a copy or a link is taken.
        Drop(path, Qt::MoveAction, accepted, action);
        QVERIFY(!accepted);
        Drop(text, Qt::CopyAction | Qt::MoveAction, accepted, action);
        QVERIFY(!accepted);
        QCoreApplication::processEvents();
        QCOMPARE(Main().CurrentLine(), StartLine());

        modals->seen.clear();
        Drop(path, Qt::CopyAction | Qt::MoveAction, accepted, action);
        QVERIFY(accepted);
        QCOMPARE(action, Qt::CopyAction);
        QTRY_COMPARE(Main().windowTitle(), "линия.linotron — " + kTitle);
        QCOMPARE(Main().CurrentLine(), SavedLine(','));
        QCOMPARE(modals->seen, QStringList());
    }

    void theExampleInDocsOpens() {
        Start();
        modals->seen.clear();
        modals->ChooseFile(LINOTRON_DOCS_DIR "/example.linotron").Press("OK");
        Shortcut(Qt::Key_O);
        Calculate(); // section 3 is incomplete: its box
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(Main().windowTitle(), "example.linotron — " + kTitle);
        QCOMPARE(Result(1), QString("Падение=1,03%"));
        QVERIFY(!Result(2).isEmpty());
    }

    void everyFieldHoldsWhatTheFileMayHold() {
        Start();
        for (int s = 1; s <= kSectionCount; ++s)
            for (int f = sfMaterial; f <= sfVoltage; ++f) {
                QWidget* control = Main().Control(s, TSectionField(f));
                auto* list = qobject_cast<QComboBox*>(control);
                QLineEdit* edit = list ? list->lineEdit() : static_cast<QLineEdit*>(control);
                QCOMPARE(edit->maxLength(), int(kMaxFieldLength));
            }
    }
};

// A save on a full file system: a small tmpfs, filled up, which only root may mount.
class FullDiskTest : public QObject, public TLineFileFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void failedSaveOnAFullFileSystem() {
        if (!RunningAsRoot())
            QSKIP("a full file system needs a small tmpfs, which only root may mount: not tested");
        TSmallFileSystem small;
        const QString folder = Path("папка");
        if (!small.Mount(folder, "16k"))
            QSKIP("mount refused a tmpfs (no CAP_SYS_ADMIN here): not tested");
        CheckFailedSave(small, folder, "full");
    }
};

// `line_file_window_tests [full-disk] [Qt Test options]`: the full disk runs on its own, so
// that CTest shows it as skipped when it cannot run.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool fullDisk = argc > 1 && qstrcmp(argv[1], "full-disk") == 0;
    if (fullDisk) {
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    QApplication app(argc, argv);
    LineFileWindowTest lineFiles;
    FullDiskTest fullDiskTest;
    return QTest::qExec(fullDisk ? static_cast<QObject*>(&fullDiskTest) : &lineFiles, argc, argv);
}

#include "LineFileWindowTest.moc"
