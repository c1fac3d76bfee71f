#include "ui/InstallationDialog.h"

#include "calc/NumberConventions.h"
#include "texts/CapacityTexts.h"
#include "widgets/CoreText.h"
#include "widgets/NamedList.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStylePainter>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace linotron {

namespace {

// These values are both the grid columns and the indexes into kHeadings, so the two lists must
// keep the same order.
enum TColumn { icSection, icMethod, icInsulation, icTemperature, icCircuits, icGrouping, icSoil };

const std::array<const char*, 7> kHeadings = {"Участок",         "Способ прокладки", "Изоляция",
                                              "Температура, °C", "Цепей в группе",   "Расположение",
                                              "Грунт, К·м/Вт"};

// Named for tests and, with the heading, for screen readers: "Участок №2, Изоляция".
template <typename Widget>
Widget* Field(QWidget* parent, const char* name, int section, int column) {
    auto* field = new Widget(parent);
    // The section number is appended to the name: "InstallationSoil" in section 3 becomes
    // "InstallationSoil3".
    field->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(section));
    field->setAccessibleName(
        QStringLiteral("Участок №%1, %2").arg(section).arg(Utf8(kHeadings.at(column))));
    return field;
}

// Every digit held, so that «ОК» on an unedited field reads back the very value it holds.
QString NumberText(double value, char separator) {
    return Utf8(ExactNumberText(value, separator));
}

// The short captions the closed lists show, whole: the method's designation in table B.52.1,
// the insulation's usual abbreviation, the arrangement's key words.
constexpr std::array<const char*, 2> kInsulationCaptions = {"ПВХ (70 °C)", "СПЭ (90 °C)"};
constexpr std::array<const char*, 6> kGroupingCaptions = {"в пучке",           "слой на стене",
                                                          "слой под потолком", "перфорир. лоток",
                                                          "лестничный лоток",  "вплотную"};

constexpr int kCaptionRole = Qt::UserRole + 1;

// A list of the dialog: its closed box shows the chosen entry's short caption whole, while its
// drop-down, its tooltip and screen readers (as its value; its name is its row and column)
// give the entry's full description. The long descriptions of the methods and arrangements
// in the closed boxes would make the dialog wider than a screen.
class TCaptionedList : public TNamedList {
public:
    explicit TCaptionedList(QWidget* parent) : TNamedList(parent) {
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        connect(this, &QComboBox::currentIndexChanged, this, [this] { setToolTip(currentText()); });
    }

    void AddEntry(const QString& caption, const QString& description, const QVariant& data = {}) {
        addItem(description, data);
        setItemData(count() - 1, caption, kCaptionRole);
    }

