#pragma once

#include "calc/LineSettings.h"
#include "ui/InstallationDialog.h"
#include "widgets/Dialogs.h"

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace linotron {

// «Проверять допустимый ток…» in «Норма»: choosing it unchecked opens «Условия прокладки»,
// whose «ОК» keeps the conditions and checks the item («Отмена» leaves it unchecked); choosing
// it checked unchecks it, and the conditions stay for the next time. It edits the capacity
// check of the window's line settings and tells when the check or its conditions change.
class TCapacityItem : public QObject {
    Q_OBJECT

public:
    // Inserts the item into the menu before `before`; the dialog and boxes open over `window`.
    // `settings` is the window's, which outlives the item.
    TCapacityItem(QMenu& menu, QAction* before, QWidget& window, IDialogs& dialogs,
                  char decimalSeparator, TLineSettings& settings);

    // Takes a line file's check: on with its conditions, or off with the start-up ones.
    void ShowKept(const TCapacitySettings& kept);

signals:
    void Changed();

private:
    void NormCapacityClick();

    QWidget& window_;
    IDialogs& dialogs_;
    const char decimalSeparator_;
    TLineSettings& settings_;
    QAction* NormCapacity = nullptr;
};

} // namespace linotron
