#pragma once

#include "report/ReportComposer.h"
#include "widgets/Dialogs.h"

#include <QTextCursor>
#include <QWidget>

#include <functional>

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
    void SetFooterName(const std::string& object) override;
    void AddTable(const TReportTable& table) override;
    void AddFigure(const TReportFigure& figure) override;

    void Button1Click();
    void Button2Click();
    void Button3Click();

    // Where «Сохранить…» learns the line file in use in the main window (its absolute path,
    // empty when none), whose folder and name it offers.
    void SetLineFileInUse(std::function<QString()> lineFile) { lineFile_ = std::move(lineFile); }

private:
    void CreateControls();
    // After each step of the report command: nothing written so far can be undone.
    void ComposedSoFar();
    // What «Сохранить…» offers: the report saved last for the same line file in use (or for
    // none), else the line file's folder and name, else «Отчёт» in the dialog's own folder.
    QString SuggestedFile() const;

    IDialogs& dialogs_;
    QTextEdit* RichEdit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    // Where the report command writes: the end of the report, in the format it set. The view's
    // own cursor stays at the start, so that the report is shown from its first line.
    QTextCursor writer_;
    std::function<QString()> lineFile_;
    QString lastSaved_; // where «Сохранить…» wrote last, offered again
    QString savedFor_;  // the line file in use then
};

} // namespace linotron
