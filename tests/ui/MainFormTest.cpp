// The main window on Qt's event loop: layout, start state, key filters, the Enter chain,
// unlocking by mouse movement, the commands and the boxes they show (recorded).
#include "Recorders.h"
#include "Unit3.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace linotron;
using namespace linotron::testing;

namespace {

// Section rows as the window must show them: caption label, then the controls in the
// order material, cross-section, current, length, cosPhi, voltage, result.
const QStringList kRows[] = {
    {"Label8", "ComboBox2", "ComboBox1", "Edit2", "Edit3", "Edit4", "ComboBox11", "Label6"},
    {"Label16", "ComboBox4", "ComboBox3", "Edit1", "Edit6", "Edit7", "ComboBox12", "Label13"},
    {"Label25", "ComboBox6", "ComboBox5", "Edit9", "Edit10", "Edit11", "ComboBox13", "Label22"},
    {"Label33", "ComboBox8", "ComboBox7", "Edit13", "Edit14", "Edit15", "ComboBox14", "Label30"},
    {"Label41", "ComboBox10", "ComboBox9", "Edit17", "Edit18", "Edit19", "ComboBox15", "Label38"},
};
// Top edge of each section's row in the client area, indexed like kRows. layout_data shifts the
// column rectangles down by these, so section 3's Edit9, in the column at x 296, is expected at
// (296, 96).
constexpr int kRowTops[] = {32, 64, 96, 128, 160};

// One valid section: material, cross-section, current, length, cosPhi, voltage.
const QStringList kSection = {"Алюминий", "240", "100", "200", "0,9", "380"};

} // namespace

// Drives a real TForm1 through key and mouse events, while the boxes and the report it would show
// go to recorders that the tests read back. Qt Test runs each private slot as a test; a slot
// ending in _data supplies the rows for the slot of the same name, and init and cleanup give every
// row a new window. Sections are numbered from 1 in the helpers, while kRows counts from 0. The
// helpers abort the run through qFatal when a control is missing, so the tests use their results
// without a null check.
class MainFormTest : public QObject {
    Q_OBJECT

    TRecordingDialogs dialogs;
    TRecordingReportView report;
    TCalcState state;
    // Declared last so that it is destroyed first: the window works with the recorders and the
    // state above, which must outlive it.
    std::unique_ptr<TForm1> form;

