// The menus by keyboard, in the program's real windows on real key events: a mnemonic on
// every menu and item (Alt+letter opens a menu, a letter chooses its item), F10 and Alt alone,
// and «Новая линия» (Ctrl+N), which begins the line anew after the same question as
// «Открыть…».
#include "files/LineFile.h"
#include "tests/support/FillSection.h"
#include "tests/support/Keyboard.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ProgramFixture.h"
#include "ui/Application.h"

#include <QFile>
#include <QKeySequence>
#include <QTemporaryDir>

#include <memory>

using namespace linotron;
using namespace linotron::testing;

namespace {

// The letters that choose the items of a menu (or of the bar), in their order; a blank for
// an item without one.
QString MnemonicsOf(const QList<QAction*>& items) {
    QString letters;
    for (const QAction* item : items)
        if (!item->isSeparator()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(item->text());
            letters +=
                mnemonic.isEmpty() ? QChar(u' ') : QChar(char16_t(mnemonic[0].key() & 0xffff));
        }
    return letters;
}

// The key a letter or digit is on, as the platform names it with Alt held.
Qt::Key KeyOfLetter(QChar letter) {
    return letter.isDigit() ? Qt::Key(Qt::Key_0 + letter.digitValue())
                            : Qt::Key(letter.toUpper().unicode());
}

// Alt+letter, pressed where the focus is.
void PressAlt(QChar letter) {
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), KeyOfLetter(letter),
                        QString(letter), Qt::AltModifier);
}

} // namespace

class MenuKeyboardTest : public QObject, public TProgramFixture {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TModalScript> modals;

