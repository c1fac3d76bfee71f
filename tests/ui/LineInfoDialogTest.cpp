// «Файл» → «Сведения о линии…» in the program as start-up assembles it: the dialog typed
// into and confirmed with Enter, its refusals in the real message box, the report's title
// block, and the information kept in the line file, marked unsaved when changed and emptied
// by «Новая линия».
#include "tests/support/BoxDismisser.h"
#include "tests/support/FillSection.h"
#include "tests/support/Keyboard.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ReadBack.h"
#include "tests/support/ReportLines.h"
#include "ui/Application.h"

#include <QClipboard>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace linotron;
using namespace linotron::testing;

namespace {

const QStringList kFields = {"LineInfoObject", "LineInfoDesignation", "LineInfoAuthor"};

// The title block as the report gives it for the three fields and today's date.
QStringList TitleLines(const QString& object, const QString& designation, const QString& author) {
    const QString indent(10, u' ');
    return {indent + "Объект: " + object, indent + "Обозначение линии: " + designation,
            indent + "Выполнил: " + author,
            indent +
                "Дата: " + QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)};
}

} // namespace

class LineInfoDialogTest : public QObject, public TProgramFixture {
    Q_OBJECT

    QStringList opened;          // the fields' texts each time the dialog was answered
    std::vector<QString> boxes;  // the texts of the boxes over it
    QStringList focusAfterBoxes; // the field that had the focus after each box

    // Opens «Файл» → «Сведения о линии…» and types each script into the dialog in turn
    // (keys to the focused field, Keyboard.h), one each time the dialog is active with no
    // box over it; the boxes are answered with OK. With no script left, Esc.
    void AnswerTheDialog(QStringList scripts) {
        opened.clear();
        focusAfterBoxes.clear();
        TBoxDismisser dismisser;
        bool pending = false;
        dismisser.other = [&](QWidget& modal) {
            if (modal.objectName() != "LineInfoDialog" || pending)
                return;
            pending = true;
            // From a timer of its own: a refusal's box waits over the dialog, and the
            // dismisser's timer must be free to answer it.
            QTimer::singleShot(0, &context, [&, dialog = QPointer<QWidget>(&modal)] {
                pending = false;
                if (!dialog || QApplication::activeModalWidget() != dialog)
                    return;
                // Once a box has closed, the window system makes the dialog active again (the
                // offscreen platform leaves that to the program), and the keys go to it.
                if (QApplication::activeWindow() != dialog) {
                    dialog->activateWindow();
                    return;
                }
                QStringList texts;
                for (const QString& name : kFields)
                    texts << FindChild<QLineEdit>(*dialog, name)->text();
                opened << texts.join(" | ");
                QWidget* focused = QApplication::focusWidget();
                if (dismisser.seen.size() > static_cast<size_t>(focusAfterBoxes.size()))
                    focusAfterBoxes << (focused ? focused->objectName() : QString("(none)"));
                if (scripts.isEmpty())
                    QTest::keyClick(dialog, Qt::Key_Escape);
                else
                    Type(scripts.takeFirst());
            });
        };
        ClickMenuItem(Find<QMenu>("FileMenu"), "FileInfo");
        boxes.clear();
        for (const auto& box : dismisser.seen)
            boxes.push_back(box.text);
    }

    QStringList Report() {
        QTest::mouseClick(Find("Button3"), Qt::LeftButton);
        return ReportLinesText(
                   *program->ReportWindow().findChild<QTextEdit*>("RichEdit1")->document())
            .split(u'\n');
    }

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { Start(); }
    void cleanup() { Stop(); }

    // Typed field by field, Tab between them, Enter in the last: the report starts with them
    // and the date, before the original's report, and its pages name the object. The dialog
    // offers them again; Esc there changes nothing.
    void typedAndTakenWithEnter() {
        FillSection(Main(), 1, kWorkedExample);
        Calculate();
        const QStringList original = Report();
        AnswerTheDialog({"Жилой дом №5<Tab>ЩР-1 — ЩО-3<Tab>Иванов И. И.<Enter>"});
        QCOMPARE(opened, QStringList(" |  | "));
        QCOMPARE(boxes, std::vector<QString>());
        const QStringList report = Report();
        const QStringList title = TitleLines("Жилой дом №5", "ЩР-1 — ЩО-3", "Иванов И. И.");
        QCOMPARE(report.mid(0, 4), title);
        QCOMPARE(report.mid(4), original);
        auto* view = program->ReportWindow().findChild<QTextEdit*>("RichEdit1");
        QCOMPARE(view->documentTitle(), QString("Жилой дом №5")); // the footers' name

        // Enter in the first field takes the dialog too; emptied fields are left out.
        AnswerTheDialog({"<Ctrl+A><BS><Tab><Tab><Ctrl+A>Петров<Enter>", "<Esc>"});
        QCOMPARE(opened, QStringList("Жилой дом №5 | ЩР-1 — ЩО-3 | Иванов И. И."));
        QCOMPARE(Report().mid(0, 4), QStringList({"          Обозначение линии: ЩР-1 — ЩО-3",
                                                  "          Выполнил: Петров", title[3], ""}));
        QCOMPARE(view->documentTitle(), QString());

        AnswerTheDialog({"Склад<Esc>"});
        QCOMPARE(opened, QStringList(" | ЩР-1 — ЩО-3 | Петров"));
        QCOMPARE(Report().mid(0, 2), QStringList({"          Обозначение линии: ЩР-1 — ЩО-3",
                                                  "          Выполнил: Петров"}));
    }

