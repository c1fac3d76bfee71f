// The main window as it opens: layout, texts, fonts, colours, lists, enabled states, tab
// order, focus and accessible names.
#include "tests/ui/MainFormFixture.h"

#include <algorithm>

using namespace linotron;
using namespace linotron::testing;

namespace {

// True for the total, Label17, and for the last name in each row of kRows. These labels use
// another font family than the other controls, and layout() picks the expected one by this test.
bool IsResultLabel(const QString& name) {
    return name == "Label17" ||
           std::ranges::any_of(kRows, [&](const QStringList& row) { return row[7] == name; });
}

} // namespace

class MainFormLayoutTest : public QObject, public TMainFormFixture {
    Q_OBJECT

private slots:
    void init() { Create(); }
    void cleanup() { form.reset(); }

    void window() {
        QCOMPARE(form->windowTitle(), QString("Падение напряжения"));
        QCOMPARE(form->centralWidget()->size(), QSize(733, 244));
        QCOMPARE(form->minimumSize(), form->maximumSize()); // fixed size
        QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(form->font().family(), QString("MS Sans Serif"));
        QCOMPARE(form->font().pixelSize(), 11);
        // «Файл» first, with the line file commands, then «Расчёт», «Норма» and «Защита»
        // (their own tests); the other two are plain commands.
        QStringList menu;
        for (QAction* a : form->menuBar()->actions()) {
            menu << a->objectName() + " " + Caption(a);
            QCOMPARE(bool(a->menu()),
                     a->objectName() == "FileMenu" || a->objectName() == "MethodMenu" ||
                         a->objectName() == "NormMenu" || a->objectName() == "ProtectionMenu");
        }
        QCOMPARE(menu, QStringList({"FileMenu Файл", "MethodMenu Расчёт", "NormMenu Норма",
                                    "ProtectionMenu Защита", "N2 О программе", "N1 Выход"}));
        QStringList items;
        for (QAction* a : Find<QAction>("FileMenu")->menu()->actions())
            items << (a->isSeparator()
                          ? QString("----")
                          : a->objectName() + " " + Caption(a) + " " + a->shortcut().toString());
        QCOMPARE(items,
                 QStringList({"FileNew Новая линия Ctrl+N", "FileOpen Открыть… Ctrl+O",
                              "FileSave Сохранить Ctrl+S", "FileSaveAs Сохранить как… Ctrl+Shift+S",
                              "----", "FileInfo Сведения о линии… "}));
        // The caption without a file in use is the application title, whatever is typed.
        Fill(1, kWorkedExample);
        QCOMPARE(form->windowTitle(), QString("Падение напряжения"));
    }

    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("colour"); // labels only
        QTest::addColumn<int>("alignment"); // labels only
        // A default-constructed QColor is invalid and serves as a filler for controls that are not
        // labels; layout() does not look at colour or alignment there.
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
        // One rectangle for each column at height 0, in the order of kRows without the caption.
        // Moving it down by the row's top gives the final place: Edit9 is the third control of
        // section 3, so 296,0 with top 96 becomes 296,96.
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
        // The total stands below the five rows and belongs to none of them, so it gets its own
        // line.
        QTest::newRow("Label17") << "Label17" << QRect(88, 200, 193, 25) << QString() << 21 << true
                                 << red << centre;
        QTest::newRow("Button1") << "Button1" << QRect(392, 208, 97, 25) << "Вычислить" << 11
                                 << false << none << 0;
        QTest::newRow("Button3") << "Button3" << QRect(504, 208, 97, 25) << "Отчёт" << 11 << false
                                 << none << 0;
        QTest::newRow("Button2") << "Button2" << QRect(616, 208, 97, 25) << "Выход" << 11 << false
                                 << none << 0;
    }
    // One body serves every kind of control: the shared properties are checked first, then those
    // of the actual type. Text is compared only for labels and buttons; lists and fields must be
    // empty.
    void layout() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(QColor, colour);
        QFETCH(int, alignment);
        QWidget* w = Find(name);
        // geometry() is relative to the parent, so the expected rectangles hold only for direct
        // children of the central widget.
        QCOMPARE(w->parentWidget(), form->centralWidget());
        QCOMPARE(w->geometry(), geometry);
        QVERIFY(w->isVisible());
        QCOMPARE(w->font().pixelSize(), pixelSize);
        QCOMPARE(w->font().bold(), bold);
        // The labels that show results ask for a narrow face first (widestResultsFit).
        QCOMPARE(w->font().family(),
                 IsResultLabel(name) ? QString("PT Sans Narrow") : QString("MS Sans Serif"));
        // The substitute of "MS Sans Serif" must keep fixed texts inside their controls.
        QVERIFY2(QFontMetrics(w->font()).horizontalAdvance(text) <= geometry.width(),
                 qPrintable(QFontInfo(w->font()).family()));
        if (auto* label = qobject_cast<QLabel*>(w)) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->palette().color(QPalette::WindowText), colour);
            QCOMPARE(int(label->alignment()), alignment);
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            QCOMPARE(button->text(), text);
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            QVERIFY(list->isEditable());
            QCOMPARE(list->currentText(), QString());
            // Index -1 means that no entry is chosen. A list that starts on its first entry would
            // make an untouched section look partly filled.
            QCOMPARE(list->currentIndex(), -1);
        } else {
            // Whatever is not a label, button or list is taken to be a line edit; another type
            // added to the table would give a null pointer here.
            QCOMPARE(qobject_cast<QLineEdit*>(w)->text(), QString());
        }
    }

    // The widest texts a run can write, measured with the font each label resolved to with the
    // fonts the install commands put on the machine.
    void widestResultsFit_data() {
        // Each section label gets three texts and the total gets two, 17 rows in all. 1,235E4 is
        // 12350, beyond the four integer digits of 9999,99, so both ways of writing a large value
        // are measured.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        for (const QStringList& row : kRows)
            for (const char* text : {"Падение=9999,99%", "Падение=1,235E4%", "Падение=123,50%"})
                QTest::newRow(qPrintable(row[7] + " " + text)) << row[7] << QString(text);
        for (const char* text : {"ПАДЕНИЕ=9999,99%", "ПАДЕНИЕ=1,235E4%"})
            QTest::newRow(text) << "Label17" << QString(text);
    }
    // Sets the text directly, without a calculation, and measures it against the room inside the
    // label.
    void widestResultsFit() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        auto* label = Find<QLabel>(name);
        label->setText(text);
        const QString resolved = QFontInfo(label->font()).family();
        // Checked before the widths: measurements in a substitute face would say nothing about the
        // intended one. A missing font therefore fails here, with its substitute named.
        QCOMPARE(resolved, QString("PT Sans Narrow"));
        const int width = label->fontMetrics().horizontalAdvance(text);
        QVERIFY2(width <= label->contentsRect().width(),
                 qPrintable(QString("%1 px in %2").arg(width).arg(resolved)));
        // The advance is how far the pen moves, while the bounding rectangle covers the drawn
        // shapes, which can reach beyond it. Both have to fit, or the edge of a character could be
        // cut off.
        QVERIFY(label->fontMetrics().boundingRect(text).width() <= label->contentsRect().width());
    }

    // Content and order are both fixed, and are the same in all five sections. Fractions among the
    // cross-sections are written with a point, although the window is created with a comma as
    // decimal separator.
    void listEntries() {
        const QStringList material = {"Алюминий", "Медь"};
        const QStringList crossSection = {"1.5", "2.5", "4",   "6",   "10",  "16",  "25",
                                          "35",  "50",  "70",  "95",  "120", "150", "185",
                                          "240", "300", "400", "500", "625"};
        const QStringList voltage = {"220", "380", "230", "400"};
        for (const QStringList& row : kRows) {
            const QStringList* expected[] = {&material, &crossSection, &voltage};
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

    // Only section 1 can be filled in at first. In a locked section just the six inputs are
    // disabled; its caption and result label stay enabled.
    void initialState() {
        QVERIFY(SectionEnabled(1));
        for (int s = 2; s <= 5; ++s) {
            QVERIFY(!SectionEnabled(s));
            QVERIFY(Find(kRows[s - 1][0])->isEnabled());
            QVERIFY(Find(kRows[s - 1][7])->isEnabled());
        }
        QVERIFY(Find("Button1")->isEnabled());
        QVERIFY(Find("Button2")->isEnabled());
        QVERIFY(!Find("Button3")->isEnabled());
        QCOMPARE(FocusedName(), QString("Button1"));
    }

    // Starts at Button1, which has the focus when the window opens, and eight Tabs lead around the
    // full circle back to it. Locked sections and the disabled Button3 are skipped.
    void tabOrderAtStart() {
        const QStringList expected = {"Button2", "ComboBox2", "ComboBox1",  "Edit2",
                                      "Edit3",   "Edit4",     "ComboBox11", "Button1"};
        QStringList visited;
        for (int i = 0; i < expected.size(); ++i) {
            // The focus widget is read again for each press, since the key has to go to wherever
            // the previous Tab led.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << FocusedName();
        }
        QCOMPARE(visited, expected);
    }

    // Enables the 30 inputs and Button3 directly, so no texts are needed for unlocking. The circle
    // of 33 stops does not follow the sections from top to bottom: sections 3 to 5 come first,
    // with their voltages together at the end, then section 2, then section 1. Only section 1 has
    // material before cross-section.
    void tabOrderUnlocked() {
        for (int s = 2; s <= 5; ++s)
            for (int i = 1; i <= 6; ++i)
                Find(kRows[s - 1][i])->setEnabled(true);
        Find("Button3")->setEnabled(true);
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

    // A name is made of the section caption and the column heading. The numbers in control names
    // do not follow the sections: Edit1 belongs to section 2 and Edit11 to section 3. The six rows
    // cover each column once and all five sections.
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
    // Names are read from the untouched window here; the input test checks that they stay the same
    // once something is typed.
    void accessibleNames() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Find(control));
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), name);
    }
};

// Gives this test its own program and QApplication, apart from the input test, which has a main of
// its own.
QTEST_MAIN(MainFormLayoutTest)
#include "MainFormLayoutTest.moc"
