#pragma once

// Typing as from the keyboard, in widget tests: real key events, one press and release a
// character, each carrying its text, so that letters beyond Latin-1 arrive as typed
// (QTest::keyClicks only knows Latin-1 characters).
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace linotron::testing {

// The key a character is typed with on a Latin layout: a digit's, a printable ASCII
// character's (a letter's by its capital); Qt::Key_unknown for any other, which only the
// event's text carries, as another layout or an input method sends it.
inline Qt::Key KeyOf(QChar c) {
    if (c.isDigit())
        return Qt::Key(Qt::Key_0 + c.digitValue());
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
        return Qt::Key(c.toUpper().unicode());
    return Qt::Key_unknown;
}

// Types the text into the widget, a key a character.
inline void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, KeyOf(c), QString(c), Qt::NoModifier);
}

// Types a script, each key sent to the widget that has the focus at that moment: plain
// characters are typed as they are, <Name> presses a named key: <Enter>, <BS>, <Del>, <Home>,
// <End>, <Left>, <Right>, <Tab>, <Esc>, <Shift>, <Ctrl+A>, <Ctrl+V>.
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
        if (script[i] != u'<') {
            Type(widget, QString(script[i]));
            continue;
        }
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
    }
}

} // namespace linotron::testing
