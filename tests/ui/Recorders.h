#pragma once

#include "Dialogs.h"
#include "ReportComposer.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace linotron::testing {

// Records the boxes a window would show, in order: "message: ...", "error: ..." and
// "question: ...". A modal box returns at once, as if the user had pressed OK, or given
// `answer` to a question.
class TRecordingDialogs : public IDialogs {
public:
    QStringList log;
    TSaveAnswer answer = saCancel;
    void ShowMessage(QWidget*, const QString& text) override { log << "message: " + text; }
    void ShowError(QWidget*, const QString& message) override { log << "error: " + message; }
    TSaveAnswer AskToSave(QWidget*, const QString& question) override {
        log << "question: " + question;
        return answer;
    }
};

// Records what the report command writes into the report window.
class TRecordingReportView : public IReportView {
public:
    int shown = 0;
    std::vector<std::string> lines;
    void Show() override { ++shown; }
    void Clear() override { lines.clear(); }
    void SetFontSize(int) override {}
    void SetAlignment(TAlignment) override {}
    void AddLine(const std::string& text) override { lines.push_back(text); }
};

// The name of the control that has the keyboard focus; an editable list's edit box answers
// with the list's name.
inline QString FocusedName() {
    QWidget* focused = QApplication::focusWidget();
    while (focused && focused->objectName().isEmpty())
        focused = focused->parentWidget();
    return focused ? focused->objectName() : QString();
}

// Types a script as real key events, each sent to the widget that has the focus at that
// moment, as from the keyboard: plain characters are typed as they are,
// <Name> presses a named key: <Enter>, <BS>, <Del>, <Home>, <End>, <Left>, <Right>, <Tab>,
// <Esc>, <Shift>, <Ctrl+A>, <Ctrl+V>.
inline void Type(const QString& script) {
    struct TNamedKey {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    static const TNamedKey kKeys[] = {
        {"Enter", Qt::Key_Return, {}},
        {"BS", Qt::Key_Backspace, {}},
        {"Del", Qt::Key_Delete, {}},
        {"Home", Qt::Key_Home, {}},
        {"End", Qt::Key_End, {}},
        {"Left", Qt::Key_Left, {}},
        {"Right", Qt::Key_Right, {}},
        {"Tab", Qt::Key_Tab, {}},
        {"Esc", Qt::Key_Escape, {}},
        {"Shift", Qt::Key_Shift, {}},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
    };
    for (qsizetype i = 0; i < script.size(); ++i) {
        QWidget* widget = QApplication::focusWidget();
        QVERIFY(widget);
        if (script[i] == u'<') {
            const qsizetype end = script.indexOf(u'>', i);
            const QString name = script.mid(i + 1, end - i - 1);
            bool found = false;
            for (const TNamedKey& k : kKeys)
                if (name == QLatin1String(k.name)) {
                    QTest::keyClick(widget, k.key, k.modifiers);
                    found = true;
                }
            QVERIFY2(found, qPrintable("unknown key " + name));
            i = end;
            continue;
        }
        // Sent with its text, so that letters beyond Latin-1 arrive as typed.
        const QChar c = script[i];
        const auto key =
            c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue())
                        : (c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown);
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

} // namespace linotron::testing
