#pragma once

// Puts texts into a section of the main window as typed or pasted: the lists get them in
// their edit boxes, the fields as their text; nothing is validated or computed.
#include "ui/Unit3.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace linotron::testing {

// The worked example's section, Падение=1,03% over 200 m: material, cross-section, current,
// length, cosPhi, voltage.
inline const QStringList kWorkedExample = {"Алюминий", "240", "100", "200", "0,9", "380"};

// The texts in field order from the material on: material, cross-section, current, length,
// cosPhi, voltage (fewer leave the rest as they are).
inline void FillSection(const TForm1& form, int section, const QStringList& texts) {
    for (int f = sfMaterial; f <= sfVoltage && f < texts.size(); ++f) {
        QWidget* control = form.Control(section, TSectionField(f));
        if (auto* list = qobject_cast<QComboBox*>(control))
            list->setEditText(texts[f]);
        else
            static_cast<QLineEdit*>(control)->setText(texts[f]);
    }
}

} // namespace linotron::testing
