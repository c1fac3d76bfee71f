#include "Dialogs.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace linotron {

QString ApplicationTitle() {
    return QStringLiteral("Падение напряжения");
}

QString ErrorBoxText(const QString& message) {
    return message.endsWith(u'.') ? message : message + u'.';
}

namespace {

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

} // namespace linotron
