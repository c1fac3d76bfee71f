#include "ui/FieldFilter.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace linotron {

namespace {

// What a key press types, as the character filters see it. Keys that type no character
// (arrows, Home, End, Delete, Tab, Shift...) are none; Ctrl with a letter types a control
// character.
enum TTyped { tyNothing, tyEnter, tyBackspace, tyControl, tyPrintable };

TTyped Classify(const QKeyEvent& key, QChar& printable) {
    const bool control =
        key.modifiers().testFlag(Qt::ControlModifier) && !key.modifiers().testFlag(Qt::AltModifier);
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return control ? tyControl : tyEnter;
    case Qt::Key_Backspace:
        return control ? tyControl : tyBackspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return tyNothing;
    default:
        break;
    }
    const QString text = key.text();
    if (text.isEmpty())
        return tyNothing;
    if (control || text.at(0).category() == QChar::Other_Control)
        return tyControl;
    printable = text.at(0);
    return tyPrintable;
}

bool PassesFilter(TSectionField column, QChar c) {
    if (c >= u'0' && c <= u'9')
        return true;
    return column != sfVoltage && (c == u',' || c == u'.');
}

// The line edit a control types into: a field's own, a list's edit box.
QLineEdit* EditOf(QObject* control) {
    auto* list = qobject_cast<QComboBox*>(control);
    return list ? list->lineEdit() : static_cast<QLineEdit*>(control);
}

// A release of the middle button that pastes the selection, where the platform has one.
bool IsSelectionPaste(const QMouseEvent& release) {
    return release.button() == Qt::MiddleButton &&
           QGuiApplication::clipboard()->supportsSelection();
}

// A key that pastes without typing a control character: Shift+Insert, the Paste key. Ctrl+V
// types one, which the control's key handler swallows.
bool IsPasteKey(const QKeyEvent& key) {
    return key.matches(QKeySequence::Paste) && !key.modifiers().testFlag(Qt::ControlModifier);
}

} // namespace

void TFieldFilter::Watch(QWidget* control, TSectionField column, TKeyPress keyPress) {
    watched_.insert(control, {column, std::move(keyPress)});
    // Every character has to come as a key press to pass the filter: no input method
    // commits and no dropped text.
    control->installEventFilter(this);
    control->setAttribute(Qt::WA_InputMethodEnabled, false);
    control->setAcceptDrops(false);
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        list->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
        list->lineEdit()->setAcceptDrops(false);
        // A right click in a list reaches its edit box, where the context menu opens.
        list->lineEdit()->installEventFilter(this);
        menuOwners_.insert(list->lineEdit(), column);
    } else {
        menuOwners_.insert(control, column);
    }
}

bool TFieldFilter::KeyPress(TSectionField column, const QKeyEvent& key,
                            const std::function<void()>& onEnter) {
    QChar printable;
    switch (Classify(key, printable)) {
    case tyNothing:
    case tyBackspace:
        return false;
    case tyEnter:
        onEnter();
        return true;
    case tyControl:
        return true;
    case tyPrintable:
        return !PassesFilter(column, printable);
    }
    return true;
}

bool TFieldFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu && menuOwners_.contains(watched)) {
        ShowContextMenu(static_cast<QLineEdit*>(watched), menuOwners_.value(watched),
                        *static_cast<QContextMenuEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && menuOwners_.contains(watched) &&
        IsSelectionPaste(*static_cast<QMouseEvent*>(event))) {
        // The middle button pastes the selection (X11), as the line edit would, filtered.
        auto* edit = static_cast<QLineEdit*>(watched);
        edit->deselect();
        InsertFiltered(edit, menuOwners_.value(watched),
                       QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    const auto found = watched_.constFind(watched);
    if (found == watched_.cend())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (IsPasteKey(*static_cast<QKeyEvent*>(event))) {
            PasteFiltered(EditOf(watched), found->column);
            return true;
        }
        return found->keyPress(*static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        InsertFiltered(EditOf(watched), found->column,
                       static_cast<QInputMethodEvent*>(event)->commitString());
        return true;
    case QEvent::InputMethodQuery:
        return RefuseInputMethod(*static_cast<QInputMethodQueryEvent*>(event));
    default:
        return QObject::eventFilter(watched, event);
    }
}

void TFieldFilter::InsertFiltered(QLineEdit* edit, TSectionField column, const QString& text) {
    // An input method's commit (IBus, compose, dead keys) or a paste keeps what typing its
    // characters one by one would let through; what an input method is still composing is
    // never shown.
    QString kept;
    for (const QChar c : text)
        if (PassesFilter(column, c))
            kept += c;
    if (!kept.isEmpty())
        edit->insert(kept);
}

void TFieldFilter::PasteFiltered(QLineEdit* edit, TSectionField column) {
    InsertFiltered(edit, column, QGuiApplication::clipboard()->text());
}

void TFieldFilter::ShowContextMenu(QLineEdit* edit, TSectionField column,
                                   const QContextMenuEvent& event) {
    // Qt's own menu, as the edit box would show it, whose «Вставить» pastes as Shift+Insert
    // does.
    QMenu* menu = edit->createStandardContextMenu();
    // Qt 6.4 names none of the menu's items: «Вставить» is the one with the paste text of
    // Qt's line edit, in the language Qt's texts are in, before the shortcut.
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* item : menu->actions()) {
        if (item->text().section(u'\t', 0, 0) != pasteText)
            continue;
        item->disconnect(edit); // the line edit's own paste
        connect(item, &QAction::triggered, edit, [edit, column] { PasteFiltered(edit, column); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event.globalPos());
}

bool TFieldFilter::RefuseInputMethod(QInputMethodQueryEvent& query) {
    // Tells input methods not to compose here at all; QLineEdit would say it takes them.
    if (query.queries() != Qt::ImEnabled)
        return false;
    query.setValue(Qt::ImEnabled, false);
    query.accept();
    return true;
}

} // namespace linotron
