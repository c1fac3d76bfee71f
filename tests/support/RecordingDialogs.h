#pragma once

#include "widgets/Dialogs.h"

#include <QStringList>

namespace linotron::testing {

// Records the boxes a window would show, in order: "message: ...", "error: ...",
// "question: ..." and "replace: ...", so that a window test never waits on one. A modal box
// returns at once, as if the user had pressed OK, or given `answer` (`replace`) to a question.
class TRecordingDialogs : public IDialogs {
public:
    QStringList log;
    TSaveAnswer answer = saCancel;
    bool replace = false;

    void ShowMessage(QWidget*, const QString& text) override { log << "message: " + text; }
    void ShowError(QWidget*, const QString& message) override { log << "error: " + message; }
    TSaveAnswer AskToSave(QWidget*, const QString& question) override {
        log << "question: " + question;
        return answer;
    }
    bool AskToReplace(QWidget*, const QString& question) override {
        log << "replace: " + question;
        return replace;
    }
};

} // namespace linotron::testing
