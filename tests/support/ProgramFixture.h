#pragma once

// The program as start-up assembles it, with the real message boxes, for the widget tests
// of its windows: a test class derives from the fixture and calls Start() (in init() for a
// program new to every test) and Stop() (in cleanup()).
#include "ui/Application.h"
#include "widgets/QtTranslations.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace linotron::testing {

// The child of that name and type; a test that asks for one the window lacks ends at once.
template <typename T = QWidget> T* FindChild(const QObject& parent, const QString& name) {
    T* found = parent.findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// The top-level windows of type T that exist now, shown or hidden. The report and About
// windows are made when first needed, so this also tells whether they have been.
template <typename T> QList<T*> TopLevel() {
    QList<T*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<T*>(w))
            found << window;
    return found;
}

// A menu item's caption as the menu shows it, without the "&" that marks its mnemonic
// (menu_keyboard_tests pins the mnemonics).
inline QString Caption(const QAction* item) {
    return QString(item->text()).remove(u'&');
}

class TProgramFixture {
protected:
    QObject context; // of the timers the fixture starts
    TMessageBoxes boxes;
    std::unique_ptr<TLinotron> program;

    TForm1& Main() { return program->MainWindow(); }
    template <typename T = QWidget> T* Find(const QString& name) {
        return FindChild<T>(Main(), name);
    }

    // Builds the program, shows its main window and waits until it is active. Qt's texts are
    // Russian, as start-up makes them.
    void Start(char decimalSeparator = ',') {
        LoadQtTranslations();
        program = std::make_unique<TLinotron>(boxes, decimalSeparator);
        program->ShowMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
    }
    void Stop() { program.reset(); }

    void Calculate() { QTest::mouseClick(Find("Button1"), Qt::LeftButton); }

    // Opens a menu of the bar with a click on it.
    void OpenMenu(QMenu* menu) {
        QMenuBar* bar = Main().menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        QTRY_VERIFY(menu->isVisible());
    }
    // Opens the menu and clicks the item, which must be enabled, in the menu that dropped down.
    void ClickMenuItem(QMenu* menu, const QString& name) {
        OpenMenu(menu);
        auto* item = menu->findChild<QAction*>(name);
        QVERIFY(item && item->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QTRY_VERIFY(!menu->isVisible());
    }

    // The «Норма» menu and its items.
    QMenu* NormMenu() { return Find<QMenu>("NormMenu"); }
    QAction* Item(const QString& name) { return NormMenu()->findChild<QAction*>(name); }
    void OpenNormMenu() { OpenMenu(NormMenu()); }
    void ClickItem(const QString& name) { ClickMenuItem(NormMenu(), name); }

    // The «Расчёт» menu and its items.
    QMenu* MethodMenu() { return Find<QMenu>("MethodMenu"); }
    QAction* MethodItem(const QString& name) { return MethodMenu()->findChild<QAction*>(name); }
    void ClickMethodItem(const QString& name) { ClickMenuItem(MethodMenu(), name); }
    // The «Защита» menu and its item «Проверять защиту линии…».
    QMenu* ProtectionMenu() { return Find<QMenu>("ProtectionMenu"); }
    QAction* ProtectionItem() { return ProtectionMenu()->findChild<QAction*>("ProtectionCheck"); }
    void ClickProtectionItem() { ClickMenuItem(ProtectionMenu(), "ProtectionCheck"); }
    // The status bar, with the method in force and the verdict.
    QStatusBar* StatusBar() { return Main().findChild<QStatusBar*>(); }
    // What the status bar says of the total; empty while it is not shown.
    QString Verdict() {
        QStatusBar* bar = StatusBar();
        return bar && bar->isVisible() ? bar->findChild<QLabel*>("VerdictLabel")->text()
                                       : QString();
    }

    // Closes the main window one of the three ways: "Выход button", "Выход menu item" or
    // "close box", inside the program's own message loop, which ends when the program does.
    // Returns whether the window closed and the loop ended.
    bool CloseThe(const QString& way) {
        bool watchdog = false;
        QTimer::singleShot(0, &context, [&] {
            if (way == "Выход button") {
                QTest::mouseClick(Find("Button2"), Qt::LeftButton);
            } else if (way == "Выход menu item") {
                QMenuBar* bar = Main().menuBar();
                QTest::mouseClick(bar, Qt::LeftButton, {},
                                  bar->actionGeometry(Find<QAction>("N1")).center());
            } else {
                Main().windowHandle()->close(); // what the title bar's close box does
            }
            if (Main().isVisible())
                QCoreApplication::exit(0); // kept open: end the loop here
        });
        // Fails the test instead of hanging should the loop not end.
        QTimer::singleShot(20000, &context, [&] {
            watchdog = true;
            QCoreApplication::exit(0);
        });
        QApplication::exec();
        return !watchdog && !Main().isVisible();
    }
};

} // namespace linotron::testing
