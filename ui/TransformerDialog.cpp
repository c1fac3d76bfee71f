#include "ui/TransformerDialog.h"

#include "texts/ProtectionChoices.h"
#include "widgets/CoreText.h"
#include "widgets/NamedList.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace linotron {

namespace {

// A field with its label, named for tests and, by the label's words, for screen readers.
template <typename Widget>
Widget* AddRow(QFormLayout& form, QWidget* parent, const char* name, const QString& label) {
    auto* field = new Widget(parent);
    field->setObjectName(QLatin1String(name));
    SetAccessibleName(field, QString(label).remove(u'&'));
    auto* caption = new QLabel(label, parent);
    caption->setBuddy(field);
    form.addRow(caption, field);
    return field;
}

} // namespace

TTransformerDialog::TTransformerDialog(IDialogs& dialogs, char decimalSeparator, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), decimalSeparator_(decimalSeparator) {
    setObjectName(QStringLiteral("TransformerDialog"));
    setWindowTitle(QStringLiteral("По трансформатору"));

    auto* form = new QFormLayout;
    power_ = AddRow<QLineEdit>(*form, this, "TransformerPower", QStringLiteral("&Sт, кВ·А"));
    connection_ =
        AddRow<TNamedList>(*form, this, "TransformerConnection", QStringLiteral("&Схема"));
    for (const std::string_view name : kTransformerConnectionNames)
        connection_->addItem(Utf8(name));
    uk_ = AddRow<QLineEdit>(*form, this, "TransformerUk", QStringLiteral("&uк, %"));

    auto* note = new QLabel(Utf8(kTransformerNote), this);
    note->setObjectName(QStringLiteral("TransformerNote"));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("TransformerOk"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("TransformerCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TTransformerDialog::OkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    // The note wraps to the fields' width, not the other way round.
    note->setMaximumWidth(form->sizeHint().width() * 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    power_->setFocus();
}

void TTransformerDialog::OkClick() {
    const TValueReading power =
        ReadProtectionValue(pfTransformerPower, power_->text().toStdString(), decimalSeparator_);
    const TValueReading uk =
        ReadProtectionValue(pfShortCircuitVoltage, uk_->text().toStdString(), decimalSeparator_);
    for (const TValueReading* reading : {&power, &uk})
        if (!reading->value) {
            dialogs_.ShowMessage(this, Utf8(reading->message));
            return;
        }
    const auto connection = static_cast<TTransformerConnection>(connection_->currentIndex());
    const std::optional<TSourceImpedance> impedance =
        TransformerImpedance(connection, *power.value, *uk.value);
    if (!impedance) {
        dialogs_.ShowMessage(this, Utf8(NoStarStarEstimateText()));
        return;
    }
    impedance_ = *impedance;
    accept();
}

} // namespace linotron
