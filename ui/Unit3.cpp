#include "ui/Unit3.h"

#include "calc/CapacitySizing.h"
#include "calc/DropMethod.h"
#include "calc/LineProtection.h"
#include "calc/PlatformError.h"
#include "report/ReportDate.h"
#include "texts/CapacityTexts.h"
#include "texts/MethodTexts.h"
#include "texts/NormTexts.h"
#include "texts/ProtectionTexts.h"
#include "texts/SizingTexts.h"
#include "ui/CapacityItem.h"
#include "ui/FieldFilter.h"
#include "ui/LineInfoDialog.h"
#include "ui/MethodMenu.h"
#include "ui/NormMenu.h"
#include "ui/ProtectionItem.h"
#include "ui/SectionMap.h"
#include "ui/SizingDialog.h"
#include "ui/StatusText.h"
#include "widgets/CoreText.h"
#include "widgets/FormLook.h"
#include "widgets/NamedList.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QUrl>
#include <QWindow>

#include <span>

namespace linotron {

namespace {

constexpr QColor kBlue{0, 0, 255};
constexpr QColor kRed{255, 0, 0};
constexpr int kClientWidth = 733;
constexpr int kClientHeight = 244;
constexpr int kHeadingTop = 8;
constexpr int kHeadingHeight = 17;

// The one line file a drag carries, empty when it carries anything else.
QString DraggedLineFile(const QMimeData* data) {
    if (!data || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return {};
    const QString path = data->urls().first().toLocalFile();
    return path.endsWith(QStringLiteral(".linotron"), Qt::CaseInsensitive) ? path : QString();
}

// A section's result label; its own text is what a screen reader reads, the section goes
// beside it.
QLabel* MakeResultLabel(QWidget* surface, const char* name, const QString& caption,
                        const QRect& geometry) {
    QLabel* label =
        MakeLabel(surface, name, QString(), geometry, ResultFont(16), kRed, Qt::AlignCenter);
    label->setAccessibleDescription(caption);
    return label;
}

} // namespace

TForm1::TForm1(IDialogs& dialogs, IReportView& reportView, TCalcState& state, char decimalSeparator,
               QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), reportView_(reportView), state_(state),
      decimalSeparator_(decimalSeparator), document_(*this, *this, dialogs, decimalSeparator) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ApplicationTitle());
    // A fixed single border: the system menu and the minimize box, no maximize box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(FormFont(11));

    BuildMenu();
    BuildStatusBar();
    surface_ = new QWidget(this);
    surface_->setObjectName(QStringLiteral("ClientArea"));
    surface_->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(surface_);
    BuildHeadings(surface_);
    completerStandIn_ = new QCompleter(surface_);
    fieldFilter_ = new TFieldFilter(this);
    for (int section = 1; section <= kSectionCount; ++section)
        BuildSectionRow(surface_, section);
    BuildCommands(surface_);
    SetTabOrder();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    Button1->setFocus();
}

