// The report window in a real Qt event loop: its look, IReportView as the report command uses
// it, real key and mouse events, closing and reopening, and a save that fails while writing
// (the other saves are report_save_tests', which read the files back with Linux tools).
#include "report/Unit4.h"
#include "tests/support/FailingDevice.h"
#include "tests/support/ModalScript.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/ReportScenes.h"
#include "tests/support/ScriptedMainFormView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace linotron;
using namespace linotron::testing;

namespace {

struct TBlock {
    QString text;
    Qt::Alignment alignment;
};

// An empty document still holds one block, so the list has at least one entry. The mask drops the
// vertical and absolute flags, which lets a centred paragraph compare equal to plain
// Qt::AlignHCenter.
QList<TBlock> Blocks(const QTextEdit& edit) {
    QList<TBlock> blocks;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
        blocks.append({b.text(), b.blockFormat().alignment() & Qt::AlignHorizontal_Mask});
    return blocks;
}

} // namespace

class ReportWindowTest : public QObject {
    Q_OBJECT

    TRecordingDialogs dialogs;
    std::unique_ptr<TForm2> form;
    // A child of the form and deleted with it, so it may be used just between init() and
    // cleanup().
    QTextEdit* edit = nullptr;

private slots:
    void init() {
        form = std::make_unique<TForm2>(dialogs);
        edit = form->findChild<QTextEdit*>("RichEdit1");
        // A failure here makes Qt Test skip the test slot, so the tests can use edit without
        // checking it.
        QVERIFY(edit);
    }
    // Runs after a failed test too, so its window does not stay open beside the next one's.
    void cleanup() { form.reset(); }

