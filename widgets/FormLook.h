#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

class QLabel;
class QWidget;

namespace linotron {

// The windows' font: "MS Sans Serif" at a character height in pixels. Where that family is
// missing a substitute of similar width is used (Liberation Sans, else DejaVu Sans).
QFont FormFont(int pixelSize, bool bold = false);

// Registers the fonts in the "fonts" folder beside the program, where a package brings faces
// the system may lack (the Windows package: the narrow face of the results).
void RegisterBundledFonts();

// The font of the labels that show results, at a character height in pixels: a narrow face,
// so that the widest result a run can give ("Падение=1,235E4%") stays inside its fixed-size
// label at the full height; the windows' font where no narrow face is installed.
QFont ResultFont(int pixelSize, bool bold = false);

// A fixed-size label of plain text, named as the window's tables name it; an invalid colour
// (QColor()) leaves the text in the palette's colour.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                  const QFont& font, const QColor& colour, Qt::Alignment alignment);

// Gives the application the platform's style with the few changes the windows need (the
// menu bar's overflow arrow drawn without the icon theme). Called once, before any window.
void UseFormStyle();

// Moves a top-level window so that it stands in the middle of its screen's free area.
void CentreOnScreen(QWidget& window);

// Shows a secondary window without making it modal: centred when it appears, brought to the
// front when it is already visible.
void ShowCentredInFront(QWidget& window);

} // namespace linotron
