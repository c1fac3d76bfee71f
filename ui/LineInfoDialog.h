#pragma once

#include "calc/LineInfo.h"
#include "widgets/Dialogs.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

namespace linotron {

// «Сведения о линии»: the report's title block, «Объект», «Обозначение линии» and «Выполнил»,
// a field each, free text. Enter in a field, or «ОК», takes the three when each may be taken;
// a refused one (too long, a control character) gets its sentence in a box naming it, takes
// the focus, and the dialog stays with the texts as typed. «Отмена» and Esc change nothing.
class TLineInfoDialog : public QDialog {
    Q_OBJECT

public:
    TLineInfoDialog(const TLineInfo& info, IDialogs& dialogs, QWidget* parent);

    // The information «ОК» took.
    const TLineInfo& Info() const { return info_; }

private:
    void OkClick();

    IDialogs& dialogs_;
    TLineInfo info_;
    std::array<QLineEdit*, kLineInfoFieldCount> fields_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace linotron
