#pragma once

#include "calc/LineSettings.h"
#include "calc/NumberConventions.h"
#include "calc/SectionModel.h"
#include "widgets/Dialogs.h"

#include <QObject>
#include <QString>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

namespace linotron {

// The main window's «Расчёт» menu: one radio group of the ways a section's drop is computed
// (r0 at 20 °C as the program always did, or the resistance in service of Annex G or of the
// conductor at 70 °C or 90 °C) and, after a separator, the reactance x0 they take. It edits
// the method of the window's line settings and tells when it changes.
class TMethodMenu : public QObject {
    Q_OBJECT

public:
    // Appends the menu to the bar; boxes and the value dialog open over `window`. `settings`
    // is the window's, which outlives the menu.
    TMethodMenu(QMenuBar& bar, QWidget& window, IDialogs& dialogs, char decimalSeparator,
                TLineSettings& settings);

    // Checks the items of a method kept in a line file, as if the user had chosen them.
    void SetMethod(const TDropMethod& method);

signals:
    // The method or x0 changed: what a line file keeps.
    void Changed();
    // ... and with it the drops of the sections (x0 counts only with the resistance in
    // service).
    void DropsChanged();

private:
    // A radio item was chosen.
    void ChooseMethod(QAction* item);
    // «Реактивное сопротивление x0 = …»: asks for the value; it stays unless the new is valid.
    void AskReactance();
    // The dialog, which stays open until it is cancelled or given a value `reading` takes.
    bool AskReactanceText(QString& text, TValueReading& reading);
    void TakeMethod(const TDropMethod& method);
    void UpdateReactanceItem();

    QWidget& window_;
    IDialogs& dialogs_;
    const char decimalSeparator_;
    TLineSettings& settings_;
    QMenu* menu_ = nullptr;
    QActionGroup* group_ = nullptr;
    QAction* MethodReactance = nullptr;
};

} // namespace linotron
