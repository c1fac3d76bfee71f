// The main window in use, on real key and mouse events: character filters, the Enter chain,
// unlocking by mouse movement, the commands and the boxes they show (recorded).
#include "tests/ui/MainFormFixture.h"

#include <QAbstractItemView>

using namespace linotron;
using namespace linotron::testing;

class MainFormInputTest : public QObject, public TMainFormFixture {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. If a check inside Create
    // fails, the test body is skipped, so the bodies may rely on an active window.
    void init() { Create(); }
    // The window works on the fixture's dialogs, report and state, so it is destroyed before the
    // next Create resets them.
    void cleanup() { form.reset(); }

    // Scripts are typed key by key; a name in angle brackets stands for a key instead of text. The
    // third column is the whole text expected afterwards, so a rejected character simply does not
    // appear in it.
    void characterFilters_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("text");
        // The field lets both the comma and the point through, and more than one separator too.
        // Whether the text is a number is decided only when calculating, see
        // badNumberShowsErrorBox.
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
        // Editing keys must pass the filter: 123, Home and Delete leave 23, then End and 4 give
        // 234.
        QTest::newRow("field: arrows, Home, End, Delete") << "Edit2"
                                                          << "123<Home><Del><End>4"
                                                          << "234";
        QTest::newRow("field: Left then insert") << "Edit2"
                                                 << "13<Left>2"
                                                 << "123";
        QTest::newRow("field: Shift and Esc") << "Edit2"
                                              << "1<Shift><Esc>2"
                                              << "12";
        // Had Ctrl+A selected the text, the 3 would have replaced it and left 3 instead of 123.
        QTest::newRow("field: Ctrl+A swallowed") << "Edit2"
                                                 << "12<Ctrl+A>3"
                                                 << "123";
        // The test body puts 77x on the clipboard, so a paste that got through would show up as
        // extra characters after the 1.
        QTest::newRow("field: Ctrl+V swallowed") << "Edit2"
                                                 << "1<Ctrl+V>"
                                                 << "1";
        QTest::newRow("voltage: digits only") << "ComboBox11"
                                              << "2,2.0x-"
                                              << "220";
        // 3800 loses its last 0 to Backspace, then its 3 to Home and Delete, which leaves 80.
        QTest::newRow("voltage: Backspace, Home, Delete") << "ComboBox11"
                                                          << "3800<BS><Home><Del>"
                                                          << "80";
        QTest::newRow("voltage: Ctrl+V swallowed") << "ComboBox11"
                                                   << "3<Ctrl+V>"
                                                   << "3";
        // The material and cross-section lists take any text, including blanks, letters and
        // separators that the fields or the voltage list would refuse.
        QTest::newRow("material: no filter") << "ComboBox2"
                                             << "Медь 1,5"
                                             << "Медь 1,5";
        QTest::newRow("cross-section: no filter") << "ComboBox1"
                                                  << "2.5a"
                                                  << "2.5a";
        // The lists' edit boxes hold what is typed: nothing completes an entry's beginning.
        QTest::newRow("material: no completion") << "ComboBox2"
                                                 << "Ал"
                                                 << "Ал";
        // Qt gives an editable list an inline completer by default. With it 24 would turn into 240
        // while typing, and 38 in the voltage list into 380.
        QTest::newRow("cross-section: no completion") << "ComboBox1"
                                                      << "24"
                                                      << "24";
        QTest::newRow("voltage: no completion") << "ComboBox11"
                                                << "38"
                                                << "38";
    }
    // Focuses the control, types the script and compares the resulting text. The empty log at the
    // end means that a refused character is dropped silently, without a box.
    void characterFilters() {
        QFETCH(QString, control);
        QFETCH(QString, script);
        QFETCH(QString, text);
        // Known contents make the Ctrl+V rows meaningful: with an empty clipboard they would pass
        // even if pasting worked.
        QApplication::clipboard()->setText("77x");
        QWidget* w = Find(control);
        w->setFocus();
        Type(script);
        QCOMPARE(Text(control), text);
        QVERIFY(dialogs.log.isEmpty());
    }

    // What an input method (IBus, compose, dead keys) commits into the focused control.
    void inputMethodCommits_data() {
        // Committed text arrives in an input method event and not as key presses, so a filter on
        // keys alone would miss it. The rows expect the same characters to survive as in typing:
        // abc-é3,8.0 committed to the voltage list leaves 380.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("text");
        QTest::newRow("field: letters and signs dropped") << "Edit2"
                                                          << "abc-é"
                                                          << "";
        QTest::newRow("field: digits and separators kept") << "Edit3"
                                                           << "1ж2,5.x"
                                                           << "12,5.";
        QTest::newRow("voltage: digits only") << "ComboBox11"
                                              << "abc-é3,8.0"
                                              << "380";
        // Tab and carriage return inside a commit are plain characters, not keys: they must
        // neither move the focus nor stay in the text.
        QTest::newRow("cosine: control characters dropped") << "Edit4"
                                                            << "0\t,\r9"
                                                            << "0,9";
    }
    void inputMethodCommits() {
        QFETCH(QString, control);
        QFETCH(QString, commit);
        QFETCH(QString, text);
        Find(control)->setFocus();
        QInputMethodEvent event;
        event.setCommitString(commit);
        // The event goes to the object that has the focus, as one from a real input method would,
        // so the control must be focused first.
        QApplication::sendEvent(QApplication::focusObject(), &event);
        QCOMPARE(Text(control), text);
        QVERIFY(dialogs.log.isEmpty());
    }

    // With 12 selected in 123, committing x9 drops the x and puts the 9 in place of the selection,
    // giving 93. Filtering must not lose the selection or append at the end.
    void inputMethodCommitReplacesSelectionAsTyping() {
        auto* edit = Find<QLineEdit>("Edit2");
        edit->setFocus();
        Type("123");
        edit->setSelection(0, 2);
        QInputMethodEvent event;
        event.setCommitString("x9");
        QApplication::sendEvent(QApplication::focusObject(), &event);
        QCOMPARE(edit->text(), QString("93"));
    }

    // Checks the filtered controls in two ways: they answer that input methods are disabled, and a
    // preedit string sent to them anyway leaves no trace. A list without a filter must still
    // answer yes and accept a commit.
    void inputMethodsAreTurnedAwayAndPreeditIsNeverShown() {
        for (const QString& name : {QString("Edit2"), QString("ComboBox11")}) {
            Find(name)->setFocus();
            // Qt asks the focused object this question to decide whether an input method may work
            // with it.
            QInputMethodQueryEvent query(Qt::ImEnabled);
            QApplication::sendEvent(QApplication::focusObject(), &query);
            QCOMPARE(query.value(Qt::ImEnabled).toBool(), false);

            // A preedit string would be drawn in the field: the field looks the same after it.
            QApplication::setCursorFlashTime(0);
            QWidget* control = Find(name);
            // Pictures are compared because a line edit keeps preedit text apart from text(), so
            // checking the text alone would miss it. The flash time of 0 set above stops the caret
            // from blinking, which could otherwise make the two pictures differ.
            const QImage before = control->grab().toImage();
            QInputMethodEvent preedit("abc", {});
            QApplication::sendEvent(QApplication::focusObject(), &preedit);
            QCOMPARE(control->grab().toImage(), before);
            QCOMPARE(Text(name), QString());
        }
        // The lists that take any text still take what input methods compose.
        Find("ComboBox2")->setFocus();
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(QApplication::focusObject(), &query);
        QCOMPARE(query.value(Qt::ImEnabled).toBool(), true);
        QInputMethodEvent event;
        event.setCommitString("Медь");
        QApplication::sendEvent(QApplication::focusObject(), &event);
        QCOMPARE(Text("ComboBox2"), QString("Медь"));
    }

    // Builds 20 steps, four for each section: current to length, length to cosine, cosine to
    // voltage, and voltage to the next section's material list. For section 1 these are Edit2,
    // Edit3, Edit4, ComboBox11 and ComboBox4. The last section has no successor, so its voltage
    // leads to Button1.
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
    // All five sections are filled and unlocked first, because a disabled control cannot take the
    // focus and the steps in sections 2 to 5 would otherwise fail.
    void enterChain() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        for (int s = 1; s <= 5; ++s)
            Fill(s, kWorkedExample);
        MoveOver(QPoint(20, 230)); // unlocks every section
        QVERIFY(SectionEnabled(5));
        Find(from)->setFocus();
        Type("<Enter>");
        QCOMPARE(FocusedName(), to);
        QVERIFY(dialogs.log.isEmpty());
    }

    // Enter in the voltage list does two jobs: it tries to unlock the next section, then moves
    // there if it is enabled. Both outcomes are checked in the same window.
    void enterOnLockedSection() {
        // Section 1 incomplete: the focus stays and nothing is shown.
        Find("ComboBox11")->setFocus();
        Type("380<Enter>");
        QCOMPARE(FocusedName(), QString("ComboBox11"));
        QVERIFY(!SectionEnabled(2));
        // Section 1 complete: Enter unlocks section 2 and moves on.
        Fill(1, kWorkedExample);
        // No new setFocus is needed: the focus stayed in ComboBox11 after the first Enter, so this
        // key goes to the same list.
        Type("<Enter>");
        QVERIFY(SectionEnabled(2));
        QCOMPARE(FocusedName(), QString("ComboBox4"));
        QVERIFY(dialogs.log.isEmpty());
    }

    // «2,5» typed into the cross-section list under Russian settings is the entry «2.5»: the
    // same result; a text that is no entry keeps its message.
    void crossSectionTakesTheRegionalSeparator() {
        Fill(1, {"Медь", "2.5", "16", "35", "0,95", "230"});
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        const QString chosen = Find<QLabel>("Label6")->text();
        QVERIFY(!chosen.isEmpty());
        Fill(1, {"Медь", "", "16", "35", "0,95", "230"});
        Find("ComboBox1")->setFocus();
        Type("2,5");
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(dialogs.log, QStringList());
        QCOMPARE(Find<QLabel>("Label6")->text(), chosen);
        QCOMPARE(Text("ComboBox1"), QString("2,5")); // quoted as typed

        Find<QComboBox>("ComboBox1")->setEditText("");
        Type("2;5");
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(dialogs.log,
                 QStringList({"message: Выберите материал, сечение и напряжение для участка №1."}));
    }

    // By default an editable QComboBox adds unknown text to its entries on Enter. 1234 is in none
    // of the lists, so a changed count would show that this default is active.
    void enterInsertsNoEntry() {
        for (const char* name : {"ComboBox2", "ComboBox1", "ComboBox11"}) {
            auto* list = Find<QComboBox>(name);
            const int count = list->count();
            list->setFocus();
            Type("1234<Enter>");
            QCOMPARE(list->count(), count);
        }
    }

    // Outside a dialog a push button does not react to Enter by default, only to Space, so the
    // window has to supply this. The message for the empty section 1 proves that the calculation
    // command ran.
    void enterOnButtonClicks() {
        Find("Button1")->setFocus();
        Type("<Enter>");
        QCOMPARE(dialogs.log, QStringList({"message: Введите все значения для участка №1."}));
    }

    // Section 2 is still locked when the pointer moves, so its input controls count as disabled.
    // Movement over the free surface or a disabled control unlocks; over an enabled control or a
    // label it does not.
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
    // Section 1 is complete, so only the place of the movement decides the outcome. Section 3 must
    // stay locked in every row because section 2 is empty.
    void unlocking() {
        QFETCH(QString, over);
        QFETCH(bool, unlocks);
        Fill(1, kWorkedExample);
        // A point such as 300,190 splits into two parts, whereas a control name has no comma and
        // stays in one.
        const QStringList xy = over.split(',');
        if (xy.size() == 2)
            MoveOver(QPoint(xy[0].toInt(), xy[1].toInt()));
        else
            MoveOver(over);
        QCOMPARE(SectionEnabled(2), unlocks);
        QVERIFY(!SectionEnabled(3));
    }

    // While a button is held, Qt sends movements to the widget where it was pressed, wherever the
    // pointer is. The two drags check both sides of this: the first ends over the surface without
    // unlocking, the second starts there and unlocks.
    void dragsBelongToWherePressed() {
        Fill(1, kWorkedExample);
        QWindow* window = form->windowHandle();
        QWidget* edit = Find("Edit2");
        const QPoint inEdit = edit->mapTo(form.get(), edit->rect().center());
        const QPoint onSurface = form->centralWidget()->mapTo(form.get(), QPoint(300, 190));
        // Pressed in a field and dragged out over the surface: the field has the mouse.
        QTest::mousePress(window, Qt::LeftButton, {}, inEdit);
        QTest::mouseMove(window, onSurface);
        QTest::mouseRelease(window, Qt::LeftButton, {}, onSurface);
        QVERIFY(!SectionEnabled(2));
        // Pressed on the surface and dragged: still the window's own movement.
        QTest::mousePress(window, Qt::LeftButton, {}, onSurface);
        // The first drag left the pointer at onSurface, so this movement has to go to a different
        // point; Qt would drop one to the same place.
        QTest::mouseMove(window, onSurface + QPoint(5, 0));
        QTest::mouseRelease(window, Qt::LeftButton, {}, onSurface + QPoint(5, 0));
        QVERIFY(SectionEnabled(2));
    }

    void menuBarDoesNotUnlock() {
        Fill(1, kWorkedExample);
        QMenuBar* bar = form->menuBar();
        // The right end of the bar differs from the point 1,1 where Create left the pointer, so
        // this is a real movement.
        QTest::mouseMove(form->windowHandle(), bar->mapTo(form.get(), QPoint(bar->width() - 5, 5)));
        QVERIFY(!SectionEnabled(2));
    }

    // One row for each input of section 1. The number is an index into the texts, while the row is
    // named after kRows[0][i + 1], since index 0 there is the caption: 2 empties the current and
    // is shown as Edit2.
    void unlockingNeedsAllSixTexts_data() {
        QTest::addColumn<int>("emptied");
        for (int i = 0; i < 6; ++i)
            QTest::newRow(qPrintable(kRows[0][i + 1])) << i;
    }
    void unlockingNeedsAllSixTexts() {
        QFETCH(int, emptied);
        QStringList texts = kWorkedExample;
        texts[emptied].clear();
        Fill(1, texts);
        MoveOver(QPoint(300, 190));
        QVERIFY(!SectionEnabled(2));
    }

    // A single movement goes through the sections in order: the full section 1 unlocks section 2,
    // and section 2, already filled while locked, unlocks section 3. Section 3 is empty, so
    // section 4 stays locked. Emptying the texts afterwards takes nothing back.
    void unlockingRunsInOrderAndNeverLocks() {
        Fill(1, {"x", "y", "a", "b", "c", "9"}); // texts only, nothing validated
        Fill(2, kWorkedExample);
        MoveOver(QPoint(300, 190));
        QVERIFY(SectionEnabled(2));
        QVERIFY(SectionEnabled(3));
        QVERIFY(!SectionEnabled(4));
        Fill(1, {"", "", "", "", "", ""});
        Fill(2, {"", "", "", "", "", ""});
        // Ten pixels away from the first point, because a repeated position would be dropped and
        // the test would then prove nothing.
        MoveOver(QPoint(310, 190));
        QVERIFY(SectionEnabled(2));
        QVERIFY(SectionEnabled(3));
    }

    void calculateWithKeysAndMouse() {
        // Section 1 typed as a user would: lists by typing their entries, Enter between fields.
        QWidget* material = Find("ComboBox2");
        material->setFocus();
        // Tab leads from material to cross-section to current, then Enter leads on to the length,
        // the cosine and the voltage. Entries are typed in full, as the lists complete nothing.
        Type("Алюминий<Tab>240<Tab>100<Enter>200<Enter>0,9<Enter>380");
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(dialogs.log, QStringList());
        QCOMPARE(Find<QLabel>("Label6")->text(), QString("Падение=1,03%"));
        QCOMPARE(Find<QLabel>("Label6")->toolTip(), QString("ΔU = 3,90 В"));
        // 121 is the width of the result label, so the text has to fit without being cut off.
        QVERIFY(QFontMetrics(Find("Label6")->font()).horizontalAdvance("Падение=1,03%") <= 121);
        QCOMPARE(Find<QLabel>("Label17")->text(), QString("ПАДЕНИЕ=1,03%"));
        QVERIFY(Find("Button3")->isEnabled());
        QCOMPARE(state.Section(1).U, 380);
    }

    // «230» and «400» follow «220» and «380»: typed, they are chosen by the exact text;
    // picked from the drop-down, they fill the edit box.
    void newVoltagesTypedAndPicked() {
        Fill(1, kWorkedExample);
        auto* voltage = Find<QComboBox>("ComboBox11");
        voltage->setFocus();
        voltage->lineEdit()->selectAll();
        // Fill left 380 in the edit box; without removing it the typed digits would be added to
        // it.
        Type("<BS>230");
        QCOMPARE(voltage->currentText(), QString("230"));
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(dialogs.log, QStringList());
        QCOMPARE(state.Section(1).U, 230);
        QCOMPARE(state.Section(1).k, 4);
        // 2 * 100 A * 0.125 ohm/km * 0.9 * 0.2 km = 4.5 V of 230 V.
        QCOMPARE(Find<QLabel>("Label6")->text(), QString("Падение=1,96%"));
        QCOMPARE(Find<QLabel>("Label6")->toolTip(), QString("ΔU = 4,50 В"));

        voltage->setFocus();
        QTest::keyClick(voltage, Qt::Key_F4); // drops the list down
        QAbstractItemView* view = voltage->view();
        // The drop-down opens and closes through the event loop, so both states are waited for
        // instead of checked at once. The entry's rectangle is meaningful only once the view is
        // laid out and shown.
        QTRY_VERIFY(view->isVisible());
        // Row 3 is 400, the last in the order 220, 380, 230, 400 that the layout test pins down.
        const QRect entry = view->visualRect(voltage->model()->index(3, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(voltage->currentIndex(), 3);
        QCOMPARE(voltage->currentText(), QString("400"));
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(dialogs.log, QStringList());
        QCOMPARE(state.Section(1).U, 400);
        QCOMPARE(state.Section(1).k, 3);
        // sqrt(3) * 100 A * 0.125 ohm/km * 0.9 * 0.2 km = 3.90 V of 400 V.
        QCOMPARE(Find<QLabel>("Label6")->text(), QString("Падение=0,97%"));
        QCOMPARE(Find<QLabel>("Label6")->toolTip(), QString("ΔU = 3,90 В"));
        QTest::mouseClick(Find("Button3"), Qt::LeftButton);
        // The report must carry the picked value too, not the 230 used in the first calculation.
        const std::vector<std::string> lines = report.Lines();
        QVERIFY(std::find(lines.begin(), lines.end(), "          Напряжение  =  400 В ,") !=
                lines.end());
    }

    // Sections 1 and 4 have gaps, sections 2 and 3 are complete, and section 5 is left empty. Each
    // incomplete section gives one box, in section order, even though section 4 lacks two values;
    // the empty section 5 gives none.
    void messagesInOrderAndFocus() {
        for (int s = 1; s <= 4; ++s)
            Fill(s, kWorkedExample);
        MoveOver(QPoint(300, 190));
        Find<QLineEdit>("Edit2")->clear();
        Find<QLineEdit>("Edit14")->clear();
        Find<QLineEdit>("Edit15")->clear();
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(dialogs.log, QStringList({"message: Введите все значения для участка №1.",
                                           "message: Введите все значения для участка №4."}));
        // Section 4 lacks both Edit14 and Edit15, and the focus ends on the later one.
        QCOMPARE(FocusedName(), QString("Edit15"));
        // Section 2 is still calculated although section 1 before it failed, but the report button
        // stays disabled.
        QCOMPARE(Find<QLabel>("Label13")->text(), QString("Падение=1,03%"));
        QVERIFY(!Find("Button3")->isEnabled());
    }

    // The window is created with the comma as decimal separator, so 12.5 does not convert even
    // though the field accepts a point. The error must leave the total empty and the window
    // usable.
    void badNumberShowsErrorBox() {
        Fill(1, kWorkedExample);
        Find<QLineEdit>("Edit3")->setText("12.5");
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(dialogs.log, QStringList({"error: '12.5' is not a valid floating point value"}));
        QCOMPARE(Find<QLabel>("Label17")->text(), QString());
        // The window carries on: the corrected number computes.
        Find<QLineEdit>("Edit3")->setText("200");
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QCOMPARE(Find<QLabel>("Label6")->text(), QString("Падение=1,03%"));
    }

    // One click shows the report once. The section's drop has its own line ending in a comma, and
    // the total is the last line, ending in a full stop.
    void reportCommand() {
        Fill(1, kWorkedExample);
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QTest::mouseClick(Find("Button3"), Qt::LeftButton);
        QCOMPARE(report.Shown(), 1);
        const std::vector<std::string> lines = report.Lines();
        QVERIFY(std::find(lines.begin(), lines.end(), "          Падение=1,03% ,") != lines.end());
        QCOMPARE(lines.back(), std::string("          СУММАРНОЕ  ПАДЕНИЕ=1,03% ."));
    }

    // A result label's accessible name is the text it currently shows, and the section caption is
    // its description, so a reader can tell which section the number belongs to.
    void resultLabelsReadTheirText() {
        Fill(1, kWorkedExample);
        QTest::mouseClick(Find("Button1"), Qt::LeftButton);
        QAccessibleInterface* result = QAccessible::queryAccessibleInterface(Find("Label6"));
        QCOMPARE(result->text(QAccessible::Name), QString("Падение=1,03%"));
        QCOMPARE(result->text(QAccessible::Description), QString("Участок №1"));
        QAccessibleInterface* total = QAccessible::queryAccessibleInterface(Find("Label17"));
        QCOMPARE(total->text(QAccessible::Name), QString("ПАДЕНИЕ=1,03%"));
    }

    // What a screen reader announces of a control once something is typed into it: its name,
    // then what it holds. A list answers with its name for itself and for its edit box, where
    // the typing goes, and keeps what Qt's list offers: its role, its edit box and drop-down.
    void controlsKeepTheirNameWhateverTheyHold_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("material") << "ComboBox2"
                                  << "Алюминий"
                                  << "Участок №1, Материал";
        QTest::newRow("cross-section") << "ComboBox1"
                                       << "240"
                                       << "Участок №1, Сечение, (мм)";
        QTest::newRow("voltage") << "ComboBox11"
                                 << "380"
                                 << "Участок №1, Напряжение, (В)";
        QTest::newRow("field") << "Edit2"
                               << "100"
                               << "Участок №1, Ток, (А)";
    }
    void controlsKeepTheirNameWhateverTheyHold() {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QWidget* w = Find(control);
        w->setFocus();
        Type(typed);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        // Name and value are checked apart: the typed text must appear as the value without
        // replacing the name.
        QCOMPARE(a->text(QAccessible::Name), name);
        QCOMPARE(a->text(QAccessible::Value), typed);
        auto* list = qobject_cast<QComboBox*>(w);
        // A plain field is done here; what follows concerns lists and their parts.
        if (!list)
            return;
        QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(list->lineEdit());
        QCOMPARE(edit->text(QAccessible::Name), name);
        QCOMPARE(edit->text(QAccessible::Value), typed);
        QCOMPARE(a->role(), QAccessible::ComboBox);
        // The two children keep a fixed order: the drop-down view is 0 and the edit box is 1.
        // Replacing the list's accessible object to give it a name must not lose these links in
        // either direction.
        QCOMPARE(a->childCount(), 2);
        QCOMPARE(a->child(1)->object(), list->lineEdit());
        QCOMPARE(a->indexOfChild(edit), 1);
        QCOMPARE(a->focusChild(), edit);
        QCOMPARE(a->child(0)->object(), list->view());
        QCOMPARE(edit->parent()->object(), list);
        // Its action opens the drop-down, whose entries then read as they are.
        QAccessibleActionInterface* actions = a->actionInterface();
        QVERIFY(actions &&
                actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(list->view()->isVisible());
        QVERIFY(a->child(0)->childCount() > 0);
        // The same action closes the drop-down when it is open.
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(!list->view()->isVisible());
    }

    // Button2 must emit Closed exactly once and hide the window. The fixture's unique_ptr owns the
    // window, so closing must not delete it: the check below still reads it and cleanup destroys
    // it.
    void closing() {
        QSignalSpy closed(form.get(), &TForm1::Closed);
        QTest::mouseClick(Find("Button2"), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!form->isVisible());
    }
};

// Supplies a main with the QApplication that widgets need. The class with Q_OBJECT stands in a
// .cpp file, so its moc code is included after it; without that include the program would not
// link.
QTEST_MAIN(MainFormInputTest)
#include "MainFormInputTest.moc"
