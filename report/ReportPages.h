#pragma once

#include <QFont>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace linotron {

// A font sized in screen pixels given the same size in points as it has on the screen; a font
// sized in points as it is.
QFont FontInPoints(QFont font);

// The report laid out for a paged device (a printer or a PDF file): its pages are the device's
// printable area in the device's own resolution, so point sizes come out as set, nothing is
// drawn in the margins and no page numbers are added.
std::unique_ptr<QTextDocument> LayOutForPages(const QTextDocument& document,
                                              QPagedPaintDevice& device);

// Draws every page of a copy made by LayOutForPages, starting a new page on the device
// between them. Throws EPlatformError when the device cannot start a new page.
void DrawPages(QTextDocument& copy, QPagedPaintDevice& device, QPainter& painter);

} // namespace linotron
