#pragma once

#include "calc/Ampacity.h"
#include "widgets/Dialogs.h"

#include <QDialog>

#include <array>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace linotron {

// «Условия прокладки»: the conditions of installation of sections 1 to 5, one row each: the
// method, the insulation, the ambient temperature, the circuits in the group, their
// arrangement and, in the ground, the soil's thermal resistivity. «ОК» reads every row with
// the window's number rules and accepts only when all of them are valid (a refused row shows
// its sentence in a box and the dialog stays); «Отмена» and Esc change nothing.
class TInstallationDialog : public QDialog {
    Q_OBJECT

public:
    TInstallationDialog(const TInstallations& installations, IDialogs& dialogs,
                        char decimalSeparator, QWidget* parent);

    // The conditions read by «ОК».
    const TInstallations& Installations() const { return installations_; }

private:
    struct TRow {
        QComboBox* method = nullptr;
        QComboBox* insulation = nullptr;
        QLineEdit* temperature = nullptr;
        QLineEdit* circuits = nullptr;
        QComboBox* grouping = nullptr; // each list's entries have a short caption
        QLineEdit* soil = nullptr;
        TInstallMethod shown = imC; // the method the row's fields are set for
    };

    void BuildRow(QGridLayout& grid, int section, const TInstallation& installation);
    // A method chosen in a row: the temperature's default moves between air and ground, the
    // arrangements follow the method, the soil counts only in the ground.
    void MethodChanged(int section);
    void ShowGroupings(TRow& row, TGrouping grouping);
    // The note on F with two loaded conductors, while a row has F.
    void ShowNote();
    void OkClick();

    IDialogs& dialogs_;
    const char decimalSeparator_;
    TInstallations installations_;
    std::array<TRow, kSectionCount> rows_{};
    QLabel* note_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace linotron
