#pragma once

// For widget tests: answers the modal boxes that appear while it lives, from a timer, as a
// user would.
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <vector>

namespace linotron::testing {

// A message box is dismissed with a click on its OK button, and what it showed is kept. An
// input dialog gets the next scripted answer typed over its text and Enter pressed; a null
// answer (QString()), or none left, presses Esc instead.
class TBoxDismisser : public QObject {
public:
    struct TSeenBox {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
    };
    struct TSeenDialog {
        QString title;
        QString label;
        QString offered; // the text the dialog opened with
    };
    std::vector<TSeenBox> seen;
    std::vector<TSeenDialog> dialogs;
    QStringList answers;

    TBoxDismisser() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                Dismiss(*box);
            else if (auto* dialog = qobject_cast<QInputDialog*>(modal))
                Answer(*dialog);
        });
        timer_.start(10);
    }

private:
    void Dismiss(QMessageBox& box) {
        seen.push_back({box.icon(), box.windowTitle(), box.text(), box.standardButtons()});
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    }

    void Answer(QInputDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>();
        auto* label = dialog.findChild<QLabel*>();
        dialogs.push_back({dialog.windowTitle(), label ? label->text() : QString(),
                           edit ? edit->text() : QString()});
        const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
        if (answer.isNull() || !edit) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return;
        }
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); // typing replaces the old text
        for (const QChar c : answer)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        if (answer.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QTimer timer_;
};

} // namespace linotron::testing
