#pragma once

#include "Dialogs.h"

#include <QStringList>

namespace linotron::testing {

// Message and error boxes recorded instead of shown, so a window test never waits on one.
class RecordingDialogs : public IDialogs {
public:
    QStringList messages;
    QStringList errors;

    void ShowMessage(QWidget*, const QString& text) override { messages << text; }
    void ShowError(QWidget*, const QString& message) override { errors << message; }
    // The report window asks nothing; a question is recorded as an error of the test.
    TSaveAnswer AskToSave(QWidget*, const QString& question) override {
        errors << "question: " + question;
        return saCancel;
    }
};

} // namespace linotron::testing
