#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace linotron {

// The answers to «Сохранить изменения в «NAME»?».
enum TSaveAnswer { saSave, saDiscard, saCancel };

// The one place where message boxes and error boxes appear. Windows receive it at
// construction, so that a test can record what would be shown instead of showing it.
class IDialogs {
public:
    virtual ~IDialogs() = default;
    // A modal box captioned with the application title: the text and one OK button.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // The error box: stop icon, the application title, the message and a full stop.
    virtual void ShowError(QWidget* parent, const QString& message) = 0;
    // The question before unsaved changes would be lost: «Сохранить», «Не сохранять»,
    // «Отмена» (also Escape and the close box).
    virtual TSaveAnswer AskToSave(QWidget* parent, const QString& question) = 0;
    // The question before a file that another program changed is saved over: «Заменить» or
    // «Отмена» (the default, also Escape and the close box). True for «Заменить».
    virtual bool AskToReplace(QWidget* parent, const QString& question) = 0;
};

// Real QMessageBox boxes.
class TMessageBoxes : public IDialogs {
public:
    void ShowMessage(QWidget* parent, const QString& text) override;
    void ShowError(QWidget* parent, const QString& message) override;
    TSaveAnswer AskToSave(QWidget* parent, const QString& question) override;
    bool AskToReplace(QWidget* parent, const QString& question) override;
};

// What a value dialog says of a text given with «OK»: the sentence that refuses it, or an
// empty text to take it.
using TValueRefusal = std::function<QString(const QString& text)>;

// A value dialog of the menus: the label, an edit field holding `text` and «OK», «Отмена»,
// captioned with the application title and wide enough for the title bar to show it whole.
// «OK» (or Enter) asks `refusal`: a refused text gets its sentence in a box over the dialog,
// which stays open with the text as typed. False when cancelled; otherwise `text` is what the
// field held.
bool AskValueText(QWidget* parent, IDialogs& dialogs, const QString& objectName,
                  const QString& label, QString& text, const TValueRefusal& refusal);

// The application title that captions every box: "Падение напряжения".
QString ApplicationTitle();

// Runs an event handler; an error escaping it abandons the rest of the handler and is shown
// in the error box. Nothing is rolled back.
template <typename Handler> void RunGuarded(IDialogs& dialogs, QWidget* parent, Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        dialogs.ShowError(parent, QString::fromUtf8(e.what()));
    }
}

} // namespace linotron