void TForm1::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // The menus in the bar's order, left to right.
    BuildFileMenu(bar);
    methodMenu_ = new TMethodMenu(*bar, *this, dialogs_, decimalSeparator_, settings_);
    connect(methodMenu_, &TMethodMenu::Changed, this, &TForm1::LineChanged); // a file keeps it
    connect(methodMenu_, &TMethodMenu::DropsChanged, this, &TForm1::DropMethodChanged);
    connect(methodMenu_, &TMethodMenu::Changed, this, &TForm1::UpdateMethodField);
    normMenu_ = new TNormMenu(*bar, *this, dialogs_, decimalSeparator_, settings_);
    connect(normMenu_, &TNormMenu::Changed, this, &TForm1::Reanalyse); // before what reads it
    connect(normMenu_, &TNormMenu::Changed, this, &TForm1::UpdateVerdict);
    connect(normMenu_, &TNormMenu::Changed, this, &TForm1::LineChanged); // a file keeps it
    connect(normMenu_, &TNormMenu::SizingRequested, this, &TForm1::NormSizingClick);
    capacity_ = new TCapacityItem(normMenu_->Menu(), normMenu_->SizingItem(), *this, dialogs_,
                                  decimalSeparator_, settings_);
    connect(capacity_, &TCapacityItem::Changed, this, &TForm1::Reanalyse);
    connect(capacity_, &TCapacityItem::Changed, this, &TForm1::UpdateVerdict);
    connect(capacity_, &TCapacityItem::Changed, this, &TForm1::UpdateHints);
    connect(capacity_, &TCapacityItem::Changed, this, &TForm1::LineChanged); // a file keeps it
    protection_ = new TProtectionItem(*bar, *this, dialogs_, decimalSeparator_, settings_, state_);
    connect(protection_, &TProtectionItem::Changed, this, &TForm1::Reanalyse);
    connect(protection_, &TProtectionItem::Changed, this, &TForm1::UpdateVerdict);
    connect(protection_, &TProtectionItem::Changed, this, &TForm1::UpdateHints);
    connect(protection_, &TProtectionItem::Changed, this, &TForm1::LineChanged); // a file keeps it
    N2 = AddMenuItem(bar, "N2", "&О программе", &TForm1::N2Click);
    N1 = AddMenuItem(bar, "N1", "&Выход", &TForm1::N1Click);
    // Alt alone, pressed and released, already moves the focus to the bar with «Файл»
    // highlighted (Qt's styles do it, Windows' and Fusion alike), and Esc gives it back; F10
    // drops «Файл» down, as on Windows.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, &TForm1::MenuBarKeyF10);
}

void TForm1::MenuBarKeyF10() {
    menuBar()->setActiveAction(FileMenu);
}

QAction* TForm1::AddMenuItem(QMenuBar* bar, const char* name, const char* caption,
                             void (TForm1::*click)()) {
    QAction* item = bar->addAction(Utf8(caption));
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, this, click);
    return item;
}

void TForm1::BuildFileMenu(QMenuBar* bar) {
    QMenu* menu = bar->addMenu(QStringLiteral("&Файл"));
    menu->setObjectName(QStringLiteral("FileMenu"));
    FileMenu = menu->menuAction();
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    struct TItem {
        QAction*& action;
        const char* name;
        const char* text;
        QKeySequence shortcut;
        void (TForm1::*click)();
        bool separatorBefore = false;
    };
    const TItem items[] = {
        {FileNew, "FileNew", "&Новая линия", QKeySequence(Qt::CTRL | Qt::Key_N),
         &TForm1::FileNewClick},
        {FileOpen, "FileOpen", "&Открыть…", QKeySequence(Qt::CTRL | Qt::Key_O),
         &TForm1::FileOpenClick},
        {FileSave, "FileSave", "&Сохранить", QKeySequence(Qt::CTRL | Qt::Key_S),
         &TForm1::FileSaveClick},
        {FileSaveAs, "FileSaveAs", "Сохранить &как…",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TForm1::FileSaveAsClick},
        {FileInfo, "FileInfo", "Сведения о &линии…", QKeySequence(), &TForm1::FileInfoClick, true},
    };
    for (const TItem& item : items) {
        if (item.separatorBefore)
            menu->addSeparator();
        item.action = menu->addAction(Utf8(item.text));
        item.action->setObjectName(QString::fromLatin1(item.name));
        item.action->setShortcut(item.shortcut);
        connect(item.action, &QAction::triggered, this, item.click);
    }
}

void TForm1::BuildHeadings(QWidget* surface) {
    for (const THeading& h : kHeadings)
        MakeLabel(surface, h.name, Utf8(kColumns[h.column].heading),
                  QRect(h.left, kHeadingTop, h.width, kHeadingHeight), FormFont(11), kBlue,
                  Qt::AlignCenter);
}

