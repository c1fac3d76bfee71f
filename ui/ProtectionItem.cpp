#include "ui/ProtectionItem.h"

#include "ui/ProtectionDialog.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace linotron {

TProtectionItem::TProtectionItem(QMenuBar& bar, QWidget& window, IDialogs& dialogs,
                                 char decimalSeparator, TLineSettings& settings,
                                 const TCalcState& state)
    : QObject(&window), window_(window), dialogs_(dialogs), decimalSeparator_(decimalSeparator),
      settings_(settings), state_(state) {
    ProtectionMenu = bar.addMenu(QStringLiteral("&Защита"));
    ProtectionMenu->setObjectName(QStringLiteral("ProtectionMenu"));
    ProtectionMenu->menuAction()->setObjectName(QStringLiteral("ProtectionMenu"));
    ProtectionCheck = ProtectionMenu->addAction(QStringLiteral("&Проверять защиту линии…"));
    ProtectionCheck->setObjectName(QStringLiteral("ProtectionCheck"));
    ProtectionCheck->setCheckable(true);
    connect(ProtectionCheck, &QAction::triggered, this, &TProtectionItem::ProtectionCheckClick);
}

void TProtectionItem::ProtectionCheckClick() {
    TProtectionCheck& protection = settings_.protection;
    if (protection.on) {
        protection.on = false;
        ProtectionCheck->setChecked(false);
        emit Changed();
        return;
    }
    // The item has already checked itself: it stays unchecked until «ОК». The dialog is built
    // here, when it is first needed, and gone once answered.
    ProtectionCheck->setChecked(false);
    TProtectionDialog dialog(Offered(), CurrentOfSection1(), dialogs_, decimalSeparator_, &window_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    protection = {true, dialog.Settings()};
    given_ = true;
    ProtectionCheck->setChecked(true);
    emit Changed();
}

std::optional<double> TProtectionItem::CurrentOfSection1() const {
    if (state_.computedCurrents.front().empty())
        return std::nullopt; // the last run did not compute section 1, or there was none
    return state_.sections.front().current;
}

TProtectionSettings TProtectionItem::Offered() const {
    TProtectionSettings offered = settings_.protection.device;
    if (given_)
        return offered;
    const std::vector<int> ratings = RatingsOf(offered.device);
    const std::optional<double> current = CurrentOfSection1();
    // Above every rating, the largest: the check then says the load is above In.
    offered.ratedCurrent =
        current ? DefaultRatedCurrent(offered.device, *current).value_or(ratings.back())
                : ratings.front();
    if (const auto trip = DefaultTripCurrent(offered.device, offered.ratedCurrent, offered.circuit))
        offered.tripCurrent = trip->amperes;
    return offered;
}

void TProtectionItem::ShowKept(const TProtectionCheck& kept) {
    // A file without the check brings the start-up values, not those of the line before.
    settings_.protection = kept.on ? kept : TProtectionCheck{};
    given_ = kept.on;
    ProtectionCheck->setChecked(kept.on);
    emit Changed();
}

} // namespace linotron
