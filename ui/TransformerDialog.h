#pragma once

#include "calc/Protection.h"
#include "widgets/Dialogs.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace linotron {

// «По трансформатору»: Zт/3 of the transformer at the source, from its rated power Sт, its
// connection and uк. «ОК» reads both numbers with the window's rules and accepts only a
// transformer the core can reckon (a refusal shows its sentence in a box and the dialog
// stays); «Отмена» and Esc change nothing.
class TTransformerDialog : public QDialog {
    Q_OBJECT

public:
    TTransformerDialog(IDialogs& dialogs, char decimalSeparator, QWidget* parent);

    // Zт/3 read by «ОК».
    const TSourceImpedance& Impedance() const { return impedance_; }

private:
    void OkClick();

    IDialogs& dialogs_;
    const char decimalSeparator_;
    TSourceImpedance impedance_{};
    QLineEdit* power_ = nullptr;
    QComboBox* connection_ = nullptr;
    QLineEdit* uk_ = nullptr;
};

} // namespace linotron
