#pragma once

#include "calc/MainFormView.h"

#include <QHash>
#include <QObject>

#include <functional>

class QContextMenuEvent;
class QInputMethodQueryEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace linotron {

// What the main window's text fields and voltage lists take as typed: digits and, in a text
// field, "," and "."; editing keys pass, other control characters are swallowed, and Enter
// goes to the control's callback. Input method commits and pastes (Shift+Insert, the context
// menu's «Вставить», the middle button's paste of the selection) keep the characters typing
// would let through, input methods never compose, and no text is dropped in.
class TFieldFilter : public QObject {
    Q_OBJECT

public:
    // A control's key handler: true when the key is swallowed.
    using TKeyPress = std::function<bool(const QKeyEvent&)>;

    explicit TFieldFilter(QObject* parent) : QObject(parent) {}

    // Filters what `control`, showing `column`, takes; its key presses go to `keyPress`,
    // which decides them with KeyPress.
    void Watch(QWidget* control, TSectionField column, TKeyPress keyPress);

    // The rule of a key press in a control of `column`: true when it is swallowed. Enter
    // calls `onEnter` and is swallowed.
    static bool KeyPress(TSectionField column, const QKeyEvent& key,
                         const std::function<void()>& onEnter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TWatched {
        TSectionField column;
        TKeyPress keyPress;
    };

    static void InsertFiltered(QLineEdit* edit, TSectionField column, const QString& text);
    static void PasteFiltered(QLineEdit* edit, TSectionField column);
    static void ShowContextMenu(QLineEdit* edit, TSectionField column,
                                const QContextMenuEvent& event);
    static bool RefuseInputMethod(QInputMethodQueryEvent& query);

    QHash<const QObject*, TWatched> watched_;
    // The edit boxes whose context menu and middle button paste filtered: a field's own, a
    // list's.
    QHash<const QObject*, TSectionField> menuOwners_;
};

} // namespace linotron
