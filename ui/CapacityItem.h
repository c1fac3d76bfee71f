#pragma once

#include "Ampacity.h"
#include "Dialogs.h"
#include "InstallationDialog.h"

#include <QObject>

#include <optional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace linotron {

struct TCalcState;

// «Проверять допустимый ток…» in «Норма»: choosing it unchecked opens «Условия прокладки»,
// whose «ОК» keeps the conditions and checks the item («Отмена» leaves it unchecked); choosing
// it checked unchecks it, and the conditions stay for the next time. It keeps the conditions
// and tells when the check or they change.
class TCapacityItem : public QObject {
    Q_OBJECT

public:
    // Inserts the item into the menu before `before`; the dialog and boxes open over `window`.
    TCapacityItem(QMenu& menu, QAction* before, QWidget& window, IDialogs& dialogs,
                  char decimalSeparator);

    bool On() const { return on_; }
    const TInstallations& Installations() const { return installations_; }

    // As a line file keeps it: the conditions while the item is checked, none otherwise.
    std::optional<TInstallations> Kept() const;
    // Checks the item with a file's conditions, or unchecks it and takes the start-up ones.
    void ShowKept(const std::optional<TInstallations>& kept);

    // The checks of the sections the last run computed; none while the item is unchecked.
    std::vector<TCapacityCheck> Checks(const TCalcState& state) const;

signals:
    void Changed();

private:
    void NormCapacityClick();

    QWidget& window_;
    IDialogs& dialogs_;
    const char decimalSeparator_;
    bool on_ = false;
    TInstallations installations_{};
    QAction* NormCapacity = nullptr;
};

} // namespace linotron
