#include "FieldFilter.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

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
    const auto found = watched_.constFind(watched);
    if (found == watched_.cend())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return found->keyPress(*static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        CommitFiltered(static_cast<QWidget*>(watched), found->column,
                       *static_cast<QInputMethodEvent*>(event));
        return true;
    case QEvent::InputMethodQuery:
        return RefuseInputMethod(*static_cast<QInputMethodQueryEvent*>(event));
    default:
        return QObject::eventFilter(watched, event);
    }
}

void TFieldFilter::CommitFiltered(QWidget* control, TSectionField column,
                                  const QInputMethodEvent& event) {
    // An input method's commit (IBus, compose, dead keys) keeps what typing its characters one
    // by one would let through; what is still being composed is never shown.
    QString kept;
    for (const QChar c : event.commitString())
        if (PassesFilter(column, c))
            kept += c;
    if (kept.isEmpty())
        return;
    auto* list = qobject_cast<QComboBox*>(control);
    (list ? list->lineEdit() : static_cast<QLineEdit*>(control))->insert(kept);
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
