#include "Dialogs.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace linotron {

QString ApplicationTitle() {
    return QStringLiteral("Падение напряжения");
}

bool AskValueText(QWidget* parent, const QString& objectName, const QString& label, QString& text) {
    QInputDialog dialog(parent);
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(ApplicationTitle());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(label);
    dialog.setTextValue(text);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.textValue();
    return true;
}

namespace {

// The error box's text: the message followed by a full stop, unless it already ends in one.
QString ErrorBoxText(const QString& message) {
    return message.endsWith(u'.') ? message : message + u'.';
}

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, parent);
    // The text quotes what the user typed: shown as it stands, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void TMessageBoxes::ShowMessage(QWidget* parent, const QString& text) {
    ShowBox(parent, QMessageBox::NoIcon, text);
}

void TMessageBoxes::ShowError(QWidget* parent, const QString& message) {
    ShowBox(parent, QMessageBox::Critical, ErrorBoxText(message));
}

TSaveAnswer TMessageBoxes::AskToSave(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText); // the file's name is shown as it is, never as markup
    box.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return saSave;
    case QMessageBox::Discard:
        return saDiscard;
    default:
        return saCancel;
    }
}

bool TMessageBoxes::AskToReplace(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), question, QMessageBox::Cancel,
                    parent);
    box.setTextFormat(Qt::PlainText); // the file's name is shown as it is, never as markup
    QPushButton* replace = box.addButton(QStringLiteral("Заменить"), QMessageBox::AcceptRole);
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    // Enter keeps the other program's change: replacing it is a choice made on purpose.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == replace;
}

} // namespace linotron
