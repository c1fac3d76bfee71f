#include "CapacityItem.h"

#include <QAction>
#include <QMenu>

namespace linotron {

TCapacityItem::TCapacityItem(QMenu& menu, QAction* before, QWidget& window, IDialogs& dialogs,
                             char decimalSeparator)
    : QObject(&window), window_(window), dialogs_(dialogs), decimalSeparator_(decimalSeparator) {
    NormCapacity = new QAction(QStringLiteral("&Проверять допустимый ток…"), &menu);
    NormCapacity->setObjectName(QStringLiteral("NormCapacity"));
    NormCapacity->setCheckable(true);
    menu.insertAction(before, NormCapacity);
    connect(NormCapacity, &QAction::triggered, this, &TCapacityItem::NormCapacityClick);
}

void TCapacityItem::NormCapacityClick() {
    if (on_) {
        on_ = false;
        NormCapacity->setChecked(false);
        emit Changed();
        return;
    }
    // The item has already checked itself: it stays unchecked until «ОК».
    NormCapacity->setChecked(false);
    TInstallationDialog dialog(installations_, dialogs_, decimalSeparator_, &window_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    installations_ = dialog.Installations();
    on_ = true;
    NormCapacity->setChecked(true);
    emit Changed();
}

std::optional<TInstallations> TCapacityItem::Kept() const {
    return on_ ? std::optional(installations_) : std::nullopt;
}

void TCapacityItem::ShowKept(const std::optional<TInstallations>& kept) {
    on_ = kept.has_value();
    installations_ = kept.value_or(TInstallations{});
    NormCapacity->setChecked(on_);
    emit Changed();
}

std::vector<TCapacityCheck> TCapacityItem::Checks(const TCalcState& state) const {
    std::vector<TCapacityCheck> checks;
    if (!on_)
        return checks;
    for (int s = 0; s < kSectionCount; ++s) {
        const TCalcState::TComputedChoice& choice = state.computedChoices[s];
        if (choice.material >= 0 && choice.crossSection >= 0)
            checks.push_back(CheckSection(s + 1, installations_[s], choice.material,
                                          choice.crossSection, state.sections[s],
                                          state.computedCurrents[s]));
    }
    return checks;
}

} // namespace linotron
