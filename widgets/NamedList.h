#pragma once

#include <QComboBox>

class QString;

namespace linotron {

// A list of the window, which a screen reader announces by its accessible name whatever it
// holds. Qt on Linux names a list by its text once it has one («Алюминий» instead of
// «Участок №1, Материал»); this one answers to its name and gives what it holds as its value,
// and is otherwise presented as Qt presents a list.
class TNamedList : public QComboBox {
    Q_OBJECT

public:
    explicit TNamedList(QWidget* parent);
};

// Names a field or a list for screen readers; a list's edit box, where the typing goes, gets
// the same name.
void SetAccessibleName(QWidget* control, const QString& name);

} // namespace linotron
