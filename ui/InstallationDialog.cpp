#include "InstallationDialog.h"

#include "CoreText.h"
#include "NumberConventions.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace linotron {

namespace {

enum TColumn { icSection, icMethod, icInsulation, icTemperature, icCircuits, icGrouping, icSoil };

const std::array<const char*, 7> kHeadings = {"Участок",         "Способ прокладки", "Изоляция",
                                              "Температура, °C", "Цепей в группе",   "Расположение",
                                              "Грунт, К·м/Вт"};

// Named for tests and, with the heading, for screen readers: "Участок №2, Изоляция".
template <typename Widget>
Widget* Field(QWidget* parent, const char* name, int section, int column) {
    auto* field = new Widget(parent);
    field->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(section));
    field->setAccessibleName(
        QStringLiteral("Участок №%1, %2").arg(section).arg(Utf8(kHeadings.at(column))));
    return field;
}

// Every digit held, so that «ОК» on an unedited field reads back the very value it holds.
QString NumberText(double value, char separator) {
    return Utf8(ExactNumberText(value, separator));
}

// A list no wider than `characters`, whose drop-down shows its entries whole: the long
// descriptions of the methods and arrangements would otherwise make the dialog wider than
// a screen.
void Narrow(QComboBox& list, int characters) {
    list.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list.setMinimumContentsLength(characters);
    list.view()->setMinimumWidth(list.view()->sizeHintForColumn(0) + 2 * list.view()->frameWidth());
}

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

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    rows_[0].method->setFocus();
}

void TInstallationDialog::BuildRow(QGridLayout& grid, int section,
                                   const TInstallation& installation) {
    TRow& row = rows_.at(section - 1);
    const int line = section;
    grid.addWidget(new QLabel(QStringLiteral("№%1").arg(section), this), line, icSection);

    row.method = Field<QComboBox>(this, "InstallationMethod", section, icMethod);
    for (const TInstallMethodEntry& entry : kInstallMethodEntries)
        row.method->addItem(Utf8(entry.text));
    row.method->setCurrentIndex(installation.method);
    Narrow(*row.method, 22);
    row.shown = installation.method;
    grid.addWidget(row.method, line, icMethod);

    row.insulation = Field<QComboBox>(this, "InstallationInsulation", section, icInsulation);
    for (const std::string_view entry : kInsulationEntries)
        row.insulation->addItem(Utf8(entry));
    row.insulation->setCurrentIndex(installation.insulation);
    Narrow(*row.insulation, 16);
    grid.addWidget(row.insulation, line, icInsulation);

    row.temperature = Field<QLineEdit>(this, "InstallationTemperature", section, icTemperature);
    row.temperature->setText(NumberText(installation.temperature, decimalSeparator_));
    NarrowNumber(*row.temperature);
    grid.addWidget(row.temperature, line, icTemperature);

    row.circuits = Field<QLineEdit>(this, "InstallationCircuits", section, icCircuits);
    row.circuits->setText(QString::number(installation.circuits));
    NarrowNumber(*row.circuits);
    grid.addWidget(row.circuits, line, icCircuits);

    row.grouping = Field<QComboBox>(this, "InstallationGrouping", section, icGrouping);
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
    row.grouping->clear();
    for (const TGrouping g : groupings)
        row.grouping->addItem(Utf8(kGroupingEntries.at(g)), static_cast<int>(g));
    const auto kept = std::find(groupings.begin(), groupings.end(), grouping);
    row.grouping->setCurrentIndex(kept == groupings.end()
                                      ? (groupings.empty() ? -1 : 0)
                                      : static_cast<int>(kept - groupings.begin()));
    row.grouping->setEnabled(!groupings.empty()); // G: one circuit, no arrangement
    Narrow(*row.grouping, 16);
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
}

void TInstallationDialog::OkClick() {
    TInstallations read = installations_;
    for (int section = 1; section <= kSectionCount; ++section) {
        const TRow& row = rows_.at(section - 1);
        const std::string temperature = row.temperature->text().toStdString();
        const std::string circuits = row.circuits->text().toStdString();
        const std::string soil = row.soil->text().toStdString();
        const QVariant grouping = row.grouping->currentData();
        const TInstallationTexts texts = {
            row.shown,
            static_cast<TInsulation>(row.insulation->currentIndex()),
            grouping.isValid() ? static_cast<TGrouping>(grouping.toInt()) : grBunched,
            temperature,
            circuits,
            soil};
        const TInstallationReading reading = ReadInstallation(section, texts, decimalSeparator_);
        if (!reading.installation) {
            dialogs_.ShowMessage(this, Utf8(reading.message));
            return;
        }
        read.at(section - 1) = *reading.installation;
        if (!InGround(row.shown)) // the disabled field keeps what it had for the ground
            read.at(section - 1).soilResistivity = installations_.at(section - 1).soilResistivity;
    }
    installations_ = read;
    accept();
}

} // namespace linotron
