#pragma once

#include "Dialogs.h"
#include "ReportComposer.h"

#include <QTextCursor>
#include <QWidget>

class QPushButton;
class QTextEdit;

namespace linotron {

// The report window: shows the report the "Отчёт" command writes into it, lets the user touch
// it up, prints it on the default printer and saves it as PDF, OpenDocument or plain text.
// Created once, hidden; closing only hides it.
class TForm2 : public QWidget, public IReportView {
    Q_OBJECT

public:
    explicit TForm2(IDialogs& dialogs, QWidget* parent = nullptr);

    void Show() override;
    void Clear() override;
    void SetFontSize(int points) override;
    void SetAlignment(TAlignment alignment) override;
    void AddLine(const std::string& text) override;

    void Button1Click();
    void Button2Click();
    void Button3Click();

private:
    void CreateControls();
    // After each step of the report command: nothing written so far can be undone.
    void ComposedSoFar();

    IDialogs& dialogs_;
    QTextEdit* RichEdit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    // Where the report command writes: the end of the report, in the format it set. The view's
    // own cursor stays at the start, so that the report is shown from its first line.
    QTextCursor writer_;
    QString lastSaved_; // where «Сохранить…» wrote last, offered again
};

} // namespace linotron
