#pragma once

#include "calc/LineSettings.h"
#include "calc/SectionModel.h"
#include "widgets/Dialogs.h"

#include <QObject>

#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace linotron {

// The menu «Защита» with its one item «Проверять защиту линии…»: choosing it unchecked opens
// «Защита линии», whose «ОК» keeps the values and checks the item («Отмена» leaves it
// unchecked); choosing it checked unchecks it, and the values stay for the next time. It edits
// the protection check of the window's line settings and tells when the check or its values
// change.
class TProtectionItem : public QObject {
    Q_OBJECT

public:
    // Appends the menu to the bar; the dialog and boxes open over `window`. `settings` and
    // `state` (the last run, whose section 1 gives the default rating) are the window's, which
    // outlive the item.
    TProtectionItem(QMenuBar& bar, QWidget& window, IDialogs& dialogs, char decimalSeparator,
                    TLineSettings& settings, const TCalcState& state);

    // Takes a line file's check: on with its values, or off with the start-up ones.
    void ShowKept(const TProtectionCheck& kept);

signals:
    void Changed();

private:
    void ProtectionCheckClick();
    // What the dialog opens with: the values in force once the user has given any (or a line
    // file has), else the start-up device with its default rating for the current of section 1.
    TProtectionSettings Offered() const;
    std::optional<double> CurrentOfSection1() const;

    QWidget& window_;
    IDialogs& dialogs_;
    const char decimalSeparator_;
    TLineSettings& settings_;
    const TCalcState& state_;
    bool given_ = false; // the values are the user's or a file's, not the start-up ones
    QMenu* ProtectionMenu = nullptr;
    QAction* ProtectionCheck = nullptr;
};

} // namespace linotron
