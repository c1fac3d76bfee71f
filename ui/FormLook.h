#pragma once

#include <QColor>
#include <QFont>

class QLabel;
class QWidget;

namespace linotron {

// The windows' font: "MS Sans Serif" at a character height in pixels. Where that family is
// missing a substitute of similar width is used (Liberation Sans, else DejaVu Sans).
QFont FormFont(int pixelSize, bool bold = false);

// Colours the text of a label.
void SetTextColour(QLabel& label, const QColor& colour);

// Moves a top-level window so that it stands in the middle of its screen's free area.
void CentreOnScreen(QWidget& window);

} // namespace linotron