    // As wide as the longest caption; the drop-down shows every description whole, all at
    // once, with room for a scroll bar should a style show one.
    void Fit() {
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = std::max(
                widest, fontMetrics().horizontalAdvance(itemData(i, kCaptionRole).toString()));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        setMinimumWidth(style()
                            ->sizeFromContents(QStyle::CT_ComboBox, &option,
                                               QSize(widest, fontMetrics().height()), this)
                            .width());
        setMaxVisibleItems(std::max(count(), 1));
        // The widest description with the margins of an entry (a menu-like drop-down draws a
        // check mark's column before it), and a scroll bar's width.
        QAbstractItemView* list = view();
        int longest = list->sizeHintForColumn(0);
        for (int i = 0; i < count(); ++i)
            longest = std::max(longest, list->fontMetrics().horizontalAdvance(itemText(i)) +
                                            2 * list->fontMetrics().height());
        list->setMinimumWidth(longest + 2 * list->frameWidth() +
                              style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
        setToolTip(currentText());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // QComboBox's own painting, with the caption for the text.
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        if (const QVariant caption = currentData(kCaptionRole); caption.isValid())
            option.currentText = caption.toString();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

// A number's field, a few digits wide.
void NarrowNumber(QLineEdit& field) {
    field.setMaximumWidth(field.fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
}

} // namespace

TInstallationDialog::TInstallationDialog(const TInstallations& installations, IDialogs& dialogs,
                                         char decimalSeparator, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), decimalSeparator_(decimalSeparator),
      installations_(installations) {
    setObjectName(QStringLiteral("InstallationDialog"));
    setWindowTitle(QStringLiteral("Условия прокладки"));

    auto* grid = new QGridLayout;
    for (int column = 0; column < static_cast<int>(kHeadings.size()); ++column)
        grid->addWidget(new QLabel(Utf8(kHeadings.at(column)), this), 0, column);
    for (int section = 1; section <= kSectionCount; ++section)
        BuildRow(*grid, section, installations_.at(section - 1));

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("InstallationOk"));
    ok_->setDefault(true);
    cancel_ = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel_->setObjectName(QStringLiteral("InstallationCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TInstallationDialog::OkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    note_ = new QLabel(Utf8(kTwoTouchingNote), this);
    note_->setObjectName(QStringLiteral("InstallationNote"));
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    ShowNote();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    rows_[0].method->setFocus();
}

void TInstallationDialog::BuildRow(QGridLayout& grid, int section,
                                   const TInstallation& installation) {
    TRow& row = rows_.at(section - 1);
    const int line = section;
    grid.addWidget(new QLabel(QStringLiteral("№%1").arg(section), this), line, icSection);

    auto* method = Field<TCaptionedList>(this, "InstallationMethod", section, icMethod);
    for (const TInstallMethodEntry& entry : kInstallMethodEntries)
        method->AddEntry(Utf8(entry.name), Utf8(entry.text));
    method->setCurrentIndex(installation.method);
    method->Fit();
    row.method = method;
    row.shown = installation.method;
    grid.addWidget(row.method, line, icMethod);

    auto* insulation = Field<TCaptionedList>(this, "InstallationInsulation", section, icInsulation);
    for (std::size_t i = 0; i < kInsulationEntries.size(); ++i)
        insulation->AddEntry(Utf8(kInsulationCaptions.at(i)), Utf8(kInsulationEntries.at(i)));
    insulation->setCurrentIndex(installation.insulation);
    insulation->Fit();
    row.insulation = insulation;
    grid.addWidget(row.insulation, line, icInsulation);

    row.temperature = Field<QLineEdit>(this, "InstallationTemperature", section, icTemperature);
    row.temperature->setText(NumberText(installation.temperature, decimalSeparator_));
    NarrowNumber(*row.temperature);
    grid.addWidget(row.temperature, line, icTemperature);

    row.circuits = Field<QLineEdit>(this, "InstallationCircuits", section, icCircuits);
    row.circuits->setText(QString::number(installation.circuits));
    NarrowNumber(*row.circuits);
    grid.addWidget(row.circuits, line, icCircuits);

    row.grouping = Field<TCaptionedList>(this, "InstallationGrouping", section, icGrouping);
    ShowGroupings(row, installation.grouping);
    grid.addWidget(row.grouping, line, icGrouping);

    row.soil = Field<QLineEdit>(this, "InstallationSoil", section, icSoil);
    row.soil->setText(NumberText(installation.soilResistivity, decimalSeparator_));
    row.soil->setEnabled(InGround(installation.method));
    NarrowNumber(*row.soil);
    grid.addWidget(row.soil, line, icSoil);

    connect(row.method, &QComboBox::currentIndexChanged, this,
            [this, section] { MethodChanged(section); });
}

void TInstallationDialog::ShowGroupings(TRow& row, TGrouping grouping) {
    const std::vector<TGrouping> groupings = GroupingsOf(row.shown);
    auto& list = static_cast<TCaptionedList&>(*row.grouping);
    list.clear();
    for (const TGrouping g : groupings)
        list.AddEntry(Utf8(kGroupingCaptions.at(g)), Utf8(kGroupingEntries.at(g)),
                      static_cast<int>(g));
    const auto kept = std::find(groupings.begin(), groupings.end(), grouping);
    row.grouping->setCurrentIndex(kept == groupings.end()
                                      ? (groupings.empty() ? -1 : 0)
                                      : static_cast<int>(kept - groupings.begin()));
    row.grouping->setEnabled(!groupings.empty()); // G: one circuit, no arrangement
    list.Fit();
}

void TInstallationDialog::MethodChanged(int section) {
    TRow& row = rows_.at(section - 1);
    const auto method = static_cast<TInstallMethod>(row.method->currentIndex());
    if (method < 0)
        return;
    if (InGround(method) != InGround(row.shown))
        row.temperature->setText(NumberText(DefaultTemperature(method), decimalSeparator_));
    const QVariant grouping = row.grouping->currentData();
    row.shown = method;
    ShowGroupings(row, grouping.isValid() ? static_cast<TGrouping>(grouping.toInt()) : grBunched);
    row.soil->setEnabled(InGround(method));
    ShowNote();
}

void TInstallationDialog::ShowNote() {
    if (!note_)
        return; // the rows are still being built
    bool f = false;
    for (const TRow& row : rows_)
        f = f || IsMethodF(row.shown);
    note_->setVisible(f);
}

void TInstallationDialog::OkClick() {
    // The rows are collected in a copy: if rows 1 and 2 are valid and row 3 is refused, the stored
    // conditions remain as they were.
    TInstallations read = installations_;
    for (int section = 1; section <= kSectionCount; ++section) {
        const TRow& row = rows_.at(section - 1);
        const std::string temperature = row.temperature->text().toStdString();
        const std::string circuits = row.circuits->text().toStdString();
        const std::string soil = row.soil->text().toStdString();
        const QVariant grouping = row.grouping->currentData();
        // The method comes from row.shown, which the other fields of the row were set up for. An
        // empty arrangement list has no data, so grBunched stands in for it.
        const TInstallationTexts texts = {
            row.shown,
            static_cast<TInsulation>(row.insulation->currentIndex()),
            grouping.isValid() ? static_cast<TGrouping>(grouping.toInt()) : grBunched,
            temperature,
            circuits,
            soil};
        const TInstallationReading reading = ReadInstallation(section, texts, decimalSeparator_);
        // Reading stops at the first refused row, so one press of the button shows at most one
        // message.
        if (!reading.installation) {
            dialogs_.ShowMessage(this, Utf8(reading.message));
            return;
        }
        read.at(section - 1) = *reading.installation;
        // installations_ still has the values the dialog opened with, so a resistivity typed
        // before the row was switched to air is dropped in favour of the earlier one.
        if (!InGround(row.shown)) // the disabled field keeps what it had for the ground
            read.at(section - 1).soilResistivity = installations_.at(section - 1).soilResistivity;
    }
    // Stored before accept() ends the dialog, because the caller takes the conditions as soon as
    // exec() returns.
    installations_ = read;
    accept();
}

} // namespace linotron
