#pragma once

#include "texts/SizingTexts.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace linotron {

// «Подбор сечений»: the proposal for the sections of the last run, one row each, above them
// the warning when the capacity was not checked, below them the total it gives with its
// verdict, «Применить» (accepts; disabled when nothing will do) and «Закрыть»
// (rejects). It only shows what the core composed.
class TSizingDialog : public QDialog {
    Q_OBJECT

public:
    // With the capacity check, `iz` holds each row's Iz at its proposal, in a column «Iz, А».
    TSizingDialog(const TSizingTexts& texts, QWidget* parent,
                  const std::vector<std::string>& iz = {});

private:
    QTableWidget* table_ = nullptr;
    QLabel* warning_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* verdict_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace linotron
