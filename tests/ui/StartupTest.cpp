// The program as start-up assembles it: the windows, the real message boxes, the About
// window, the regional decimal separator, and the end of the program with the main window.
#include "tests/support/BoxDismisser.h"
#include "tests/support/FillSection.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/RecordingDialogs.h"
#include "ui/Application.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace linotron;
using namespace linotron::testing;

namespace {

bool IsCentred(const QWidget& window) {
    const QPoint offCentre =
        window.frameGeometry().center() - window.screen()->availableGeometry().center();
    return offCentre.manhattanLength() <= 1;
}

// The items of the context menu a right click in the middle of the widget opens, which is
// closed again.
QStringList ContextMenuOf(QWidget* widget) {
    const QPoint at = widget->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return {"(no menu)"};
    QStringList items;
    for (const QAction* item : menu->actions())
        if (!item->isSeparator())
            items << item->text().section(u'\t', 0, 0); // without the shortcut
    menu->close();
    return items;
}

// Chooses the item of the context menu a right click in the middle of the control opens.
void ChooseFromContextMenu(QWidget* control, const QString& item) {
    QWidget* window = control->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      control->mapTo(window, control->rect().center()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY2(menu, "no context menu");
    for (QAction* action : menu->actions())
        if (action->text().remove(u'&').section(u'\t', 0, 0) == item) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            QVERIFY(!menu->isVisible());
            return;
        }
    menu->close();
    QFAIL(qPrintable("no item " + item));
}

} // namespace

