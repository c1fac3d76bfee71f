#include "ui/LineInfoDialog.h"

#include "texts/LineInfoTexts.h"
#include "widgets/CoreText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace linotron {

namespace {

// By TLineInfoField: the fields' names for tests, and their labels with a mnemonic each.
constexpr std::array<const char*, kLineInfoFieldCount> kFieldNames = {
    "LineInfoObject", "LineInfoDesignation", "LineInfoAuthor"};
constexpr std::array<const char*, kLineInfoFieldCount> kLabels = {
    "&Объект:", "Обозначение &линии:", "&Выполнил:"};

// Room for a name of some fifty characters; a longer one scrolls in its field.
constexpr int kFieldCharacters = 50;

} // namespace

TLineInfoDialog::TLineInfoDialog(const TLineInfo& info, IDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), info_(info) {
    setObjectName(QStringLiteral("LineInfoDialog"));
    setWindowTitle(QStringLiteral("Сведения о линии"));

    auto* form = new QFormLayout;
    for (int field = 0; field < kLineInfoFieldCount; ++field) {
        auto* edit = new QLineEdit(Utf8(info.texts.at(field)), this);
        edit->setObjectName(QString::fromLatin1(kFieldNames.at(field)));
        edit->setAccessibleName(Utf8(kLineInfoNames.at(field)));
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * kFieldCharacters);
        auto* label = new QLabel(Utf8(kLabels.at(field)), this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        fields_.at(field) = edit;
    }

    // Enter in any field presses the default button, «ОК».
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("LineInfoOk"));
    ok_->setDefault(true);
    cancel_ = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel_->setObjectName(QStringLiteral("LineInfoCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TLineInfoDialog::OkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    fields_.front()->setFocus();
}

void TLineInfoDialog::OkClick() {
    TLineInfo read;
    for (int field = 0; field < kLineInfoFieldCount; ++field) {
        QLineEdit* edit = fields_.at(field);
        const std::string text = edit->text().toStdString();
        if (const TLineInfoFault fault = LineInfoFault(text); fault != lifNone) {
            dialogs_.ShowMessage(
                this, Utf8(LineInfoRefusalText(static_cast<TLineInfoField>(field), fault, text)));
            edit->setFocus();
            return;
        }
        read.texts.at(field) = text;
    }
    info_ = read;
    accept();
}

} // namespace linotron
