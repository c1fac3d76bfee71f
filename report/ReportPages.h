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

// The one page of every report, printed or saved as PDF: A4 portrait with margins of 20 mm all
// round, which the device's own margins (a printer's unprintable edge) never replace. A
// printer without A4 keeps its own paper, with the same margins.
void SetReportPage(QPagedPaintDevice& device);

// The report laid out for a paged device set by SetReportPage (a printer or a PDF file): its
// pages are the page within the margins, in the device's own resolution, less the footer's
// band at its foot, so point sizes come out as set and nothing is drawn in the margins.
std::unique_ptr<QTextDocument> LayOutForPages(const QTextDocument& document,
                                              QPagedPaintDevice& device);

// Draws every page of a copy made by LayOutForPages, starting a new page on the device
// between them, each with its footer: «Лист N из M», after the object's name (the document's
// title) when it has one. Throws EPlatformError when the device cannot start a new page.
void DrawPages(QTextDocument& copy, QPagedPaintDevice& device, QPainter& painter);

} // namespace linotron