void TForm1::BuildSectionRow(QWidget* surface, int section) {
    const TSectionRow& row = kSectionMap.at(section - 1);
    const QString caption = Utf8(row.caption);
    MakeLabel(surface, row.captionName, caption, QRect(8, row.top, 105, 17), FormFont(16, true),
              kBlue, Qt::AlignLeft | Qt::AlignVCenter);

    for (int f = sfMaterial; f <= sfResult; ++f) {
        const auto field = static_cast<TSectionField>(f);
        const TColumn& column = kColumns[field];
        const QRect geometry(column.left, row.top, column.width, column.height);
        QWidget* control = nullptr;
        if (column.kind == ckResult) {
            control = MakeResultLabel(surface, row.controls[field], caption, geometry);
        } else {
            if (column.kind == ckList)
                control = BuildList(surface, field);
            else
                control = BuildTextField(surface);
            control->setObjectName(QString::fromLatin1(row.controls[field]));
            control->setGeometry(geometry);
            SetAccessibleName(control, caption + QStringLiteral(", ") + Utf8(column.heading));
            control->setEnabled(section == 1);
            if (const TKeyHandler keyPress = KeyHandlerOf(section, field))
                fieldFilter_->Watch(control, field, [this, keyPress](const QKeyEvent& key) {
                    return (this->*keyPress)(key);
                });
        }
        controls_[section - 1][field] = control;
    }
}

QComboBox* TForm1::BuildList(QWidget* surface, TSectionField field) {
    auto* list = new TNamedList(surface);
    // Editable through an edit box of its own: setEditable(true) would also build the
    // drop-down's frame now, which Qt otherwise builds when it first opens. The edit box
    // comes with the window's one unused completer: given one without, setLineEdit would build
    // a completer of its own (a proxy of the list's model, wired by some thirty connections)
    // only for setCompleter(nullptr) below to delete it again.
    auto* edit = new QLineEdit(list);
    edit->setCompleter(completerStandIn_);
    list->setLineEdit(edit);
    list->setInsertPolicy(QComboBox::NoInsert); // Enter adds no entry
    list->setCompleter(nullptr);                // the edit box holds what is typed
    for (std::string_view entry : ChoiceEntries(field))
        list->addItem(Utf8(entry));
    list->setCurrentIndex(-1);
    list->clearEditText();
    connect(list, &QComboBox::editTextChanged, this, &TForm1::LineChanged);
    connect(list, &QComboBox::editTextChanged, this, &TForm1::UpdateVerdict); // may be stale
    return list;
}

QLineEdit* TForm1::BuildTextField(QWidget* surface) {
    auto* edit = new QLineEdit(surface);
    connect(edit, &QLineEdit::textChanged, this, &TForm1::LineChanged);
    connect(edit, &QLineEdit::textChanged, this, &TForm1::UpdateVerdict); // may be stale
    return edit;
}

void TForm1::BuildCommands(QWidget* surface) {
    Label17 = MakeLabel(surface, "Label17", QString(), QRect(88, 200, 193, 25),
                        ResultFont(21, true), kRed, Qt::AlignCenter);
    Label17->setAccessibleDescription(QStringLiteral("Суммарное падение напряжения"));

    struct TButton {
        QPushButton*& button;
        const char* name;
        const char* caption;
        int left;
        void (TForm1::*click)();
    };
    const TButton buttons[] = {
        {Button1, "Button1", "Вычислить", 392, &TForm1::Button1Click},
        {Button3, "Button3", "Отчёт", 504, &TForm1::Button3Click},
        {Button2, "Button2", "Выход", 616, &TForm1::Button2Click},
    };
    for (const TButton& b : buttons) {
        b.button = new QPushButton(Utf8(b.caption), surface);
        b.button->setObjectName(QString::fromLatin1(b.name));
        b.button->setGeometry(b.left, 208, 97, 25);
        b.button->setAutoDefault(true); // Enter on the focused button clicks it
        connect(b.button, &QPushButton::clicked, this, b.click);
    }
    Button3->setEnabled(false);
}

