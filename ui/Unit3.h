#pragma once

#include "calc/Analysis.h"
#include "calc/Calculate.h"
#include "calc/LineSettings.h"
#include "calc/MainFormView.h"
#include "calc/SectionModel.h"
#include "report/ReportComposer.h"
#include "ui/LineDocument.h"
#include "widgets/Dialogs.h"

#include <QMainWindow>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QKeyEvent;
class QComboBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QPushButton;
class QAction;
class QMenuBar;

namespace linotron {

class TFieldFilter;
class TMethodMenu;
class TNormMenu;
class TCapacityItem;
class TProtectionItem;
class TStatusText;

// The main window: five section rows, the total, the three buttons, the menu bar and the
// status bar with the method in force and, while a norm or the capacity check is on, the
// verdict. It is the core's view of the line
// (IMainFormView), addressed through the section control map, and the view of its line file
// (ILineView).
class TForm1 : public QMainWindow, public IMainFormView, public ILineView {
    Q_OBJECT

public:
    TForm1(IDialogs& dialogs, IReportView& reportView, TCalcState& state, char decimalSeparator,
           QWidget* parent = nullptr);

    // The control that shows `field` of `section` (1 to 5).
    QWidget* Control(int section, TSectionField field) const;

    std::string GetFieldText(int section, TSectionField field) const override;
    int GetChoiceIndex(int section, TSectionField field) const override;
    std::string GetResultText(int section) const override;
    void SetResultText(int section, const std::string& text) override;
    void SetResultHint(int section, const std::string& text) override;
    std::string GetTotalText() const override;
    void SetTotalText(const std::string& text) override;
    void FocusField(int section, TSectionField field) override;
    void ShowMessage(const std::string& text) override;
    void SetReportEnabled() override;

    TLine CurrentLine() const override;
    void ShowLine(const TLine& line) override;
    void ShowCaption(const QString& caption) override;

    // Opens a line file named on the command line; a refusal shows its box.
    void OpenLineFile(const QString& path);
    const TLineDocument& Document() const { return document_; }

    // The report's lines after its total: the method of the drops (none with the first item
    // of «Расчёт»), the permitted drop for the total shown (none with «Не проверять»), then
    // those of the capacity check while it is on.
    std::vector<std::string> AfterTotalLines() const;
    // The report's title: the line's information and today's date in the regional format, or
    // none (ReportTitleOf).
    TReportTitle ReportTitle() const;

signals:
    // "О программе" was chosen; the start-up shows the About window.
    void AboutRequested();
    // The window has closed: the program ends.
    void Closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void N1Click();
    void N2Click();
    // F10 opens the menu bar's first menu.
    void MenuBarKeyF10();
    // «Подобрать сечения…»: the proposal for the last run's sections; «Применить» picks its
    // cross-sections in the lists and computes again.
    void NormSizingClick();
    // A change of the method of «Расчёт» that changes the drops: once the window shows
    // results, it computes again as «Вычислить» does, so that they follow the method.
    void DropMethodChanged();
    bool ShowsResults() const;
    // «Новая линия»: the question about unsaved changes, then the window as at start-up.
    void FileNewClick();
    void FileOpenClick();
    void FileSaveClick();
    void FileSaveAsClick();
    // «Сведения о линии…»: the dialog, which edits the line's information for the report.
    void FileInfoClick();
    // Before the window closes: false keeps it open.
    bool FormCloseQuery();
    // A line file dropped on the window.
    void FormDragDrop(const QString& path);
    bool HandleDrag(QEvent* event);
    // Any change of a text or of the enabled sections.
    void LineChanged();
    // The key handlers of the fifteen text fields and the five voltage lists, one per
    // control; each returns true when the key is swallowed.
    bool Edit2KeyPress(const QKeyEvent& key) { return FieldKeyPress(1, sfCurrent, key); }
    bool Edit3KeyPress(const QKeyEvent& key) { return FieldKeyPress(1, sfLength, key); }
    bool Edit4KeyPress(const QKeyEvent& key) { return FieldKeyPress(1, sfCosPhi, key); }
    bool ComboBox11KeyPress(const QKeyEvent& key) { return FieldKeyPress(1, sfVoltage, key); }
    bool Edit1KeyPress(const QKeyEvent& key) { return FieldKeyPress(2, sfCurrent, key); }
    bool Edit6KeyPress(const QKeyEvent& key) { return FieldKeyPress(2, sfLength, key); }
    bool Edit7KeyPress(const QKeyEvent& key) { return FieldKeyPress(2, sfCosPhi, key); }
    bool ComboBox12KeyPress(const QKeyEvent& key) { return FieldKeyPress(2, sfVoltage, key); }
    bool Edit9KeyPress(const QKeyEvent& key) { return FieldKeyPress(3, sfCurrent, key); }
    bool Edit10KeyPress(const QKeyEvent& key) { return FieldKeyPress(3, sfLength, key); }
    bool Edit11KeyPress(const QKeyEvent& key) { return FieldKeyPress(3, sfCosPhi, key); }
    bool ComboBox13KeyPress(const QKeyEvent& key) { return FieldKeyPress(3, sfVoltage, key); }
    bool Edit13KeyPress(const QKeyEvent& key) { return FieldKeyPress(4, sfCurrent, key); }
    bool Edit14KeyPress(const QKeyEvent& key) { return FieldKeyPress(4, sfLength, key); }
    bool Edit15KeyPress(const QKeyEvent& key) { return FieldKeyPress(4, sfCosPhi, key); }
    bool ComboBox14KeyPress(const QKeyEvent& key) { return FieldKeyPress(4, sfVoltage, key); }
    bool Edit17KeyPress(const QKeyEvent& key) { return FieldKeyPress(5, sfCurrent, key); }
    bool Edit18KeyPress(const QKeyEvent& key) { return FieldKeyPress(5, sfLength, key); }
    bool Edit19KeyPress(const QKeyEvent& key) { return FieldKeyPress(5, sfCosPhi, key); }
    bool ComboBox15KeyPress(const QKeyEvent& key) { return FieldKeyPress(5, sfVoltage, key); }
    using TKeyHandler = bool (TForm1::*)(const QKeyEvent&);
    static TKeyHandler KeyHandlerOf(int section, TSectionField field);
    // What every key handler does: the rule of its column, with the Enter chain on Enter.
    bool FieldKeyPress(int section, TSectionField field, const QKeyEvent& key);
    // A movement of the mouse over the window's own surface.
    void FormMouseMove();
    bool IsSurfaceAt(const QPoint& position) const;
    void UnlockSections();
    void MoveAlongEnterChain(int section, TSectionField field);

