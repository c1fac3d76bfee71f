#pragma once

// For widget tests: answers the modal windows that appear while it lives, from a timer, as a
// user who only wants to go on would, and keeps what each showed.
#include "tests/support/Keyboard.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace linotron::testing {

// A message box is dismissed with a click on its OK button (a question's, which has none,
// on its escape button: «Отмена»). An input dialog gets the next answer typed over its text
// and Enter pressed; a null answer (QString()), or none left, presses Esc instead. A file
// dialog is cancelled. Any other modal window is left to `other`, when set.
class TBoxDismisser : public QObject {
public:
    struct TSeenBox {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        Qt::TextFormat format; // how the box's label reads its text
        QSize size;            // of the window, as it was shown
    };
    struct TSeenDialog {
        QString title;
        QString label;
        QString offered; // the text the dialog opened with
        QSize size;      // of the window, as it was shown
    };
    std::vector<TSeenBox> seen;
    std::vector<TSeenDialog> dialogs;
    int fileDialogs = 0;
    QStringList answers;
    // When set, gives the answers instead of `answers`, each when its dialog is up.
    std::function<QString()> answer;
    std::function<void(QWidget&)> other;

    explicit TBoxDismisser(int intervalMs = 10) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                Dismiss(*box);
            else if (auto* dialog = qobject_cast<QInputDialog*>(modal))
                Answer(*dialog);
            else if (auto* files = qobject_cast<QFileDialog*>(modal))
                Cancel(*files);
            else if (other)
                other(*modal);
        });
        timer_.start(intervalMs);
    }

    int Errors() const {
        int errors = 0;
        for (const TSeenBox& box : seen)
            errors += box.icon == QMessageBox::Critical ? 1 : 0;
        return errors;
    }

private:
    void Dismiss(QMessageBox& box) {
        const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
        seen.push_back({box.icon(), box.windowTitle(), box.text(), box.standardButtons(),
                        label ? label->textFormat() : Qt::AutoText, box.frameGeometry().size()});
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        QTest::mouseClick(ok ? ok : box.escapeButton(), Qt::LeftButton);
    }

    void Answer(QInputDialog& dialog) {
        if (answering_)
            return;
        auto* edit = dialog.findChild<QLineEdit*>();
        auto* label = dialog.findChild<QLabel*>();
        dialogs.push_back({dialog.windowTitle(), label ? label->text() : QString(),
                           edit ? edit->text() : QString(), dialog.frameGeometry().size()});
        const QString text = answer              ? answer()
                             : answers.isEmpty() ? QString()
                                                 : answers.takeFirst();
        if (text.isNull() || !edit) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return;
        }
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); // typing replaces the old text
        Type(edit, text);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        // Pressed from a timer of its own: a refused text shows a box over the dialog, which
        // this timer must be free to dismiss.
        answering_ = true;
        QTimer::singleShot(0, this, [this, field = QPointer<QLineEdit>(edit)] {
            if (field)
                QTest::keyClick(field, Qt::Key_Return);
            answering_ = false;
        });
    }

    void Cancel(QFileDialog& dialog) {
        ++fileDialogs;
        auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    }

    QTimer timer_;
    bool answering_ = false;
};

} // namespace linotron::testing
