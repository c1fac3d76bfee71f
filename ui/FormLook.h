#pragma once

#include <QColor>
#include <QFont>

class QLabel;
class QWidget;

namespace linotron {

// The windows' font: "MS Sans Serif" at a character height in pixels. Where that family is
// missing the platform's sans-serif substitute (DejaVu Sans on Debian) is used.
QFont FormFont(int pixelSize, bool bold = false);

// Colours the text of a label.
void SetTextColour(QLabel& label, const QColor& colour);

// Moves a top-level window so that it stands in the middle of its screen's free area.
void CentreOnScreen(QWidget& window);

} // namespace linotron
