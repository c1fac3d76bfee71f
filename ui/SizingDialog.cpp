#include "ui/SizingDialog.h"

#include "widgets/CoreText.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace linotron {

namespace {

// Plain text format keeps characters such as < in the composed text from being taken for markup.
QLabel* PlainLabel(QWidget* parent, const char* name, const std::string& text) {
    auto* label = new QLabel(Utf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Names each cell for screen readers by its row and column, «Участок №2, Предложено, мм²»,
// rather than by what it holds, which they read after the name (the cell's description).
void NameCells(QTableWidget& table) {
    for (int row = 0; row < table.rowCount(); ++row) {
        const QString section = table.item(row, 0)->text();
        table.item(row, 0)->setData(Qt::AccessibleTextRole, section);
        for (int column = 1; column < table.columnCount(); ++column) {
            QTableWidgetItem* cell = table.item(row, column);
            cell->setData(Qt::AccessibleTextRole, section + QStringLiteral(", ") +
                                                      table.horizontalHeaderItem(column)->text());
            cell->setData(Qt::AccessibleDescriptionRole, cell->text());
        }
    }
}

} // namespace

TSizingDialog::TSizingDialog(const TSizingTexts& texts, QWidget* parent,
                             const std::vector<std::string>& iz)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SizingDialog"));
    setWindowTitle(QStringLiteral("Подбор сечений"));

    const std::array<QString, 5> headings = {
        QStringLiteral("Участок"), QStringLiteral("Выбрано, мм²"),
        QStringLiteral("Предложено, мм²"), QStringLiteral("Падение"),
        QStringLiteral("Наибольшая длина, м")};
    table_ = new QTableWidget(static_cast<int>(texts.rows.size()), headings.size(), this);
    table_->setObjectName(QStringLiteral("SizingTable"));
    table_->setHorizontalHeaderLabels({headings.begin(), headings.end()});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    // Its cells are read-only: Tab and Shift+Tab leave the table, as from any other control,
    // rather than walk the cells, which would trap the keyboard there.
    table_->setTabKeyNavigation(false);
    for (int row = 0; row < table_->rowCount(); ++row) {
        const TSizingRowTexts& r = texts.rows[static_cast<std::size_t>(row)];
        const std::array<const std::string*, 5> cells = {&r.section, &r.chosen, &r.proposed,
                                                         &r.drop, &r.longest};
        for (int column = 0; column < table_->columnCount(); ++column) {
            auto* item = new QTableWidgetItem(Utf8(*cells[static_cast<std::size_t>(column)]));
            item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                               : Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, column, item);
        }
    }
    if (!iz.empty()) { // the capacity check's column, last
        const int column = table_->columnCount();
        table_->insertColumn(column);
        table_->setHorizontalHeaderItem(column, new QTableWidgetItem(QStringLiteral("Iz, А")));
        for (int row = 0; row < table_->rowCount(); ++row) {
            auto* item = new QTableWidgetItem(Utf8(iz.at(static_cast<std::size_t>(row))));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, column, item);
        }
    }
    NameCells(*table_);
    table_->resizeColumnsToContents();
    // The whole table in view, without scroll bars: at most five rows.
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * table_->frameWidth();
    table_->setFixedSize(table_->horizontalHeader()->length() + frame,
                         table_->horizontalHeader()->height() + table_->verticalHeader()->length() +
                             frame);

    total_ = PlainLabel(this, "SizingTotal", texts.total);
    total_->setVisible(!texts.total.empty());
    verdict_ = PlainLabel(this, "SizingVerdict", texts.verdict);

    auto* buttons = new QDialogButtonBox(this);
    apply_ = buttons->addButton(QStringLiteral("Применить"), QDialogButtonBox::AcceptRole);
    apply_->setObjectName(QStringLiteral("SizingApply"));
    apply_->setEnabled(texts.applicable);
    close_ = buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    close_->setObjectName(QStringLiteral("SizingClose"));
    QPushButton* answer = texts.applicable ? apply_ : close_;
    answer->setDefault(true);
    answer->setFocus(); // Enter answers; Tab reaches the table
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    if (!texts.warning.empty()) { // above the table, read before the proposal
        warning_ = PlainLabel(this, "SizingWarning", texts.warning);
        warning_->setWordWrap(true);
        // As wide as the table, however long the sentence.
        warning_->setFixedWidth(table_->width());
        layout->addWidget(warning_);
    }
    layout->addWidget(table_);
    layout->addWidget(total_);
    layout->addWidget(verdict_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace linotron