class StartupTest : public QObject, public TProgramFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { Start(); }
    void cleanup() { Stop(); }

    void windowsAtStart() {
        QCOMPARE(QCoreApplication::applicationName(), QString("Падение напряжения"));
        QVERIFY(Main().isVisible());
        QVERIFY(!program->ReportWindow().isVisible());
        QVERIFY(!program->AboutWindow().isVisible());
        QCOMPARE(QApplication::activeWindow(), &Main());
        const QPoint offCentre =
            Main().frameGeometry().center() - Main().screen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 1, "the main window opens centred");
    }

    void menuBarOverflowArrow() {
        // The menu bar's hidden overflow button still has its arrow, now the style's own pixmap
        // rather than the icon theme's.
        const auto* overflow =
            Main().menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(overflow);
        QVERIFY(!overflow->icon().isNull());
        QVERIFY(!overflow->icon().pixmap(QSize(16, 16)).isNull());
    }

    void realMessageBoxes() {
        // Section 1 incomplete: the message box, then (in the same run) nothing else.
        TBoxDismisser dismisser;
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(dismisser.seen.size(), size_t(1));
        const TBoxDismisser::TSeenBox& box = dismisser.seen[0];
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.title, QString("Падение напряжения"));
        QCOMPARE(box.text, QString("Введите все значения для участка №1."));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The focus the main window gives back when it is active again (the offscreen
        // platform leaves no window active once the box has gone).
        QCOMPARE(Main().focusWidget()->objectName(), QString("Edit4"));
    }

    void realErrorBox() {
        FillSection(Main(), 1, {"Медь", "16", "20", "12.5", "1,2", "220"});
        TBoxDismisser dismisser;
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(dismisser.seen.size(), size_t(1));
        const TBoxDismisser::TSeenBox& box = dismisser.seen[0];
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, QString("Падение напряжения"));
        QCOMPARE(box.text, QString("'12.5' is not a valid floating point value."));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // Nothing after the bad number ran; the program carries on.
        QCOMPARE(Find<QLabel>("Label17")->text(), QString());
        QVERIFY(Main().isVisible());
    }

    void boxesShowMarkupAsTyped() {
        // Markup in a current field, as a line file may hold it (typing and pasting keep it
        // out), reaches the error box as the text it is.
        FillSection(Main(), 1, {"Медь", "16", "<b>5</b>", "100", "0,9", "220"});
        TBoxDismisser dismisser;
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(dismisser.seen.size(), size_t(1));
        QCOMPARE(dismisser.seen[0].text,
                 QString("'<b>5</b>' is not a valid floating point value."));
        QCOMPARE(dismisser.seen[0].format, Qt::PlainText);

        // Typed into a list, it selects no entry: the message box is plain text too.
        FillSection(Main(), 1, {"<i>Медь</i>", "16", "5", "100", "0,9", "220"});
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(dismisser.seen.size(), size_t(2));
        QCOMPARE(dismisser.seen[1].icon, QMessageBox::NoIcon);
        QCOMPARE(dismisser.seen[1].format, Qt::PlainText);
    }

    // A paste keeps what typing the clipboard's characters one by one would let through,
    // by Shift+Insert, by the context menu's «Вставить» and, where the platform has a
    // selection (X11), by the middle button alike, at the cursor; the material list has no
    // filter and takes the text whole. (Ctrl+V types a control character, which the fields
    // swallow: main_form_input_tests.)
    void pasteObeysTheFilter_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("text");
        for (const QString how : {"Shift+Insert", "«Вставить»", "middle button"}) {
            QTest::newRow(qPrintable("current, " + how)) << "Edit2" << how << "12,5 A.0-x"
                                                         << "12,5.0";
            QTest::newRow(qPrintable("cos φ, no digit, " + how)) << "Edit4" << how << "abc\tж"
                                                                 << "";
            QTest::newRow(qPrintable("voltage, " + how)) << "ComboBox11" << how << "3,8.0 В"
                                                         << "380";
            QTest::newRow(qPrintable("material, no filter, " + how))
                << "ComboBox2" << how << "Медь 1,5"
                << "Медь 1,5";
        }
    }
    void pasteObeysTheFilter() {
        QFETCH(QString, control);
        QFETCH(QString, how);
        QFETCH(QString, clipboard);
        QFETCH(QString, text);
        QWidget* target = Find(control);
        if (auto* list = qobject_cast<QComboBox*>(target))
            target = list->lineEdit();
        if (how == "middle button") {
            if (!QApplication::clipboard()->supportsSelection())
                QSKIP("this platform has no selection to paste");
            QApplication::clipboard()->setText(clipboard, QClipboard::Selection);
            QTest::mouseClick(target, Qt::MiddleButton, {}, target->rect().center());
        } else {
            QApplication::clipboard()->setText(clipboard);
            Find(control)->setFocus();
            if (how == "«Вставить»")
                ChooseFromContextMenu(Find(control), "Вставить");
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
        }
        auto* list = qobject_cast<QComboBox*>(Find(control));
        QCOMPARE(list ? list->currentText() : Find<QLineEdit>(control)->text(), text);
    }

    void cosineWarningThenResult() {
        FillSection(Main(), 1, {"Алюминий", "240", "100", "200", "1,2", "380"});
        TBoxDismisser dismisser;
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(dismisser.seen.size(), size_t(1));
        QCOMPARE(dismisser.seen[0].text, QString("Косинус не может быть больше еденицы."));
        QCOMPARE(Find<QLabel>("Label6")->text(), QString("Падение=1,37%"));
        QVERIFY(Find("Button3")->isEnabled());
    }

    void reportWindowFromTheMainWindow() {
        FillSection(Main(), 1, kWorkedExample);
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QTest::mouseClick(Find("Button3"), Qt::LeftButton);
        QVERIFY(program->ReportWindow().isVisible());
    }

    void otherWindowsMadeOnFirstUse() {
        // Start-up and a calculation make neither the report nor the About window.
        QCOMPARE(TopLevel<TForm2>().size(), 0);
        QCOMPARE(TopLevel<TForm7>().size(), 0);
        FillSection(Main(), 1, kWorkedExample);
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(TopLevel<TForm2>().size(), 0);

        // The first «Отчёт» makes the report window and shows it centred in front with the
        // whole report; a second one, after it was closed, uses the same window again.
        QTest::mouseClick(Find("Button3"), Qt::LeftButton);
        const QList<TForm2*> reports = TopLevel<TForm2>();
        QCOMPARE(reports.size(), 1);
        TForm2* report = reports[0];
        QVERIFY(QTest::qWaitForWindowActive(report));
        QVERIFY2(IsCentred(*report), "the report window opens centred");
        const QString text = report->findChild<QTextEdit*>("RichEdit1")->toPlainText();
        QVERIFY2(text.contains("Падение=1,03%"), qPrintable(text));
        QTest::mouseClick(report->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        QVERIFY(!report->isVisible());
        QTest::mouseClick(Find("Button3"), Qt::LeftButton);
        QCOMPARE(TopLevel<TForm2>(), reports);
        QVERIFY(QTest::qWaitForWindowActive(report));
        QCOMPARE(&program->ReportWindow(), report);
        QCOMPARE(TopLevel<TForm7>().size(), 0);

        // The first «О программе» makes the About window, centred in front.
        QMenuBar* bar = Main().menuBar();
        QAction* n2 = bar->findChild<QAction*>("N2");
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(n2).center());
        const QList<TForm7*> abouts = TopLevel<TForm7>();
        QCOMPARE(abouts.size(), 1);
        QVERIFY(QTest::qWaitForWindowActive(abouts[0]));
        QVERIFY2(IsCentred(*abouts[0]), "the About window opens centred");
        QCOMPARE(&program->AboutWindow(), abouts[0]);
    }

    void aboutWindow() {
        QMenuBar* bar = Main().menuBar();
        QAction* n2 = bar->findChild<QAction*>("N2");
        QVERIFY(n2);
        for (int i = 0; i < 2; ++i) { // a second time while open: brought to the front
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(n2).center());
            TForm7& about = program->AboutWindow();
            QVERIFY(about.isVisible());
            QVERIFY(!about.isModal());
            QVERIFY(QTest::qWaitForWindowActive(&about));
            Main().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&Main()));
        }
        TForm7& about = program->AboutWindow();
        QCOMPARE(about.windowTitle(), QString("О программе"));
        const QPoint offCentre =
            about.frameGeometry().center() - about.screen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 1, "the About window opens centred");
        QVERIFY(!about.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!about.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        struct {
            const char* name;
            QRect geometry;
            int pixelSize;
            bool bold;
        } labels[] = {{"Label3", {48, 8, 233, 25}, 19, false},
                      {"Label1", {16, 56, 297, 33}, 16, true},
                      {"Label2", {16, 96, 297, 33}, 16, true}};
        for (const auto& l : labels) {
            auto* label = about.findChild<QLabel*>(l.name);
            QVERIFY(label);
            QCOMPARE(label->geometry(), l.geometry);
            QCOMPARE(label->font().pixelSize(), l.pixelSize);
            QCOMPARE(label->font().bold(), l.bold);
            QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        }
        QCOMPARE(about.findChild<QLabel*>("Label3")->text(), QString("Линотрон v1.0"));
        QCOMPARE(about.findChild<QLabel*>("Label2")->text(),
                 QString("email:" LINOTRON_CONFIGURED_EMAIL));
        about.close(); // the close box hides it
        QVERIFY(!about.isVisible());
        QVERIFY(Main().isVisible());
    }

    // Esc closes the About window as it closes every dialog; the main window stays.
    void escapeClosesTheAboutWindow() {
        QMenuBar* bar = Main().menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(bar->findChild<QAction*>("N2")).center());
        TForm7& about = program->AboutWindow();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
        QVERIFY(Main().isVisible());
    }

    void closingEndsTheProgram_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("othersOpen"); // the report and About windows shown first
        for (const char* way : {"Выход button", "Выход menu item", "close box"})
            QTest::newRow(way) << QString(way) << true;
        QTest::newRow("close box, no other window ever made") << QString("close box") << false;
    }
    void closingEndsTheProgram() {
        QFETCH(QString, how);
        QFETCH(bool, othersOpen);
        if (othersOpen) {
            program->ReportWindow().Show();
            program->AboutWindow().ShowInFront();
        }
        QVERIFY(CloseThe(how));
        QCOMPARE(TopLevel<TForm2>().size(), othersOpen ? 1 : 0);
        QCOMPARE(TopLevel<TForm7>().size(), othersOpen ? 1 : 0);
        QVERIFY(!program->ReportWindow().isVisible());
        QVERIFY(!program->AboutWindow().isVisible());
    }

    // Qt's own texts are Russian, as the program's are: the context menus of a field and of
    // the report (the file dialog's are tested with line files).
    void qtsOwnTextsAreRussian() {
        const QStringList items = {"&Отменить действие", "&Повторить действие", "&Вырезать",
                                   "&Копировать",        "В&ставить",           "Удалить",
                                   "Выделить всё"};
        QCOMPARE(ContextMenuOf(Find("Edit2")), items);
        TForm2& report = program->ReportWindow();
        report.Show();
        QVERIFY(QTest::qWaitForWindowActive(&report));
        QCOMPARE(ContextMenuOf(report.findChild<QTextEdit*>("RichEdit1")->viewport()), items);
    }

    void decimalSeparatorOfTheLocale() {
        QCOMPARE(DecimalSeparatorOf(QLocale(QLocale::Russian, QLocale::Russia)), ',');
        QCOMPARE(DecimalSeparatorOf(QLocale(QLocale::English, QLocale::UnitedStates)), '.');
        QCOMPARE(DecimalSeparatorOf(QLocale(QLocale::German, QLocale::Germany)), ',');
    }

    void russianSettingsEndToEnd() {
        // This test program runs with LC_ALL=ru_RU.UTF-8 (see CMakeLists.txt).
        TRecordingDialogs dialogs;
        TLinotron russian(dialogs, DecimalSeparatorOf(QLocale::system()));
        TForm1& form = russian.MainWindow();
        FillSection(form, 1, kWorkedExample);
        QTest::mouseClick(form.findChild<QWidget*>("Button1"), Qt::LeftButton);
        QCOMPARE(dialogs.log, QStringList());
        QCOMPARE(form.findChild<QLabel*>("Label6")->text(), QString("Падение=1,03%"));
    }
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
