#include "ui/NormMenu.h"

#include "calc/NumberConventions.h"
#include "texts/NormTexts.h"
#include "widgets/CoreText.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace linotron {

TNormMenu::TNormMenu(QMenuBar& bar, QWidget& window, IDialogs& dialogs, char decimalSeparator,
                     TLineSettings& settings)
    : QObject(&window), window_(window), dialogs_(dialogs), decimalSeparator_(decimalSeparator),
      settings_(settings) {
    menu_ = bar.addMenu(QStringLiteral("&Норма"));
    menu_->setObjectName(QStringLiteral("NormMenu"));
    menu_->menuAction()->setObjectName(QStringLiteral("NormMenu"));
    group_ = new QActionGroup(this); // exclusive: one item checked at a time

    // Mnemonics: Alt+Н, the norm's first digit (3, 5, 6, 8), Д, 1 (the allowance), П (the
    // capacity check), С.
    inForce_ = AddRadioItem(QStringLiteral("NormNone"), QStringLiteral("&Не проверять"));
    inForce_->setData(-1);
    inForce_->setChecked(true);
    for (int row = 0; row < static_cast<int>(kNormRows.size()); ++row) {
        QAction* item = AddRadioItem(QStringLiteral("NormRow%1").arg(row + 1),
                                     QStringLiteral("&%1 % — %2")
                                         .arg(kNormRows.at(row).percent)
                                         .arg(Utf8(kNormUses.at(row))));
        item->setData(row);
    }
    NormCustom = AddRadioItem(QStringLiteral("NormCustom"), QStringLiteral("&Другое значение…"));
    connect(group_, &QActionGroup::triggered, this, [this](QAction* item) {
        if (item == NormCustom)
            NormCustomClick();
        else
            NormItemClick(item);
    });

    menu_->addSeparator();
    NormAllowance = menu_->addAction(QStringLiteral("Надбавка за длину свыше &100 м"));
    NormAllowance->setObjectName(QStringLiteral("NormAllowance"));
    NormAllowance->setCheckable(true);
    connect(NormAllowance, &QAction::triggered, this, &TNormMenu::NormAllowanceClick);

    menu_->addSeparator();
    NormSizing = menu_->addAction(QStringLiteral("Подобрать &сечения…"));
    NormSizing->setObjectName(QStringLiteral("NormSizing"));
    NormSizing->setEnabled(false);
    connect(NormSizing, &QAction::triggered, this, &TNormMenu::SizingRequested);
    connect(this, &TNormMenu::Changed, this, &TNormMenu::UpdateSizingItem);
}

void TNormMenu::SetSizable(bool sizable) {
    sizable_ = sizable;
    UpdateSizingItem();
}

void TNormMenu::UpdateSizingItem() {
    NormSizing->setEnabled(sizable_ && settings_.norm.kind != nkNone);
}

QAction* TNormMenu::AddRadioItem(const QString& name, const QString& caption) {
    QAction* item = menu_->addAction(caption);
    item->setObjectName(name);
    item->setCheckable(true);
    group_->addAction(item);
    return item;
}

void TNormMenu::SetNorm(const TNorm& norm) {
    settings_.norm = norm;
    const QString name = norm.kind == nkTable    ? QStringLiteral("NormRow%1").arg(norm.row + 1)
                         : norm.kind == nkCustom ? QStringLiteral("NormCustom")
                                                 : QStringLiteral("NormNone");
    for (QAction* item : group_->actions())
        if (item->objectName() == name)
            inForce_ = item;
    inForce_->setChecked(true);
    if (norm.kind == nkCustom) // offered again by «Другое значение…» after «Не проверять»
        customText_ = Utf8(ExactNumberText(norm.percent, decimalSeparator_));
    NormAllowance->setChecked(norm.lengthAllowance);
    emit Changed();
}

void TNormMenu::NormItemClick(QAction* item) {
    inForce_ = item;
    const int row = item->data().toInt();
    settings_.norm.kind = row < 0 ? nkNone : nkTable;
    settings_.norm.row = row < 0 ? 0 : row;
    settings_.norm.percent = row < 0 ? 0 : kNormRows.at(row).percent;
    emit Changed();
}

void TNormMenu::NormCustomClick() {
    // The radio group has already moved its check here: it goes back until a valid value is
    // given, so that a cancelled dialog changes nothing.
    inForce_->setChecked(true);
    QString text = OfferedText();
    TValueReading reading;
    if (!AskCustomText(text, reading))
        return;
    RunGuarded(dialogs_, &window_, [&] {
        customText_ = Utf8(ExactNumberText(*reading.value, decimalSeparator_));
        settings_.norm.kind = nkCustom;
        settings_.norm.percent = *reading.value;
        inForce_ = NormCustom;
        NormCustom->setChecked(true);
        emit Changed();
    });
}

QString TNormMenu::OfferedText() const {
    if (settings_.norm.kind == nkNone)
        return customText_;
    return Utf8(ExactNumberText(settings_.norm.percent, decimalSeparator_));
}

void TNormMenu::NormAllowanceClick(bool checked) {
    settings_.norm.lengthAllowance = checked;
    emit Changed();
}

bool TNormMenu::AskCustomText(QString& text, TValueReading& reading) {
    return AskValueText(&window_, dialogs_, QStringLiteral("NormDialog"),
                        QStringLiteral("Допустимое падение, %:"), text, [&](const QString& typed) {
                            reading = ReadCustomPercent(typed.toStdString(), decimalSeparator_);
                            return Utf8(reading.message);
                        });
}

} // namespace linotron
