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
};

} // namespace linotron::testing
