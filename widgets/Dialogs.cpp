#include "widgets/Dialogs.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace linotron {

QString ApplicationTitle() {
    return QStringLiteral("Падение напряжения");
}

namespace {

// QInputDialog, whose «OK» closes it only once the text is taken.
class TValueDialog : public QInputDialog {
public:
    TValueDialog(QWidget* parent, IDialogs& dialogs, const TValueRefusal& refusal)
        : QInputDialog(parent), dialogs_(dialogs), refusal_(refusal) {}

    void done(int result) override {
        if (result == QDialog::Accepted) {
            const QString refused = refusal_(textValue());
            if (!refused.isEmpty()) {
                dialogs_.ShowMessage(this, refused);
                return;
            }
        }
        QInputDialog::done(result);
    }

private:
    IDialogs& dialogs_;
    const TValueRefusal& refusal_;
};

// The window system elides a title its title bar cannot hold beside the bar's icon and
// buttons: a window at least as wide as its title in a bold face and the room of six of the
// bar's buttons shows it whole.
int TitleWidth(const QWidget& window) {
    QFont bold = window.font();
    bold.setBold(true);
    const int button = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + 6 * button;
}

} // namespace

bool AskValueText(QWidget* parent, IDialogs& dialogs, const QString& objectName,
                  const QString& label, QString& text, const TValueRefusal& refusal) {
    TValueDialog dialog(parent, dialogs, refusal);
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(ApplicationTitle());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(label);
    dialog.setTextValue(text);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    // The dialog's layout sets its size from its fields': the field sets the width.
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setMinimumWidth(TitleWidth(dialog));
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