    QMenu* MenuOf(const char* name) { return Find<QMenu>(name); }
    QMenu* OpenPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        modals = std::make_unique<TModalScript>();
        Start();
    }
    void cleanup() {
        Stop();
        modals.reset();
        dir.reset();
    }

    // Every menu and item has a mnemonic, and no two in one menu share one.
    void everyItemHasItsOwnMnemonic() {
        QCOMPARE(MnemonicsOf(Main().menuBar()->actions()), QString("ФРНЗОВ"));
        QCOMPARE(MnemonicsOf(MenuOf("FileMenu")->actions()), QString("НОСКЛ"));
        QCOMPARE(MnemonicsOf(MenuOf("MethodMenu")->actions()), QString("БПЖСР"));
        QCOMPARE(MnemonicsOf(MenuOf("NormMenu")->actions()), QString("Н3568Д1ПС"));
        QCOMPARE(MnemonicsOf(MenuOf("ProtectionMenu")->actions()), QString("П"));
    }

    // Alt and the menu's letter drop the menu down; its item's letter chooses the item.
    void altLetterOpensTheMenuAndALetterChoosesTheItem_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QChar>("menuLetter");
        QTest::addColumn<QChar>("itemLetter");
        QTest::addColumn<QString>("item"); // checked afterwards
        QTest::newRow("Расчёт, Приложение G")
            << "MethodMenu" << QChar(u'р') << QChar(u'п') << "MethodAnnexG";
        QTest::newRow("Расчёт, 90 °C (capital letters)")
            << "MethodMenu" << QChar(u'Р') << QChar(u'С') << "MethodConductor90";
        QTest::newRow("Норма, 5 %") << "NormMenu" << QChar(u'н') << QChar(u'5') << "NormRow2";
        QTest::newRow("Норма, the allowance")
            << "NormMenu" << QChar(u'н') << QChar(u'1') << "NormAllowance";
    }
    void altLetterOpensTheMenuAndALetterChoosesTheItem() {
        QFETCH(QString, menu);
        QFETCH(QChar, menuLetter);
        QFETCH(QChar, itemLetter);
        QFETCH(QString, item);
        PressAlt(menuLetter);
        QCOMPARE(OpenPopup(), MenuOf(qPrintable(menu)));
        Type(OpenPopup(), QString(itemLetter));
        QTRY_VERIFY(!MenuOf(qPrintable(menu))->isVisible());
        QVERIFY(MenuOf(qPrintable(menu))->findChild<QAction*>(item)->isChecked());
    }

    // «Файл» by keyboard: Alt+Ф, Н is «Новая линия» (no file dialog, which on Windows is the
    // system's); Alt+О, a command of the bar, is «О программе» at once.
    void fileMenuAndBarCommandsByKeyboard() {
        FillSection(Main(), 1, kWorkedExample);
        PressAlt(u'ф');
        QCOMPARE(OpenPopup(), MenuOf("FileMenu"));
        Type(OpenPopup(), "н");
        QTRY_VERIFY(!MenuOf("FileMenu")->isVisible());
        QCOMPARE(Main().CurrentLine(), StartLine());
        QCOMPARE(modals->seen, QStringList());

        Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        PressAlt(u'о');
        QVERIFY(QTest::qWaitForWindowActive(&program->AboutWindow()));
    }

    // F10 drops «Файл» down; Alt alone takes the focus to the bar, «Файл» highlighted, and
    // Esc gives it back to where it was.
    void f10AndAltAlone() {
        QCOMPARE(QApplication::focusWidget(), Find("Button1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QCOMPARE(OpenPopup(), MenuOf("FileMenu"));
        QTest::keyClick(OpenPopup(), Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // leaves the bar
        QTRY_COMPARE(QApplication::focusWidget(), Find("Button1"));

        QMenuBar* bar = Main().menuBar();
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), bar);
        QCOMPARE(bar->activeAction(), Find<QAction>("FileMenu"));
        QVERIFY(!OpenPopup());
        QTest::keyClick(bar, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), Find("Button1"));
        QVERIFY(!bar->activeAction());
    }

    // «Новая линия» without a file in use: no question, the window as at start-up, the
    // method and the norm too.
    void newLineBeginsAnew() {
        FillSection(Main(), 1, kWorkedExample);
        Calculate();
        ClickMethodItem("MethodAnnexG");
        ClickItem("NormRow2");
        FillSection(Main(), 2, {"Медь", "16"});
        QVERIFY(Main().CurrentLine() != StartLine());
        QTest::keyClick(&Main(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(modals->seen, QStringList());
        QCOMPARE(Main().CurrentLine(), StartLine());
        QCOMPARE(Find<QLabel>("Label6")->text(), QString());
        QCOMPARE(Find<QLabel>("Label17")->text(), QString());
        QVERIFY(!Find("Button3")->isEnabled());
        QVERIFY(!Find("ComboBox4")->isEnabled());
        QCOMPARE(Verdict(), QString());
        QCOMPARE(Main().windowTitle(), QString("Падение напряжения"));
    }

    // With unsaved changes to a file in use it asks as «Открыть…» does: «Отмена» keeps
    // everything, «Не сохранять» begins anew with no file in use.
    void newLineAsksAboutUnsavedChanges() {
        const QString path = dir->filePath("линия.linotron");
        TLine line = StartLine();
        line.sections[0].texts = {"Алюминий", "240", "100", "200", "0,9", "380"};
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(WriteLineFile(line, ','));
        file.close();
        Main().OpenLineFile(path);
        QCOMPARE(Main().windowTitle(), QString("линия.linotron — Падение напряжения"));
        Find<QLineEdit>("Edit2")->setText("150");
        const TLine edited = Main().CurrentLine();

        const QString question =
            "box warning «Сохранить изменения в «линия.linotron»?» [Не сохранять, Отмена, "
            "Сохранить]";
        modals->Press("Отмена");
        QTest::keyClick(&Main(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(modals->seen, QStringList({question}));
        QCOMPARE(Main().CurrentLine(), edited);
        QCOMPARE(Main().windowTitle(), QString("*линия.linotron — Падение напряжения"));

        modals->seen.clear();
        modals->Press("Не сохранять");
        ClickMenuItem(MenuOf("FileMenu"), "FileNew");
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(modals->seen, QStringList({question}));
        QCOMPARE(Main().CurrentLine(), StartLine());
        QVERIFY(!Main().Document().InUse());
        QCOMPARE(Main().windowTitle(), QString("Падение напряжения"));
        QCOMPARE(ReadLineFile(path, ','), line); // the file as it was
    }
};

QTEST_MAIN(MenuKeyboardTest)
#include "MenuKeyboardTest.moc"
