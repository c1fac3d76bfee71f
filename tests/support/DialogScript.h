#pragma once

// Answers the program's own dialogs (by their object names) as a person does, each time one is
// up, with the next step of the script: the step gets the dialog and types into its focused
// fields, ending with Enter or Esc there. The message boxes over them are answered with OK.
// With no step left, Esc. A step may open another of the dialogs (a button of the first), which
// the script answers with the next step while the first waits.
#include "tests/support/BoxDismisser.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace linotron::testing {

// Where the dialog's keys go.
inline QWidget* Focused(QDialog& dialog) {
    return dialog.focusWidget() ? dialog.focusWidget() : &dialog;
}

inline void PressEnter(QDialog& dialog) {
    QTest::keyClick(Focused(dialog), Qt::Key_Return);
}

// Gives a field of the dialog the focus as Tab would and types over it: a text field gets
// its text selected and the text typed, a list one press of the down arrow per `downs`.
inline void TypeInto(QDialog& dialog, const QString& name, const QString& text, int downs = 0) {
    auto* field = dialog.findChild<QWidget*>(name);
    QVERIFY2(field, qPrintable(name));
    field->setFocus(Qt::TabFocusReason);
    QCOMPARE(dialog.focusWidget(), field);
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(field, Qt::Key_Down);
    if (!text.isNull())
        QTest::keyClicks(field, text);
}

class TDialogScript : public QObject {
public:
    std::vector<std::function<void(QDialog&)>> steps;
    int dialogs = 0; // how many times one of the dialogs came up

    // Answers the dialog of this object name, which must have this title.
    TDialogScript(const QString& name, const QString& title) {
        Answer(name, title);
        dismisser_.other = [this](QWidget& modal) {
            auto* dialog = qobject_cast<QDialog*>(&modal);
            if (!dialog || TitleOf(*dialog).isNull() || busy_.contains(dialog))
                return;
            if (!open_.contains(dialog)) {
                open_.append(dialog);
                ++dialogs;
                QCOMPARE(dialog->windowTitle(), TitleOf(*dialog));
                connect(dialog, &QDialog::finished, this,
                        [this, dialog] { open_.removeAll(dialog); });
            }
            // Answered from a timer of its own: Enter on a refused field shows a box, which
            // the dismisser's timer must be free to answer.
            busy_.append(dialog);
            QTimer::singleShot(0, this, [this, window = QPointer<QDialog>(dialog)] {
                if (window && window->isVisible()) {
                    if (steps.empty()) {
                        QTest::keyClick(Focused(*window), Qt::Key_Escape);
                    } else {
                        const auto step = steps.front();
                        steps.erase(steps.begin());
                        step(*window);
                    }
                }
                busy_.removeAll(window.data());
                busy_.removeAll(nullptr);
            });
        };
    }
    // Answers another dialog too.
    void Answer(const QString& name, const QString& title) { titles_.append({name, title}); }
    QStringList Boxes() const {
        QStringList texts;
        for (const auto& box : dismisser_.seen)
            texts << box.text;
        return texts;
    }

private:
    QString TitleOf(const QDialog& dialog) const {
        for (const auto& [name, title] : titles_)
            if (dialog.objectName() == name)
                return title;
        return {};
    }

    TBoxDismisser dismisser_;
    QList<QPair<QString, QString>> titles_;
    QList<QDialog*> open_;
    QList<QPointer<QDialog>> busy_;
};

} // namespace linotron::testing
