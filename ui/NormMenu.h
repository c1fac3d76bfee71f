#pragma once

#include "calc/LineSettings.h"
#include "calc/Norm.h"
#include "calc/NumberConventions.h"
#include "widgets/Dialogs.h"

#include <QObject>
#include <QString>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

namespace linotron {

// The main window's «Норма» menu: one radio group of permitted drops («Не проверять», the
// four rows of the table, a value of the user's own) and, after a separator, the length
// allowance. It edits the norm of the window's line settings and tells when it changes.
class TNormMenu : public QObject {
    Q_OBJECT

public:
    // Appends the menu to the bar; boxes and the value dialog open over `window`. `settings`
    // is the window's, which outlives the menu.
    TNormMenu(QMenuBar& bar, QWidget& window, IDialogs& dialogs, char decimalSeparator,
              TLineSettings& settings);

    // Checks the items of a norm kept in a line file, as if the user had chosen them.
    void SetNorm(const TNorm& norm);

    // Whether the analysis of the run shown lets a proposal be asked (TAnalysis::proposable:
    // a run that ended without an error box computed a section). «Подобрать сечения…» is
    // enabled while it does and a norm is in force.
    void SetSizable(bool sizable);

    // For the items other parts of the window add: the menu and its last item.
    QMenu& Menu() const { return *menu_; }
    QAction* SizingItem() const { return NormSizing; }

signals:
    void Changed();
    // «Подобрать сечения…» was chosen.
    void SizingRequested();

private:
    // «Не проверять» or a row of the table was chosen.
    void NormItemClick(QAction* item);
    // «Другое значение…»: asks for the value, offering the one in force; the previous choice
    // stays unless a valid one is given.
    void NormCustomClick();
    void NormAllowanceClick(bool checked);
    void UpdateSizingItem();
    // The permitted drop in force; with «Не проверять», the last value of the user's own.
    QString OfferedText() const;
    // The dialog, which stays open until it is cancelled or given a value `reading` takes.
    bool AskCustomText(QString& text, TValueReading& reading);
    QAction* AddRadioItem(const QString& name, const QString& caption);

    QWidget& window_;
    IDialogs& dialogs_;
    const char decimalSeparator_;
    TLineSettings& settings_;
    QMenu* menu_ = nullptr;
    QActionGroup* group_ = nullptr;
    QAction* inForce_ = nullptr; // the radio item of the norm in force
    QAction* NormCustom = nullptr;
    QAction* NormAllowance = nullptr;
    QAction* NormSizing = nullptr;
    bool sizable_ = false;
    QString customText_; // the last value of the user's own, offered after «Не проверять»
};

} // namespace linotron
