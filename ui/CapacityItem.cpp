#include "ui/CapacityItem.h"

#include <QAction>
#include <QMenu>

namespace linotron {

TCapacityItem::TCapacityItem(QMenu& menu, QAction* before, QWidget& window, IDialogs& dialogs,
                             char decimalSeparator, TLineSettings& settings)
    : QObject(&window), window_(window), dialogs_(dialogs), decimalSeparator_(decimalSeparator),
      settings_(settings) {
    NormCapacity = new QAction(QStringLiteral("&Проверять допустимый ток…"), &menu);
    NormCapacity->setObjectName(QStringLiteral("NormCapacity"));
    NormCapacity->setCheckable(true);
    menu.insertAction(before, NormCapacity);
    connect(NormCapacity, &QAction::triggered, this, &TCapacityItem::NormCapacityClick);
}

void TCapacityItem::NormCapacityClick() {
    TCapacitySettings& capacity = settings_.capacity;
    if (capacity.on) {
        capacity.on = false;
        NormCapacity->setChecked(false);
        emit Changed();
        return;
    }
    // The item has already checked itself: it stays unchecked until «ОК».
    NormCapacity->setChecked(false);
    TInstallationDialog dialog(capacity.installations, dialogs_, decimalSeparator_, &window_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    capacity = {true, dialog.Installations()};
    NormCapacity->setChecked(true);
    emit Changed();
}

void TCapacityItem::ShowKept(const TCapacitySettings& kept) {
    // A file without the check brings the start-up conditions, not those of the line before.
    settings_.capacity = kept.on ? kept : TCapacitySettings{};
    NormCapacity->setChecked(kept.on);
    emit Changed();
}

} // namespace linotron
