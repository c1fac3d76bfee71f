#pragma once

#include "calc/DropProfile.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QTextFormat>
#include <QVariant>

#include <string>
#include <vector>

class QPainter;

namespace linotron {

// The figure of the drop along the line: the drop (vertical) against the distance from the
// origin (horizontal), a point at each section's end with its number, the permitted drop as
// a line, the part of the drop above it in red, and under it all a caption.
struct TDropFigure {
    TDropProfile profile;
    std::string caption; // UTF-8; names the method the drops were computed with
};

// The figure as a document holds it beside its image, in the image format's kFigureProperty:
// what is needed to draw the image again at another device's resolution.
struct TFigureOnPage {
    TDropFigure figure;
    QSizeF sizeMm;
    char decimalSeparator = ',';
};
constexpr int kFigureProperty = QTextFormat::UserProperty + 2;

// Draws the figure into `area`, given in the pixels of the painter's device: lengths are set
// in millimetres and fonts in points at the device's own resolution, so the figure is as
// sharp as the device (a printer's page, a PDF) can draw it. Nothing is drawn outside the
// area; an area too small for the axes gets only the white ground.
void PaintDropFigure(QPainter& painter, const QRectF& area, const TDropFigure& figure,
                     char decimalSeparator);

// The figure as an image of sizeMm at dpi dots per inch, which the image records (so a
// document places it at that size). A null image when that holds no pixel, or more than
// 32767 a side.
QImage RenderDropFigure(const TDropFigure& figure, QSizeF sizeMm, int dpi, char decimalSeparator);

// The figure's points for the text export: the caption, a heading, and a line per point with
// the section's number, the distance, the drop and, with a norm, the permitted drop there,
// in columns aligned on the right.
std::vector<std::string> DropFigureTextLines(const TDropFigure& figure, char decimalSeparator);

} // namespace linotron

Q_DECLARE_METATYPE(linotron::TFigureOnPage)