    // A control character or more than 200 characters, pasted: a box names the field, the
    // dialog stays with the texts as they were typed and the refused field has the focus;
    // once mended, Enter takes them.
    void refusalsNameTheFieldAndKeepTheTexts() {
        const QString tooLong = QString(201, u'ж');
        QGuiApplication::clipboard()->setText("ЩР-1\tЩО-3");
        AnswerTheDialog({"Дом<Tab><Ctrl+V><Enter>", "<Ctrl+A>ЩР-1<Tab>Петров<Enter>"});
        QCOMPARE(boxes, std::vector<QString>({"В поле «Обозначение линии» не может быть "
                                              "управляющих символов (табуляции, перевода строки "
                                              "и других)."}));
        QCOMPARE(opened, QStringList({" |  | ", "Дом | ЩР-1\tЩО-3 | "}));
        QCOMPARE(focusAfterBoxes, QStringList("LineInfoDesignation"));

        QGuiApplication::clipboard()->setText(tooLong);
        AnswerTheDialog({"<Tab><Tab><Ctrl+A><Ctrl+V><Enter>", "<BS><Enter>"});
        QCOMPARE(boxes,
                 std::vector<QString>({"В поле «Выполнил» не больше 200 знаков, а введено 201."}));
        QCOMPARE(opened, QStringList({"Дом | ЩР-1 | Петров", "Дом | ЩР-1 | " + tooLong}));
        QCOMPARE(focusAfterBoxes, QStringList("LineInfoAuthor"));

        FillSection(Main(), 1, kWorkedExample);
        Calculate();
        QCOMPARE(Report().mid(0, 3), TitleLines("Дом", "ЩР-1", tooLong.left(200)).mid(0, 3));
    }

    // The information is the line's: a change marks the file in use unsaved, a save keeps it,
    // «Новая линия» empties it and opening the file brings it back.
    void keptInTheLineFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("линия.linotron");
        {
            TModalScript modals;
            modals.ChooseFile(dir.filePath("линия"));
            ClickMenuItem(Find<QMenu>("FileMenu"), "FileSaveAs");
            QVERIFY2(modals.Done(), qPrintable(modals.seen.join('\n')));
        }
        QCOMPARE(Main().windowTitle(), QString("линия.linotron — Падение напряжения"));
        QVERIFY(!ReadAll(path).contains("info"));

        AnswerTheDialog({"Котельная<Enter>"});
        QCOMPARE(Main().windowTitle(), QString("*линия.linotron — Падение напряжения"));
        // The same texts again are no change.
        ClickMenuItem(Find<QMenu>("FileMenu"), "FileSave");
        QCOMPARE(Main().windowTitle(), QString("линия.linotron — Падение напряжения"));
        QVERIFY2(ReadAll(path).contains("\"info\": {\n        \"object\": \"Котельная\"\n    }"),
                 ReadAll(path).constData());
        AnswerTheDialog({"<Enter>"});
        QCOMPARE(Main().windowTitle(), QString("линия.linotron — Падение напряжения"));

        ClickMenuItem(Find<QMenu>("FileMenu"), "FileNew");
        AnswerTheDialog({});
        QCOMPARE(opened, QStringList(" |  | "));

        {
            TModalScript modals;
            modals.ChooseFile(path);
            ClickMenuItem(Find<QMenu>("FileMenu"), "FileOpen");
            QVERIFY2(modals.Done(), qPrintable(modals.seen.join('\n')));
        }
        AnswerTheDialog({});
        QCOMPARE(opened, QStringList("Котельная |  | "));
    }
};

QTEST_MAIN(LineInfoDialogTest)
#include "LineInfoDialogTest.moc"