void TForm1::SetTabOrder() {
    QWidget* previous = nullptr;
    for (const char* name : kTabOrder) {
        auto* next = surface_->findChild<QWidget*>(QString::fromLatin1(name));
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

QWidget* TForm1::Control(int section, TSectionField field) const {
    return controls_.at(section - 1).at(field);
}

QLabel* TForm1::ResultLabel(int section) const {
    return static_cast<QLabel*>(Control(section, sfResult));
}

QString TForm1::FieldText(int section, TSectionField field) const {
    QWidget* control = Control(section, field);
    if (auto* list = qobject_cast<QComboBox*>(control))
        return list->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    return static_cast<QLabel*>(control)->text();
}

std::string TForm1::GetFieldText(int section, TSectionField field) const {
    return FieldText(section, field).toStdString();
}

int TForm1::GetChoiceIndex(int section, TSectionField field) const {
    // The entry whose text the edit box holds, chosen or typed (a cross-section with the
    // regional separator too).
    return ChoiceIndexOf(field, GetFieldText(section, field), decimalSeparator_);
}

std::string TForm1::GetResultText(int section) const {
    return ResultLabel(section)->text().toStdString();
}

void TForm1::SetResultText(int section, const std::string& text) {
    ResultLabel(section)->setText(QString::fromStdString(text));
}

void TForm1::SetResultHint(int section, const std::string& text) {
    hints_.at(section - 1) = QString::fromStdString(text);
    ResultLabel(section)->setToolTip(hints_.at(section - 1));
}

void TForm1::UpdateHints() {
    RunGuarded(dialogs_, this, [this] {
        for (int section = 1; section <= kSectionCount; ++section)
            ResultLabel(section)->setToolTip(hints_.at(section - 1));
        for (const TCapacityCheck& check : analysis_.checks) {
            std::string iz = IzText(check.capacity, decimalSeparator_);
            if (check.capacity.kind == ckTabulated) {
                iz += '\n';
                iz += IzFormulaText(check.capacity, decimalSeparator_);
            }
            ResultLabel(check.section)->setToolTip(hints_.at(check.section - 1) + u'\n' + Utf8(iz));
        }
        if (const auto& protection = analysis_.protection)
            for (int section = 1; section <= kSectionCount; ++section)
                if (const std::string loop = FaultLoopHint(*protection, section, decimalSeparator_);
                    !loop.empty())
                    ResultLabel(section)->setToolTip(ResultLabel(section)->toolTip() + u'\n' +
                                                     Utf8(loop));
    });
}

std::string TForm1::GetTotalText() const {
    return Label17->text().toStdString();
}

void TForm1::SetTotalText(const std::string& text) {
    Label17->setText(QString::fromStdString(text));
}

void TForm1::FocusField(int section, TSectionField field) {
    QWidget* control = Control(section, field);
    if (!control->isEnabled())
        throw EPlatformError("Cannot focus a disabled or invisible window");
    // As a focus step, so that a field's text is selected and typing replaces it.
    control->setFocus(Qt::TabFocusReason);
}

void TForm1::ShowMessage(const std::string& text) {
    dialogs_.ShowMessage(this, QString::fromStdString(text));
}

void TForm1::SetReportEnabled() {
    Button3->setEnabled(true);
}

TLine TForm1::CurrentLine() const {
    TLine line;
    for (int s = 1; s <= kSectionCount; ++s) {
        TSectionEntry& entry = line.sections.at(s - 1);
        for (int f = sfMaterial; f <= sfVoltage; ++f)
            entry.texts.at(f) = FieldText(s, TSectionField(f));
        entry.enabled = Control(s, sfMaterial)->isEnabled();
    }
    line.settings = settings_;
    return line;
}

void TForm1::ShowLine(const TLine& line) {
    state_ = TCalcState();
    computedTexts_.reset(); // nothing computed from the file's texts yet
    for (int s = 1; s <= kSectionCount; ++s) {
        const TSectionEntry& entry = line.sections.at(s - 1);
        for (int f = sfMaterial; f <= sfVoltage; ++f) {
            QWidget* control = Control(s, TSectionField(f));
            if (auto* list = qobject_cast<QComboBox*>(control)) {
                list->setCurrentIndex(-1);
                list->setEditText(entry.texts.at(f));
            } else {
                static_cast<QLineEdit*>(control)->setText(entry.texts.at(f));
            }
            control->setEnabled(entry.enabled);
        }
        SetResultText(s, "");
        SetResultHint(s, "");
    }
    SetTotalText("");
    Button3->setEnabled(false);
    normMenu_->SetSizable(false);                 // the results are gone until the next run
    methodMenu_->SetMethod(line.settings.method); // with no result shown, nothing to compute again
    normMenu_->SetNorm(line.settings.norm);       // and the verdict, with no total shown
    capacity_->ShowKept(line.settings.capacity);
    settings_.info = line.settings.info;
    protection_->ShowKept(line.settings.protection);
    Button1->setFocus();
}

void TForm1::ShowCaption(const QString& caption) {
    setWindowTitle(caption);
}

void TForm1::OpenLineFile(const QString& path) {
    RunGuarded(dialogs_, this, [&] { document_.Open(path); });
}

void TForm1::Button1Click() {
    // Until the run completes the window shows no one run's results: a run an error box
    // stops leaves those before the fault beside the older ones.
    computedTexts_.reset();
    RunGuarded(dialogs_, this, [this] {
        normMenu_->SetSizable(false); // a run stopped by an error box leaves nothing to size
        RunCalculate(*this, state_, decimalSeparator_, settings_.method);
        computedTexts_ = InputTexts();
    });
    Reanalyse();
    UpdateVerdict();
    UpdateHints();
}

void TForm1::NormSizingClick() {
    RunGuarded(dialogs_, this, [this] {
        const TNorm norm = settings_.norm;
        const TCapacitySettings& capacity = settings_.capacity;
        TSizingLine line = SizingLineOf(state_);
        if (capacity.on)
            BoundByCapacity(line, capacity.installations);
        const std::optional<TProtectionSizing> protection =
            settings_.protection.on ? std::make_optional<TProtectionSizing>(line, settings_)
                                    : std::nullopt;
        if (protection)
            protection->Bound(line);
        const TSizing sizing = ProposeSections(line, norm, settings_.method,
                                               protection ? protection->Test() : TLineTest());
        TSizingDialog dialog(
            SizingTexts(line, sizing, norm, decimalSeparator_, capacity.on,
                        protection ? std::make_optional(protection->AtLargest()) : std::nullopt),
            this,
            capacity.on ? ProposedIzTexts(line, sizing, capacity.installations, decimalSeparator_)
                        : std::vector<std::string>());
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Picked in the lists as a user picks an entry, so that the window (and whatever
        // follows its lists) sees the change as the user's own; a list that already shows
        // its proposal is left as it is.
        for (int section = 1; section <= kSectionCount; ++section) {
            const int proposed = sizing.crossSections[section - 1];
            if (line[section - 1].sized && GetChoiceIndex(section, sfCrossSection) != proposed)
                static_cast<QComboBox*>(Control(section, sfCrossSection))
                    ->setCurrentIndex(proposed);
        }
        Button1Click();
    });
}

void TForm1::Button2Click() {
    close(); // the question about unsaved changes shows its own errors
}

void TForm1::Button3Click() {
    RunGuarded(dialogs_, this, [this] {
        const TReportTitle title = ReportTitle();
        ShowReport(
            ComposeReportDocument(*this, settings_, analysis_, Stale(), title, decimalSeparator_),
            title.info.Object(), reportView_);
    });
}

TReportTitle TForm1::ReportTitle() const {
    return ReportTitleOf(settings_, ReportDateText(QDate::currentDate()));
}

std::vector<std::string> TForm1::AfterTotalLines() const {
    return linotron::AfterTotalLines(settings_, analysis_, Stale(), decimalSeparator_);
}

TForm1::TInputTexts TForm1::InputTexts() const {
    TInputTexts texts;
    for (int s = 1; s <= kSectionCount; ++s)
        for (int f = sfMaterial; f <= sfVoltage; ++f)
            texts.at(s - 1).at(f) = FieldText(s, TSectionField(f));
    return texts;
}

bool TForm1::Stale() const {
    return ShowsResults() && (!computedTexts_ || *computedTexts_ != InputTexts());
}

bool TForm1::ShowsResults() const {
    bool shown = !Label17->text().isEmpty();
    for (int section = 1; section <= kSectionCount; ++section)
        shown = shown || !ResultLabel(section)->text().isEmpty();
    return shown;
}

void TForm1::DropMethodChanged() {
    // Before a first run, and after a line is opened, there is nothing to follow the method.
    if (ShowsResults())
        Button1Click();
}

void TForm1::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false); // the window has a fixed size
    // Labels of their own, so that screen readers read each text as its name; a long verdict
    // is shortened to the window's width, whole in its tooltip.
    verdict_ = new TStatusText(bar);
    verdict_->setObjectName(QStringLiteral("VerdictLabel"));
    bar->addWidget(verdict_, 1);
    method_ = new QLabel(bar);
    method_->setObjectName(QStringLiteral("MethodLabel"));
    method_->setTextFormat(Qt::PlainText);
    bar->addPermanentWidget(method_);
    UpdateMethodField();
}

void TForm1::UpdateMethodField() {
    RunGuarded(dialogs_, this, [this] {
        method_->setText(Utf8(MethodFieldText(settings_.method, decimalSeparator_)));
        method_->setToolTip(Utf8(MethodFieldTip(settings_.method, decimalSeparator_)));
    });
}

std::string TForm1::VerdictOfTheRun() const {
    const bool capacityOn = settings_.capacity.on;
    if (settings_.norm.kind == nkNone && !capacityOn && !settings_.protection.on)
        return {};
    if (Stale())
        return kStaleVerdictText;
    // The drop's verdict, then the capacity's.
    std::string text = settings_.norm.kind == nkNone
                           ? std::string()
                           : VerdictText(analysis_.verdict, decimalSeparator_);
    const std::string capacity =
        capacityOn
            ? CapacityVerdictText(analysis_.checks, analysis_.uncheckedLeftOut, decimalSeparator_)
            : std::string();
    // Then the protection's.
    for (const std::string& next :
         {capacity, analysis_.protection
                        ? ProtectionVerdictText(*analysis_.protection, decimalSeparator_)
                        : std::string()}) {
        if (!text.empty() && !next.empty())
            text += "; ";
        text += next;
    }
    return text;
}

void TForm1::Reanalyse() {
    // Only the run that completed and whose results the window shows is judged; a run an error
    // box stopped leaves nothing to judge.
    analysis_ = Analyse(settings_);
    RunGuarded(dialogs_, this, [this] {
        if (computedTexts_)
            analysis_ = Analyse(state_, settings_);
        normMenu_->SetSizable(analysis_.proposable);
    });
}

void TForm1::UpdateVerdict() {
    RunGuarded(dialogs_, this, [this] { verdict_->SetWholeText(Utf8(VerdictOfTheRun())); });
}

void TForm1::N1Click() {
    close();
}

void TForm1::N2Click() {
    emit AboutRequested();
}

void TForm1::FileNewClick() {
    RunGuarded(dialogs_, this, [this] { document_.New(); });
}

void TForm1::FileOpenClick() {
    RunGuarded(dialogs_, this, [this] { document_.OpenChosen(); });
}

void TForm1::FileSaveClick() {
    RunGuarded(dialogs_, this, [this] { document_.Save(); });
}

void TForm1::FileSaveAsClick() {
    RunGuarded(dialogs_, this, [this] { document_.SaveAs(); });
}

void TForm1::FileInfoClick() {
    RunGuarded(dialogs_, this, [this] {
        TLineInfoDialog dialog(settings_.info, dialogs_, this);
        if (dialog.exec() != QDialog::Accepted || dialog.Info() == settings_.info)
            return;
        settings_.info = dialog.Info();
        LineChanged(); // a file keeps it
    });
}

bool TForm1::FormCloseQuery() {
    bool mayClose = false; // a failed save keeps the window open
    RunGuarded(dialogs_, this, [&] { mayClose = document_.MayClose(); });
    return mayClose;
}

void TForm1::FormDragDrop(const QString& path) {
    RunGuarded(dialogs_, this, [&] { document_.Open(path); });
}

void TForm1::LineChanged() {
    document_.Refresh();
}

TForm1::TKeyHandler TForm1::KeyHandlerOf(int section, TSectionField field) {
    // By section, then current, length, cosPhi and voltage, as in the section control map.
    static constexpr TKeyHandler kHandlers[kSectionCount][4] = {
        {&TForm1::Edit2KeyPress, &TForm1::Edit3KeyPress, &TForm1::Edit4KeyPress,
         &TForm1::ComboBox11KeyPress},
        {&TForm1::Edit1KeyPress, &TForm1::Edit6KeyPress, &TForm1::Edit7KeyPress,
         &TForm1::ComboBox12KeyPress},
        {&TForm1::Edit9KeyPress, &TForm1::Edit10KeyPress, &TForm1::Edit11KeyPress,
         &TForm1::ComboBox13KeyPress},
        {&TForm1::Edit13KeyPress, &TForm1::Edit14KeyPress, &TForm1::Edit15KeyPress,
         &TForm1::ComboBox14KeyPress},
        {&TForm1::Edit17KeyPress, &TForm1::Edit18KeyPress, &TForm1::Edit19KeyPress,
         &TForm1::ComboBox15KeyPress},
    };
    switch (field) {
    case sfCurrent:
    case sfLength:
    case sfCosPhi:
        return kHandlers[section - 1][field - sfCurrent];
    case sfVoltage:
        return kHandlers[section - 1][3];
    default:
        return nullptr; // the material and cross-section lists take any character
    }
}

bool TForm1::FieldKeyPress(int section, TSectionField field, const QKeyEvent& key) {
    return TFieldFilter::KeyPress(field, key, [&] {
        RunGuarded(dialogs_, this, [&] { MoveAlongEnterChain(section, field); });
    });
}

void TForm1::MoveAlongEnterChain(int section, TSectionField field) {
    switch (field) {
    case sfCurrent:
        FocusField(section, sfLength);
        return;
    case sfLength:
        FocusField(section, sfCosPhi);
        return;
    case sfCosPhi:
        FocusField(section, sfVoltage);
        return;
    default:
        break;
    }
    if (section == kSectionCount) {
        Button1->setFocus(Qt::TabFocusReason);
        return;
    }
    // The next section may still be locked: test it first, and stay put if it stays locked.
    if (!Control(section + 1, sfMaterial)->isEnabled())
        UnlockSections();
    if (Control(section + 1, sfMaterial)->isEnabled())
        FocusField(section + 1, sfMaterial);
}

bool TForm1::IsSurfaceAt(const QPoint& position) const {
    // Disabled controls take no mouse input, so a point over one is a point of the window's
    // surface; enabled controls, labels and the menu bar keep theirs.
    QWidget* under = childAt(position);
    return !under || under == surface_ || !under->isEnabled();
}

void TForm1::FormMouseMove() {
    UnlockSections();
}

void TForm1::UnlockSections() {
    for (int section = 1; section < kSectionCount; ++section) {
        bool filled = true;
        for (TSectionField field : kInputFields)
            filled = filled && !GetFieldText(section, field).empty();
        if (!filled || Control(section + 1, sfMaterial)->isEnabled())
            continue;
        for (TSectionField field : kInputFields)
            Control(section + 1, field)->setEnabled(true);
        LineChanged();
    }
}

bool TForm1::HandleDrag(QEvent* event) {
    auto* drag = static_cast<QDropEvent*>(event); // QDragEnterEvent and QDragMoveEvent too
    const QString path = DraggedLineFile(drag->mimeData());
    if (path.isEmpty())
        return false; // the controls under the pointer take it or not, as before
    // Never a move: the file manager would delete the file once it is dropped.
    const Qt::DropActions possible = drag->possibleActions();
    if (!(possible & (Qt::CopyAction | Qt::LinkAction))) {
        drag->ignore();
        return true;
    }
    drag->setDropAction(possible & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
    drag->accept();
    // Opened after the drop has been answered: the question or a refusal box waits for the
    // user, and the program the file came from must not wait with it.
    if (event->type() == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, path] { FormDragDrop(path); }, Qt::QueuedConnection);
    return true;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // A line file dropped anywhere on the window opens, over its controls too.
    if (watched == windowHandle() &&
        (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
         event->type() == QEvent::Drop))
        return HandleDrag(event);
    if (watched == windowHandle() &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool overSurface = IsSurfaceAt(mouse->position().toPoint());
        // While a button is held the movements belong to where it was pressed.
        if (event->type() == QEvent::MouseButtonPress)
            pressedOnSurface_ = overSurface;
        else if (mouse->buttons() == Qt::NoButton ? overSurface : pressedOnSurface_)
            FormMouseMove();
        return false; // the controls still see the event
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event) {
    // The window's own mouse movements arrive at its platform window, also those over
    // disabled controls, which Qt does not pass on to the window's widgets.
    if (QWindow* window = windowHandle())
        window->installEventFilter(this);
    QMainWindow::showEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}

} // namespace linotron
