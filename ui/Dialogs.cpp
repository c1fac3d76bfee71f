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

void TMessageBoxes::ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

void TMessageBoxes::ShowError(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorBoxText(message),
                    QMessageBox::Ok, parent);
    box.exec();
}

} // namespace linotron