    // Looks a control up by object name and by type: asking for a QLabel under the name of a list
    // ends the run just as an unknown name does. The default QWidget accepts any control.
    template <typename T = QWidget> T* Find(const QString& name) {
        T* found = form->findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    // Sets a section's texts directly, as if typed.
    void Fill(int section, const QStringList& texts) {
        // Column 0 of a row is the caption, so text i goes to column i + 1: for section 4,
        // texts[1] lands in ComboBox7. A list shorter than six would leave the remaining controls
        // as they were.
        for (int i = 0; i < texts.size(); ++i) {
            QWidget* w = Find(kRows[section - 1][i + 1]);
            // Setting the text in code works on disabled controls too and bypasses the key
            // filters, so a locked section can be filled, and with texts that could not be typed.
            if (auto* list = qobject_cast<QComboBox*>(w))
                list->setEditText(texts[i]);
            else
                static_cast<QLineEdit*>(w)->setText(texts[i]);
        }
    }
    QString Text(const QString& name) {
        // Takes the name of a list or of an edit field; the cast at the end is unchecked, so a
        // label or button must not be passed.
        QWidget* w = Find(name);
        if (auto* list = qobject_cast<QComboBox*>(w))
            return list->currentText();
        return static_cast<QLineEdit*>(w)->text();
    }
    bool SectionEnabled(int section) {
        bool all = true, any = false;
        // Columns 1 to 6 are the inputs. The caption and the result label are left out because
        // they stay enabled while the section is locked.
        for (int i = 1; i <= 6; ++i) {
            const bool on = Find(kRows[section - 1][i])->isEnabled();
            all = all && on;
            any = any || on;
        }
        // A section is locked or unlocked as a whole. With three of six inputs enabled, all is
        // false and any is true, and the run stops here instead of returning a misleading answer.
        if (all != any)
            qFatal("section %d half enabled", section);
        return all;
    }
    // A movement of the pointer to a point of the client area, sent through the window.
    void MoveOver(QPoint clientPoint) {
        // The window's coordinates include the menu bar, so the client point has to be shifted.
        // Sending the event to the window, not to a widget, leaves it to Qt to find the receiver,
        // which is what the unlocking tests depend on.
        const QPoint p = form->centralWidget()->mapTo(form.get(), clientPoint);
        QTest::mouseMove(form->windowHandle(), p);
    }
    void MoveOver(const QString& control) {
        QWidget* w = Find(control);
        QTest::mouseMove(form->windowHandle(), w->mapTo(form.get(), w->rect().center()));
    }

private slots:
    void init() {
        // One test object serves the whole run, so whatever an earlier test recorded or stored has
        // to be wiped before the new window is built on it.
        dialogs.log.clear();
        report = {};
        state = {};
        // The comma is the decimal separator for this window: \"0,9\" is a number here and
        // \"12.5\" is not.
        form = std::make_unique<TForm1>(dialogs, report, state, ',');
        form->show();
        // Keyboard focus exists only in an active window; without this wait, FocusedName and the
        // typed keys would depend on timing.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Qt drops a movement to where the pointer already is: start each test on the menu bar.
        QTest::mouseMove(form->windowHandle(), QPoint(1, 1));
    }
    void cleanup() { form.reset(); }

    void window() {
        QCOMPARE(form->windowTitle(), QString("Падение напряжения"));
        QCOMPARE(form->centralWidget()->size(), QSize(733, 244));
        QCOMPARE(form->minimumSize(), form->maximumSize()); // fixed size
        QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        // QFont reports the family that was asked for, even when the system substitutes another.
        // The layout test therefore measures text widths as well.
        QCOMPARE(form->font().family(), QString("MS Sans Serif"));
        QCOMPARE(form->font().pixelSize(), 11);
        QStringList menu;
        for (QAction* a : form->menuBar()->actions()) {
            menu << a->objectName() + " " + a->text();
            // Both entries are commands placed directly on the bar, with no submenu to open.
            QVERIFY(!a->menu());
        }
        QCOMPARE(menu, QStringList({"N2 О программе", "N1 Выход"}));
    }

    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("colour"); // labels only
        QTest::addColumn<int>("alignment"); // labels only
        // The invalid colour fills the column for controls that are not labels; layout compares
        // colours in its label branch alone.
        const QColor blue(0, 0, 255), red(255, 0, 0), none;
        const int centre = Qt::AlignCenter, left = Qt::AlignLeft | Qt::AlignVCenter;
        struct {
            const char* name;
            const char* text;
            int left, width;
        } headings[] = {{"Label7", "Материал", 128, 65}, {"Label1", "Сечение, (мм)", 216, 73},
                        {"Label2", "Ток, (А)", 304, 49}, {"Label3", "Длинна, (м)", 368, 73},
                        {"Label4", "Косинус", 448, 57},  {"Label5", "Напряжение, (В)", 504, 89}};
        for (const auto& h : headings)
            QTest::newRow(h.name) << h.name << QRect(h.left, 8, h.width, 17) << h.text << 11
                                  << false << blue << centre;
        // Rectangles for the six inputs and the result, all at y 0 until they are moved to a row.
        // The caption is not among them, so column i here belongs to entry i + 1 of a kRows row.
        const QRect columns[] = {{120, 0, 89, 21}, {216, 0, 73, 21}, {296, 0, 65, 21},
                                 {368, 0, 65, 21}, {440, 0, 65, 21}, {512, 0, 73, 21},
                                 {600, 0, 121, 17}};
        for (int s = 0; s < 5; ++s) {
            const QStringList& row = kRows[s];
            const int top = kRowTops[s];
            QTest::newRow(qPrintable(row[0]))
                << row[0] << QRect(8, top, 105, 17) << QString("Участок №%1").arg(s + 1) << 16
                << true << blue << left;
            for (int i = 0; i < 6; ++i)
                QTest::newRow(qPrintable(row[i + 1])) << row[i + 1] << columns[i].translated(0, top)
                                                      << QString() << 11 << false << none << 0;
            QTest::newRow(qPrintable(row[7])) << row[7] << columns[6].translated(0, top)
                                              << QString() << 16 << false << red << centre;
        }
        QTest::newRow("Label17") << "Label17" << QRect(88, 200, 193, 25) << QString() << 21 << true
                                 << red << centre;
        QTest::newRow("Button1") << "Button1" << QRect(392, 208, 97, 25) << "Вычислить" << 11
                                 << false << none << 0;
        QTest::newRow("Button3") << "Button3" << QRect(504, 208, 97, 25) << "Отчёт" << 11 << false
                                 << none << 0;
        QTest::newRow("Button2") << "Button2" << QRect(616, 208, 97, 25) << "Выход" << 11 << false
                                 << none << 0;
    }
    void layout() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(QColor, colour);
        QFETCH(int, alignment);
        QWidget* w = Find(name);
        // A widget's geometry is relative to its parent, so the expected rectangles mean client
        // area positions only if this holds.
        QCOMPARE(w->parentWidget(), form->centralWidget());
        QCOMPARE(w->geometry(), geometry);
        QVERIFY(w->isVisible());
        QCOMPARE(w->font().pixelSize(), pixelSize);
        QCOMPARE(w->font().bold(), bold);
        QCOMPARE(w->font().family(), QString("MS Sans Serif"));
        // The substitute of "MS Sans Serif" must keep fixed texts inside their controls.
        QVERIFY2(QFontMetrics(w->font()).horizontalAdvance(text) <= geometry.width(),
                 qPrintable(QFontInfo(w->font()).family()));
        // The control's own type picks the remaining checks. Lists and edit fields must start
        // empty, whatever the text column holds.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->palette().color(QPalette::WindowText), colour);
            QCOMPARE(int(label->alignment()), alignment);
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            QCOMPARE(button->text(), text);
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            QVERIFY(list->isEditable());
            QCOMPARE(list->currentText(), QString());
            // A QComboBox normally selects its first entry when it is filled, so -1 shows that the
            // window undid that and offers no material or voltage by default.
            QCOMPARE(list->currentIndex(), -1);
        } else {
            QCOMPARE(qobject_cast<QLineEdit*>(w)->text(), QString());
        }
    }

    void listEntries() {
        const QStringList material = {"Алюминий", "Медь"};
        // The entries keep the decimal point even though this window was created with a comma as
        // separator.
        const QStringList crossSection = {"1.5", "2.5", "4",   "6",   "10",  "16",  "25",
                                          "35",  "50",  "70",  "95",  "120", "150", "185",
                                          "240", "300", "400", "500", "625"};
        const QStringList voltage = {"220", "380"};
        for (const QStringList& row : kRows) {
            const QStringList* expected[] = {&material, &crossSection, &voltage};
            // Names and expected lists are paired by position: material, cross-section and voltage
            // are columns 1, 2 and 6 of a row.
            const QString names[] = {row[1], row[2], row[6]};
            for (int i = 0; i < 3; ++i) {
                auto* list = Find<QComboBox>(names[i]);
                QStringList entries;
                for (int j = 0; j < list->count(); ++j)
                    entries << list->itemText(j);
                QCOMPARE(entries, *expected[i]);
            }
        }
    }

    void initialState() {
        QVERIFY(SectionEnabled(1));
        for (int s = 2; s <= 5; ++s) {
            QVERIFY(!SectionEnabled(s));
            // Locking touches the inputs alone; the caption and the result label of a locked
            // section must not turn grey.
            QVERIFY(Find(kRows[s - 1][0])->isEnabled());
            QVERIFY(Find(kRows[s - 1][7])->isEnabled());
        }
        QVERIFY(Find("Button1")->isEnabled());
        QVERIFY(Find("Button2")->isEnabled());
        QVERIFY(!Find("Button3")->isEnabled());
        QCOMPARE(FocusedName(), QString("Button1"));
    }

    void tabOrderAtStart() {
        const QStringList expected = {"Button2", "ComboBox2", "ComboBox1",  "Edit2",
                                      "Edit3",   "Edit4",     "ComboBox11", "Button1"};
        QStringList visited;
        // Tab skips disabled controls, so the locked sections do not appear. The eighth step
        // returns to Button1, where the focus began, which proves the cycle is complete.
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << FocusedName();
        }
        QCOMPARE(visited, expected);
    }

    void tabOrderUnlocked() {
        // Enables the controls directly so that the order is tested apart from the unlocking
        // rules. That gives 30 inputs and three buttons, 33 stops in all.
        for (int s = 2; s <= 5; ++s)
            for (int i = 1; i <= 6; ++i)
                Find(kRows[s - 1][i])->setEnabled(true);
        Find("Button3")->setEnabled(true);
        // The order does not follow the rows on screen: section 3 comes first, the voltage lists
        // of sections 3 to 5 stand together, and in section 3 cross-section precedes material
        // while section 1 has them the other way round. It can't be derived from kRows, hence the
        // full list.
        const QStringList expected = {
            "Button2",    "ComboBox5", "ComboBox6", "Edit9",  "Edit10",     "Edit11",
            "ComboBox7",  "ComboBox8", "Edit13",    "Edit14", "Edit15",     "ComboBox9",
            "ComboBox10", "Edit17",    "Edit18",    "Edit19", "ComboBox13", "ComboBox14",
            "ComboBox15", "ComboBox3", "ComboBox4", "Edit1",  "Edit6",      "Edit7",
            "ComboBox12", "ComboBox2", "ComboBox1", "Edit2",  "Edit3",      "Edit4",
            "ComboBox11", "Button3",   "Button1"};
        QStringList visited;
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << FocusedName();
        }
        QCOMPARE(visited, expected);
    }

    void characterFilters_data() {
        QTest::addColumn<QString>("control");
        // Characters to type, with special keys named in angle brackets.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("text");
        QTest::newRow("field: digits and both separators") << "Edit2"
                                                           << "12,5.07"
                                                           << "12,5.07";
        QTest::newRow("field: letters, blank, signs") << "Edit3"
                                                      << "a Z-+e"
                                                      << "";
        QTest::newRow("field: Cyrillic letter") << "Edit4"
                                                << "1ж2"
                                                << "12";
        QTest::newRow("field: Backspace") << "Edit2"
                                          << "123<BS>"
                                          << "12";
        // Typing gives 123, Home and Delete leave 23, and End followed by 4 gives 234, so the
        // filter must let the editing keys through.
        QTest::newRow("field: arrows, Home, End, Delete") << "Edit2"
                                                          << "123<Home><Del><End>4"
                                                          << "234";
        QTest::newRow("field: Left then insert") << "Edit2"
                                                 << "13<Left>2"
                                                 << "123";
        QTest::newRow("field: Shift and Esc") << "Edit2"
                                              << "1<Shift><Esc>2"
                                              << "12";
        // If Ctrl+A selected the text, the 3 would replace it and leave just 3.
        QTest::newRow("field: Ctrl+A swallowed") << "Edit2"
                                                 << "12<Ctrl+A>3"
                                                 << "123";
        QTest::newRow("field: Ctrl+V swallowed") << "Edit2"
                                                 << "1<Ctrl+V>"
                                                 << "1";
        // Both separators are dropped here, unlike in the edit fields, since a voltage is typed as
        // a whole number.
        QTest::newRow("voltage: digits only") << "ComboBox11"
                                              << "2,2.0x-"
                                              << "220";
        QTest::newRow("voltage: Backspace, Home, Delete") << "ComboBox11"
                                                          << "3800<BS><Home><Del>"
                                                          << "80";
        QTest::newRow("voltage: Ctrl+V swallowed") << "ComboBox11"
                                                   << "3<Ctrl+V>"
                                                   << "3";
        QTest::newRow("material: no filter") << "ComboBox2"
                                             << "Медь 1,5"
                                             << "Медь 1,5";
        QTest::newRow("cross-section: no filter") << "ComboBox1"
                                                  << "2.5a"
                                                  << "2.5a";
    }
    void characterFilters() {
        QFETCH(QString, control);
        QFETCH(QString, script);
        QFETCH(QString, text);
        // Gives Ctrl+V something to paste: a paste that got through would turn 1 into 177x and
        // fail the row.
        QApplication::clipboard()->setText("77x");
        QWidget* w = Find(control);
        w->setFocus();
        Type(script);
        QCOMPARE(Text(control), text);
        QVERIFY(dialogs.log.isEmpty());
    }

    // Builds four links for each section, 20 in all: current, length, cosPhi, voltage, then the
    // next section's material. Section 5 has no successor, so its voltage, ComboBox15, leads to
    // Button1.
    void enterChain_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        for (int s = 0; s < 5; ++s) {
            const QStringList& row = kRows[s];
            const QString next = s < 4 ? kRows[s + 1][1] : QString("Button1");
            const QString chain[] = {row[3], row[4], row[5], row[6], next};
            for (int i = 0; i < 4; ++i)
                QTest::newRow(qPrintable(chain[i] + " -> " + chain[i + 1]))
                    << chain[i] << chain[i + 1];
        }
    }
    void enterChain() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        // Every section has to be complete, because Enter in a voltage list goes no further while
        // the next section is locked.
        for (int s = 1; s <= 5; ++s)
            Fill(s, kSection);
        MoveOver(QPoint(20, 230)); // unlocks every section
        QVERIFY(SectionEnabled(5));
        Find(from)->setFocus();
        Type("<Enter>");
        QCOMPARE(FocusedName(), to);
        QVERIFY(dialogs.log.isEmpty());
    }

    void enterOnLockedSection() {
        // Section 1 incomplete: the focus stays and nothing is shown.
        Find("ComboBox11")->setFocus();
        Type("380<Enter>");
        QCOMPARE(FocusedName(), QString("ComboBox11"));
        QVERIFY(!SectionEnabled(2));
        // Section 1 complete: Enter unlocks section 2 and moves on.
        Fill(1, kSection);
        // Fill does not move the focus, so this Enter still arrives at ComboBox11.
        Type("<Enter>");
        QVERIFY(SectionEnabled(2));
        QCOMPARE(FocusedName(), QString("ComboBox4"));
        QVERIFY(dialogs.log.isEmpty());
    }

    // An editable QComboBox by default adds the typed text to its list on Enter. 1234 is in none
    // of these lists, so an insertion would show as a larger count.
    void enterInsertsNoEntry() {
        for (const char* name : {"ComboBox2", "ComboBox1", "ComboBox11"}) {
            auto* list = Find<QComboBox>(name);
            const int count = list->count();
            list->setFocus();
            Type("1234<Enter>");
            QCOMPARE(list->count(), count);
        }
    }

    void enterOnButtonClicks() {
        Find("Button1")->setFocus();
        Type("<Enter>");
        // Nothing has been filled in, yet a single message appears: the locked sections are not
        // asked for values.
        QCOMPARE(dialogs.log, QStringList({"message: Введите все значения для участка №1."}));
    }

    // Section 1 is complete in each row, so the outcome depends on what lies under the pointer.
    // The free surface and disabled controls let the movement unlock; enabled controls and labels
    // do not.
    void unlocking_data() {
        QTest::addColumn<QString>("over"); // a control's name, or a point "x,y" of the client area
        QTest::addColumn<bool>("unlocks");
        QTest::newRow("free surface") << "300,190" << true;
        QTest::newRow("disabled field Edit1") << "Edit1" << true;
        QTest::newRow("disabled list ComboBox4") << "ComboBox4" << true;
        QTest::newRow("disabled list ComboBox12") << "ComboBox12" << true;
        QTest::newRow("disabled button Button3") << "Button3" << true;
        QTest::newRow("enabled field Edit2") << "Edit2" << false;
        QTest::newRow("enabled list ComboBox2") << "ComboBox2" << false;
        QTest::newRow("enabled button Button1") << "Button1" << false;
        QTest::newRow("row caption Label16") << "Label16" << false;
        QTest::newRow("result label Label13") << "Label13" << false;
        QTest::newRow("heading Label7") << "Label7" << false;
        QTest::newRow("total Label17") << "Label17" << false;
    }
    void unlocking() {
        QFETCH(QString, over);
        QFETCH(bool, unlocks);
        Fill(1, kSection);
        // No control name contains a comma, so two parts mean a point: 300,190 becomes QPoint(300,
        // 190), while Edit1 stays one part and is looked up.
        const QStringList xy = over.split(',');
        if (xy.size() == 2)
            MoveOver(QPoint(xy[0].toInt(), xy[1].toInt()));
        else
            MoveOver(over);
        QCOMPARE(SectionEnabled(2), unlocks);
        // Section 2 is unlocked but still empty, so the same movement must not go on to section 3.
        QVERIFY(!SectionEnabled(3));
    }

    void menuBarDoesNotUnlock() {
        Fill(1, kSection);
        QMenuBar* bar = form->menuBar();
        // Aims near the bar's right end, inside the window but outside the client area.
        QTest::mouseMove(form->windowHandle(), bar->mapTo(form.get(), QPoint(bar->width() - 5, 5)));
        QVERIFY(!SectionEnabled(2));
    }

    void unlockingNeedsAllSixTexts_data() {
        QTest::addColumn<int>("emptied");
        for (int i = 0; i < 6; ++i)
            QTest::newRow(qPrintable(kRows[0][i + 1])) << i;
    }
    void unlockingNeedsAllSixTexts() {
        QFETCH(int, emptied);
        QStringList texts = kSection;
        // Leaves one gap in an otherwise complete section; the six rows move that gap through all
        // the inputs.
        texts[emptied].clear();
        Fill(1, texts);
        MoveOver(QPoint(300, 190));
        QVERIFY(!SectionEnabled(2));
    }

    void unlockingRunsInOrderAndNeverLocks() {
        Fill(1, {"x", "y", "a", "b", "c", "9"}); // texts only, nothing validated
        Fill(2, kSection);
        // One movement runs the whole chain: section 1 has texts and opens 2, section 2 has texts
        // and opens 3, and the empty section 3 keeps 4 locked.
        MoveOver(QPoint(300, 190));
        QVERIFY(SectionEnabled(2));
        QVERIFY(SectionEnabled(3));
        QVERIFY(!SectionEnabled(4));
        Fill(1, {"", "", "", "", "", ""});
        Fill(2, {"", "", "", "", "", ""});
        // Ten pixels further on, because Qt would drop a movement to the same point and the check
        // after it would pass without testing anything.
        MoveOver(QPoint(310, 190));
        QVERIFY(SectionEnabled(2));
        QVERIFY(SectionEnabled(3));
    }

    void calculateWithKeysAndMouse() {
        // Section 1 typed as a user would: lists by typing their entries, Enter between fields.
        QWidget* material = Find("ComboBox2");
        material->setFocus();
        // Tab leaves the two lists, where Enter is not part of the chain, and Enter carries the
        // focus from current to length, cosPhi and voltage.
        Type("Алюминий<Tab>240<Tab>100<Enter>200<Enter>0,9<Enter>380");
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(dialogs.log, QStringList());
        // 3,90 V out of 380 V is 1,026 %, shown as 1,03%. With one section filled, the total below
        // is the same figure.
        QCOMPARE(Find<QLabel>("Label6")->text(), QString("Падение=1,03%"));
        QCOMPARE(Find<QLabel>("Label6")->toolTip(), QString("ΔU = 3,90 В"));
        // 121 is the width of the result label in the layout table, so the longest part of the
        // text must not be cut off.
        QVERIFY(QFontMetrics(Find("Label6")->font()).horizontalAdvance("Падение=1,03%") <= 121);
        QCOMPARE(Find<QLabel>("Label17")->text(), QString("ПАДЕНИЕ=1,03%"));
        QVERIFY(Find("Button3")->isEnabled());
        QCOMPARE(state.Section(1).U, 380);
    }

    void messagesInOrderAndFocus() {
        for (int s = 1; s <= 4; ++s)
            Fill(s, kSection);
        // Also unlocks section 5, which stays entirely empty and must draw no message.
        MoveOver(QPoint(300, 190));
        Find<QLineEdit>("Edit2")->clear();
        Find<QLineEdit>("Edit14")->clear();
        Find<QLineEdit>("Edit15")->clear();
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(dialogs.log, QStringList({"message: Введите все значения для участка №1.",
                                           "message: Введите все значения для участка №4."}));
        // Section 4 has two empty fields, Edit14 and Edit15, and the focus ends on the later one.
        QCOMPARE(FocusedName(), QString("Edit15"));
        // A gap in section 1 does not stop the run: section 2 is still computed, but the report
        // stays unavailable.
        QCOMPARE(Find<QLabel>("Label13")->text(), QString("Падение=1,03%"));
        QVERIFY(!Find("Button3")->isEnabled());
    }

    void badNumberShowsErrorBox() {
        Fill(1, kSection);
        // The point is a character the field accepts when typed, but it does not parse where the
        // separator is a comma, so the error comes at calculation.
        Find<QLineEdit>("Edit3")->setText("12.5");
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(dialogs.log, QStringList({"error: '12.5' is not a valid floating point value"}));
        QCOMPARE(Find<QLabel>("Label17")->text(), QString());
        // The window carries on: the corrected number computes.
        Find<QLineEdit>("Edit3")->setText("200");
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(Find<QLabel>("Label6")->text(), QString("Падение=1,03%"));
    }

    void reportCommand() {
        Fill(1, kSection);
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QTest::mouseClick(Find("Button3"), Qt::LeftButton);
        QCOMPARE(report.shown, 1);
        QVERIFY(std::find(report.lines.begin(), report.lines.end(), "          Падение=1,03% ,") !=
                report.lines.end());
        // The total closes the report and ends with a full stop, while the section's result line
        // ends with a comma.
        QCOMPARE(report.lines.back(), std::string("          СУММАРНОЕ  ПАДЕНИЕ=1,03% ."));
    }

    // An input's accessible name joins its section caption and its column heading, since neither
    // label alone tells a screen reader which field has the focus.
    void accessibleNames_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("Edit1") << "Edit1"
                               << "Участок №2, Ток, (А)";
        QTest::newRow("ComboBox2") << "ComboBox2"
                                   << "Участок №1, Материал";
        QTest::newRow("ComboBox9") << "ComboBox9"
                                   << "Участок №5, Сечение, (мм)";
        QTest::newRow("Edit14") << "Edit14"
                                << "Участок №4, Длинна, (м)";
        QTest::newRow("Edit11") << "Edit11"
                                << "Участок №3, Косинус";
        QTest::newRow("ComboBox15") << "ComboBox15"
                                    << "Участок №5, Напряжение, (В)";
    }
    void accessibleNames() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Find(control));
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), name);
    }

    void resultLabelsReadTheirText() {
        Fill(1, kSection);
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QAccessibleInterface* result = QAccessible::queryAccessibleInterface(Find("Label6"));
        // For a result label the roles differ: the name is the computed text and the section
        // caption moves to the description.
        QCOMPARE(result->text(QAccessible::Name), QString("Падение=1,03%"));
        QCOMPARE(result->text(QAccessible::Description), QString("Участок №1"));
        QAccessibleInterface* total = QAccessible::queryAccessibleInterface(Find("Label17"));
        QCOMPARE(total->text(QAccessible::Name), QString("ПАДЕНИЕ=1,03%"));
    }

    void closing() {
        // The spy has to be connected before the click, or the signal would be missed.
        QSignalSpy closed(form.get(), &TForm1::Closed);
        QTest::mouseClick(Find("Button2"), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        // Closing hides the window but must not delete it: form still owns the object and cleanup
        // destroys it.
        QVERIFY(!form->isVisible());
    }
};

// Supplies a main that creates the QApplication and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