    void isCreatedHiddenWithItsLook() {
        QVERIFY(!form->isVisible());
        QCOMPARE(form->windowTitle(), QString("Отчёт"));
        QCOMPARE(form->size(), QSize(642, 357));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // pixelSize() is -1 for a font set in points, so this also requires a size given in
        // pixels.
        QCOMPARE(form->font().pixelSize(), 11);

        QCOMPARE(edit->geometry(), QRect(8, 8, 625, 281));
        QVERIFY(!edit->isReadOnly());
        QCOMPARE(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(edit->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
        // Geometry is x, y, width, height within the form. The buttons stand 15 pixels apart: 224
        // + 97 = 321 and the next starts at 336, which ends at 433 before the one at 448.
        const struct {
            const char* name;
            const char* caption;
            QRect geometry;
        } buttons[] = {{"Button1", "Печать", {224, 312, 97, 25}},
                       {"Button2", "Выход", {336, 312, 97, 25}},
                       {"Button3", "Сохранить…", {448, 312, 97, 25}}};
        for (const auto& b : buttons) {
            auto* button = form->findChild<QPushButton*>(b.name);
            QVERIFY2(button, b.name);
            QCOMPARE(button->text(), QString(b.caption));
            QCOMPARE(button->geometry(), b.geometry);
        }
    }

    // The disk fills up half-way through the new file (a failing device, so that this runs on
    // any machine and under Wine): the error names the file and the system's reason, nothing
    // of the new file is left, and the view keeps the report.
    void aSaveThatFailsWhileWritingLeavesNoFileAndTheView() {
        ScriptedMainFormView view;
        ShowFiveSections(view);
        RunReportCommand(view, *form);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Taken before the save, for the comparison after it.
        const QString report = edit->toPlainText();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("отчёт.txt");

        // Half the length falls short of the whole text whether it is counted in characters or in
        // UTF-8 bytes, since no character takes fewer bytes than UTF-16 units.
        const TFailingSaves failing(report.size() / 2);
        TModalScript modals;
        // The answer has to be queued before the click: the checks follow the click at once,
        // without waiting for a dialog.
        modals.ChooseFile(path, "Текст UTF-8 (*.txt)");
        QTest::mouseClick(form->findChild<QPushButton*>("Button3"), Qt::LeftButton);
        QVERIFY2(modals.Done(), qPrintable(modals.seen.join('\n')));
        QCOMPARE(modals.unexpected, QStringList());
        // Comparing the whole log requires exactly one message, not merely that the error is among
        // them.
        QCOMPARE(dialogs.log, QStringList({"error: Файл " + QuotedFileName(path) +
                                           " не сохранён: " + FullDiskReason()}));
        dialogs.log.clear(); // the window's recorder outlives the test
        // Hidden files are listed as well, so a leftover temporary file with a dotted name would
        // also fail the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(edit->toPlainText(), report);
        QVERIFY(form->isVisible());
    }

    void reportCommandFillsTheViewLineByLine() {
        ScriptedMainFormView view;
        ShowFiveSections(view);
        RunReportCommand(view, *form);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        // The expected lines are composed from the same view, so this test compares the window
        // with the composer's output, not with fixed wording.
        const std::vector<TReportLine> lines = ComposeReport(view);
        const QList<TBlock> blocks = Blocks(*edit);
        // Every added line ends with a line break: one empty paragraph follows the last.
        QCOMPARE(blocks.size(), qsizetype(lines.size() + 1));
        // The size check above returns on a mismatch, which keeps blocks[i] in range here.
        for (size_t i = 0; i < lines.size(); ++i) {
            QCOMPARE(blocks[i].text, QString::fromStdString(lines[i].text));
            QCOMPARE(blocks[i].alignment,
                     lines[i].alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
        }
        QVERIFY(blocks.last().text.isEmpty());
    }

    // The report opens at its first line, whole, however long it is, and so does the next one
    // after the user scrolled down.
    void reportIsShownFromItsFirstLine() {
        ScriptedMainFormView view;
        ShowFiveSections(view);
        // The first pass ends scrolled to the bottom, and the second must bring the view back to
        // the top.
        for (int report = 0; report < 2; ++report) {
            RunReportCommand(view, *form);
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            QScrollBar* bar = edit->verticalScrollBar();
            QVERIFY(bar->maximum() > bar->minimum()); // five sections are more than the view holds
            QCOMPARE(bar->value(), bar->minimum());
            const QRectF first = edit->document()->documentLayout()->blockBoundingRect(
                edit->document()->firstBlock());
            // The layout measures from the top of the document; subtracting the scroll position
            // gives viewport coordinates. A line from 4 to 18 stays there at scroll position 0,
            // but at 10 its top would be -6 and the check would fail.
            const QRectF shown = first.translated(0, -bar->value());
            QVERIFY2(
                shown.top() >= 0 && shown.bottom() <= edit->viewport()->height(),
                qPrintable(QString("first line at %1 to %2").arg(shown.top()).arg(shown.bottom())));
            bar->setValue(bar->maximum());
        }
    }

    void fontSizeCoversTheWholeTextAndWhatIsTypedAfter() {
        form->Show();
        form->AddLine("до");
        // Set between the two lines, so the size has to reach text already present as well as text
        // added or typed later.
        form->SetFontSize(12);
        form->AddLine("после");
        Type(edit, "набрано");
        // A fragment is a run of text in one character format, so text left in another size would
        // show up as a fragment of its own. Empty paragraphs have none.
        for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                QCOMPARE(it.fragment().charFormat().font().pointSize(), 12);
        // Without this, the loop would pass even if the typing had never reached the view.
        QVERIFY(edit->toPlainText().contains("набрано"));
    }

    void clearEmptiesTheViewAndReturnsToLeftAlignment() {
        form->Show();
        form->SetAlignment(taCenter);
        form->AddLine("в центре");
        form->Clear();
        QVERIFY(edit->toPlainText().isEmpty());
        form->AddLine("слева");
        const QList<TBlock> blocks = Blocks(*edit);
        // The added line and the empty paragraph after it; anything left from before Clear() would
        // make more.
        QCOMPARE(blocks.size(), 2);
        QCOMPARE(blocks[0].text, QString("слева"));
        QCOMPARE(blocks[0].alignment, Qt::AlignLeft);
    }

    void isCentredOnTheDesktopWhenShown() {
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QRect desktop = form->screen()->availableGeometry();
        // Whole pixels allow a difference of one: a frame 357 high on a desktop 600 high leaves
        // 243 to split, so its top is 121 or 122 and its centre 299 or 300, against the desktop's
        // 299.
        QVERIFY(qAbs(form->frameGeometry().center().x() - desktop.center().x()) <= 1);
        QVERIFY(qAbs(form->frameGeometry().center().y() - desktop.center().y()) <= 1);
    }

    void tabOrderIsRichEdit1Button1Button2Button3() {
        form->Show();
        // focusWidget() is null while no window of the application is active, so the focus checks
        // have to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        edit->setFocus();
        QCOMPARE(QApplication::focusWidget(), edit);
        // Starting from the view, the fourth Tab wraps round to it again.
        const QStringList expected = {"Button1", "Button2", "Button3", "RichEdit1"};
        for (const QString& name : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        // Tab moved on instead of typing into the view.
        QVERIFY(edit->toPlainText().isEmpty());
    }

    // A second report while the window is open replaces the first and brings the window in
    // front of the main window.
    void secondReportReplacesTheFirstAndComesToTheFront() {
        QWidget mainWindow;
        mainWindow.show();
        ScriptedMainFormView view;
        ShowFiveSections(view);
        RunReportCommand(view, *form);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));

        // The main window takes the activation first, so the report window can become active below
        // only if the second report brings it forward.
        mainWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
        // A new view drops the five sections; only section 1 is filled again, so each heading
        // counted below may occur once.
        view = ScriptedMainFormView();
        view.Fill(1, "Алюминий", "25", "7", "50", "1", "220");
        view.Text(1, sfResult) = "Падение=0,50%";
        view.total = "ПАДЕНИЕ=0,50%";
        RunReportCommand(view, *form);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(mainWindow.isVisible());
        // Not modal: the main window still takes clicks beside it.
        QCOMPARE(form->windowModality(), Qt::NonModal);
        QVERIFY(!QApplication::activeModalWidget());
        QPushButton mainButton(&mainWindow);
        // A child added to a window already on screen stays hidden until it is shown itself.
        mainButton.show();
        bool clicked = false;
        connect(&mainButton, &QPushButton::clicked, [&] { clicked = true; });
        QTest::mouseClick(&mainButton, Qt::LeftButton);
        QVERIFY(clicked);

        const QString text = edit->toPlainText();
        QCOMPARE(text.count("У Ч А С Т О К"), 1);
        QCOMPARE(text.count(" П А Д Е Н И Е"), 1);
        QVERIFY(text.contains("Падение=0,50% ,"));
        QVERIFY(!text.contains("Медь"));
    }

    void exitHidesAndTheNextReportShowsItAgainFresh() {
        ScriptedMainFormView view;
        ShowFiveSections(view);
        RunReportCommand(view, *form);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Marks this report's content, to tell a kept text from a freshly composed one.
        Type(edit, "правка");

        QTest::mouseClick(form->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        QVERIFY(!form->isVisible());
        // Hidden, not destroyed: the content, edit included, stays until the next report.
        QVERIFY(edit->toPlainText().contains("правка"));

        // A changed length proves that the next report reads the view anew.
        view.Text(2, sfLength) = "777";
        RunReportCommand(view, *form);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(edit->toPlainText().contains("Длинна участка  =  777 м ,"));
        QVERIFY(!edit->toPlainText().contains("правка"));
    }

    void closeBoxHidesTheWindowOnly() {
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->AddLine("остаётся");
        // The form belongs to the unique_ptr, so closing must not delete it: both the form and
        // edit are used again below.
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
        QVERIFY(edit->toPlainText().contains("остаётся"));
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // Esc closes the window, whichever of its controls has the focus; the report stays.
    void escapeClosesTheWindow() {
        for (const char* focus : {"RichEdit1", "Button1", "Button3"}) {
            form->Show();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
            form->AddLine("остаётся");
            form->findChild<QWidget*>(focus)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY2(!form->isVisible(), focus);
        }
        QCOMPARE(edit->toPlainText().count("остаётся"), 3);
        QVERIFY(dialogs.log.isEmpty());
    }

    // Ctrl+Z in a fresh report takes back nothing of it: undo starts at the composed report
    // and takes back the user's own edits only, in the first report and in the next one.
    void undoStartsAtTheComposedReport() {
        ScriptedMainFormView view;
        ShowFiveSections(view);
        for (int report = 0; report < 2; ++report) {
            RunReportCommand(view, *form);
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
            const QString composed = edit->toPlainText();
            edit->setFocus();
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(edit->toPlainText(), composed);
            TypeAtTheMaterialLine(*edit, " (новый кабель)");
            QVERIFY(edit->toPlainText().contains("(новый кабель)"));
            for (int i = 0; i < 40; ++i)
                QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(edit->toPlainText(), composed);
            QVERIFY(!edit->document()->isUndoAvailable());
        }
    }

    void userCanEditTheReport() {
        ScriptedMainFormView view;
        ShowFiveSections(view);
        RunReportCommand(view, *form);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
        Type(edit, "Объект: склад");
        // Equality with the typed text alone holds because the report's first paragraph is empty;
        // a report starting with text would need a different check.
        QCOMPARE(edit->document()->firstBlock().text(), QString("Объект: склад"));
        // The recorder is shared, so this also relies on earlier tests leaving its log empty.
        QVERIFY(dialogs.log.isEmpty());
    }
};

int main(int argc, char** argv) {
    // QApplication picks its platform plugin on construction, so the default must be set before
    // it. A value already in the environment wins, which allows a run on a real display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ReportWindowTest test;
    // The result is the number of failed tests, so any failure gives a non-zero exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "ReportWindowTest.moc"
