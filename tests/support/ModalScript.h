#pragma once

// Answers the modal windows that appear while it lives, one step each, in order, through
// their widgets as a user would: Qt's file dialog gets a filter picked in its list, a name
// typed into its name field over what the field held and Enter pressed there, or its Cancel
// button clicked; a message box gets one of its buttons clicked. Every window it sees is
// written to `seen`, and the folder each file dialog shows when it opens to `folders`. A window
// that no step is left for is written as "unexpected: ..." and closed, so that a test fails instead
// of waiting for ever.
#include "tests/support/Keyboard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace linotron::testing {

class TModalScript : public QObject {
public:
    QStringList seen;
    QStringList unexpected; // kept when `seen` is cleared
    QStringList folders;
    // Each file dialog's labels, buttons and tool buttons' tips as it shows them, «&Имя
    // файла:» and the like.
    QList<QStringList> dialogTexts;

    TModalScript() {
        connect(&timer_, &QTimer::timeout, this, &TModalScript::Poll);
        timer_.start(10);
    }

    // In the file dialog: picks `filter` (when given) in the filter list, then types `name`
    // (a path, or a name in the dialog's folder) into the name field and presses Enter there.
    TModalScript& ChooseFile(const QString& name, const QString& filter = QString()) {
        steps_.append({kChoose, name, filter});
        return *this;
    }
    // In the file dialog: types `name` into the field that has the focus, the name field, and
    // presses Enter there.
    TModalScript& TypeFile(const QString& name) {
        steps_.append({kType, name, {}});
        return *this;
    }
    TModalScript& CancelDialog() {
        steps_.append({kCancel, {}, {}});
        return *this;
    }
    // In a message box: clicks the button with this text.
    TModalScript& Press(const QString& button) {
        steps_.append({kPress, button, {}});
        return *this;
    }
    bool Done() const { return steps_.isEmpty(); }

private:
    enum TKind { kChoose, kType, kCancel, kPress };
    struct TStep {
        TKind kind;
        QString text;
        QString filter;
    };

    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || handled_.contains(modal))
            return;
        handled_.removeAll(nullptr);
        handled_.append(modal);
        // Answered from a timer of its own: an answer may open the next modal window (the
        // question whether to replace a file), whose loop would never see this timer again.
        QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(modal)] {
            if (!window)
                return;
            if (auto* dialog = qobject_cast<QFileDialog*>(window))
                Answer(*dialog);
            else if (auto* box = qobject_cast<QMessageBox*>(window))
                Answer(*box);
            else
                Unexpected(window, "window " + window->windowTitle());
        });
    }

    void Answer(QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        seen << QString("dialog «%1» %2 [%3] name «%4»")
                    .arg(dialog.windowTitle(),
                         dialog.acceptMode() == QFileDialog::AcceptSave ? "save" : "open",
                         dialog.nameFilters().join("; "), name ? name->text() : "?");
        folders << dialog.directory().absolutePath();
        dialogTexts << TextsOf(dialog);
        if (steps_.isEmpty() || steps_.first().kind == kPress)
            return Unexpected(&dialog, seen.last());
        const TStep step = steps_.takeFirst();
        auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
        if (step.kind == kCancel) {
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            return;
        }
        if (step.kind == kType) {
            QWidget* focused = QApplication::focusWidget();
            if (focused != name)
                return Unexpected(&dialog, "the focus is not in the name field");
            Type(focused, step.text);
            QTest::keyClick(focused, Qt::Key_Return);
            return;
        }
        if (!step.filter.isEmpty()) {
            // Stepped to with the arrow keys, as the list answers a user.
            auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
            const int wanted = types->findText(step.filter);
            if (wanted < 0)
                return Unexpected(&dialog, "no filter " + step.filter);
            while (types->currentIndex() != wanted)
                QTest::keyClick(types, types->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        }
        // Into the field as a user goes there: a click when the focus is elsewhere, then
        // everything it holds selected and typed over.
        if (!name->hasFocus())
            QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        Type(name, step.text);
        // The keys go to the completer's list of matching files while it is open, which hands
        // Enter on to the field.
        QAbstractItemView* matches = name->completer() ? name->completer()->popup() : nullptr;
        QTest::keyClick(matches && matches->isVisible() ? matches : static_cast<QWidget*>(name),
                        Qt::Key_Return);
    }

    static QStringList TextsOf(const QFileDialog& dialog) {
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                texts << label->text();
        for (const QAbstractButton* button : dialog.findChildren<QPushButton*>())
            if (button->isVisible())
                texts << button->text();
        for (const QToolButton* button : dialog.findChildren<QToolButton*>())
            if (button->isVisible() && !button->toolTip().isEmpty())
                texts << button->toolTip();
        texts.sort();
        return texts;
    }

    void Answer(QMessageBox& box) {
        QStringList buttons;
        for (QAbstractButton* b : box.buttons())
            buttons << b->text();
        buttons.sort(); // their order on the screen is the platform's
        seen << QString("box %1 «%2» [%3]")
                    .arg(IconName(box.icon()), box.text(), buttons.join(", "));
        if (steps_.isEmpty() || steps_.first().kind != kPress)
            return Unexpected(&box, seen.last());
        const TStep step = steps_.takeFirst();
        for (QAbstractButton* b : box.buttons())
            if (b->text() == step.text) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        Unexpected(&box, "no button " + step.text);
    }

    void Unexpected(QWidget* modal, const QString& what) {
        seen << "unexpected: " + what;
        unexpected << what;
        steps_.clear();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        // A window answered before that still waits under this one (the file dialog under
        // its question) would now wait for ever: it goes too, once this one has.
        for (const QPointer<QWidget>& earlier : handled_)
            if (auto* dialog = qobject_cast<QDialog*>(earlier.data());
                dialog && dialog != modal && dialog->isVisible())
                QTimer::singleShot(0, dialog, &QDialog::reject);
    }

    static QString IconName(QMessageBox::Icon icon) {
        switch (icon) {
        case QMessageBox::Critical:
            return "critical";
        case QMessageBox::Warning:
            return "warning";
        case QMessageBox::Question:
            return "question";
        case QMessageBox::Information:
            return "information";
        default:
            return "plain";
        }
    }

    QTimer timer_;
    QList<TStep> steps_;
    QList<QPointer<QWidget>> handled_;
};

} // namespace linotron::testing
