#pragma once

// The main window on a real event loop, shown and active, with recorded boxes and report.
#include "tests/support/FillSection.h"
#include "tests/support/Keyboard.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingReportView.h"
#include "ui/Unit3.h"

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

namespace linotron::testing {

// Section rows as the window must show them: caption label, then the controls in the
// order material, cross-section, current, length, cosPhi, voltage, result.
inline const QStringList kRows[] = {
    {"Label8", "ComboBox2", "ComboBox1", "Edit2", "Edit3", "Edit4", "ComboBox11", "Label6"},
    {"Label16", "ComboBox4", "ComboBox3", "Edit1", "Edit6", "Edit7", "ComboBox12", "Label13"},
    {"Label25", "ComboBox6", "ComboBox5", "Edit9", "Edit10", "Edit11", "ComboBox13", "Label22"},
    {"Label33", "ComboBox8", "ComboBox7", "Edit13", "Edit14", "Edit15", "ComboBox14", "Label30"},
    {"Label41", "ComboBox10", "ComboBox9", "Edit17", "Edit18", "Edit19", "ComboBox15", "Label38"},
};
inline constexpr int kRowTops[] = {32, 64, 96, 128, 160};

// The name of the control that has the keyboard focus; an editable list's edit box answers
// with the list's name.
inline QString FocusedName() {
    QWidget* focused = QApplication::focusWidget();
    while (focused && focused->objectName().isEmpty())
        focused = focused->parentWidget();
    return focused ? focused->objectName() : QString();
}

class TMainFormFixture {
public:
    TRecordingDialogs dialogs;
    TRecordingReportView report;
    TCalcState state;
    std::unique_ptr<TForm1> form;

    template <typename T = QWidget> T* Find(const QString& name) {
        return FindChild<T>(*form, name);
    }
    // Sets a section's texts directly, as if typed.
    void Fill(int section, const QStringList& texts) { FillSection(*form, section, texts); }
    QString Text(const QString& name) {
        QWidget* w = Find(name);
        if (auto* list = qobject_cast<QComboBox*>(w))
            return list->currentText();
        return static_cast<QLineEdit*>(w)->text();
    }
    bool SectionEnabled(int section) {
        bool all = true, any = false;
        for (int i = 1; i <= 6; ++i) {
            const bool on = Find(kRows[section - 1][i])->isEnabled();
            all = all && on;
            any = any || on;
        }
        if (all != any)
            qFatal("section %d half enabled", section);
        return all;
    }
    // A movement of the pointer to a point of the client area, sent through the window.
    void MoveOver(QPoint clientPoint) {
        const QPoint p = form->centralWidget()->mapTo(form.get(), clientPoint);
        QTest::mouseMove(form->windowHandle(), p);
    }
    void MoveOver(const QString& control) {
        QWidget* w = Find(control);
        QTest::mouseMove(form->windowHandle(), w->mapTo(form.get(), w->rect().center()));
    }

    // Builds a fresh window, shows it and waits until it is active.
    void Create() {
        dialogs.log.clear();
        report = {};
        state = {};
        form = std::make_unique<TForm1>(dialogs, report, state, ',');
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Qt drops a movement to where the pointer already is: start each test on the menu bar.
        QTest::mouseMove(form->windowHandle(), QPoint(1, 1));
    }
};

} // namespace linotron::testing