    void BuildMenu();
    void BuildFileMenu(QMenuBar* bar);
    QAction* AddMenuItem(QMenuBar* bar, const char* name, const char* caption,
                         void (TForm1::*click)());
    // The status bar: the verdict and the field that always names the method in force.
    void BuildStatusBar();
    void UpdateMethodField();
    // After a run and after a change of the settings: the analysis of what the window shows.
    void Reanalyse();
    // The status bar's verdict on the total shown, under the norm in force, then the capacity
    // check's; empty with «Не проверять» and the check off.
    void UpdateVerdict();
    std::string VerdictOfTheRun() const;
    // The results' tooltips: the drop in volts and, with the capacity check, Iz and how it
    // is made.
    void UpdateHints();
    // The texts of every field and list, as a run reads them.
    using TInputTexts = std::array<std::array<QString, sfVoltage + 1>, kSectionCount>;
    TInputTexts InputTexts() const;
    // The window shows results that its texts no longer give: edited since the last run that
    // completed, or left by a run an error box stopped.
    bool Stale() const;
    void BuildHeadings(QWidget* surface);
    void BuildSectionRow(QWidget* surface, int section);
    QComboBox* BuildList(QWidget* surface, TSectionField field);
    QLineEdit* BuildTextField(QWidget* surface);
    void BuildCommands(QWidget* surface);
    void SetTabOrder();
    QLabel* ResultLabel(int section) const;
    QString FieldText(int section, TSectionField field) const;

    IDialogs& dialogs_;
    IReportView& reportView_;
    TCalcState& state_;
    const char decimalSeparator_;
    TLineDocument document_;
    // Everything the user chose about the line, edited by the menus; and what was judged of
    // the run shown under it.
    TLineSettings settings_;
    TAnalysis analysis_;

    QWidget* surface_ = nullptr;
    QCompleter* completerStandIn_ = nullptr; // given to the lists' edit boxes; never used
    bool pressedOnSurface_ = false;
    std::array<std::array<QWidget*, sfResult + 1>, kSectionCount> controls_{};
    TFieldFilter* fieldFilter_ = nullptr; // the typed characters of the fields and voltage lists
    QLabel* Label17 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* FileMenu = nullptr;   // «Файл»
    QAction* FileNew = nullptr;    // «Новая линия»
    QAction* FileOpen = nullptr;   // «Открыть…»
    QAction* FileSave = nullptr;   // «Сохранить»
    QAction* FileSaveAs = nullptr; // «Сохранить как…»
    QAction* FileInfo = nullptr;   // «Сведения о линии…»
    TMethodMenu* methodMenu_ = nullptr;
    TNormMenu* normMenu_ = nullptr;
    TCapacityItem* capacity_ = nullptr;
    TProtectionItem* protection_ = nullptr;      // «Защита»
    std::array<QString, kSectionCount> hints_{}; // as the last run set them
    TStatusText* verdict_ = nullptr;             // in the status bar
    QLabel* method_ = nullptr;                   // the status bar's permanent field
    // The texts the last run that completed computed from; none before it, after a run an
    // error box stopped, and once a line is opened.
    std::optional<TInputTexts> computedTexts_;
};

} // namespace linotron
