#include "ReportPrinter.h"

#include "SpoolerAnswer.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTextDocument>

#include <memory>
#include <stdexcept>

namespace linotron {

namespace {

[[noreturn]] void Fail(const char* message) {
    throw std::runtime_error(message);
}

// A font sized in screen pixels would shrink to the printer's far smaller pixels: give it
// the same size in points as it has on the screen.
QFont InPoints(QFont font) {
    if (font.pointSizeF() > 0)
        return font;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    font.setPointSizeF(font.pixelSize() * 72.0 / dpi);
    return font;
}

// The document laid out for the printer: its pages are the printer's printable area, in the
// printer's own resolution, so point sizes come out as set and nothing is drawn in the margins.
// Giving the copy a page size of its own also keeps QTextDocument from adding page numbers.
std::unique_ptr<QTextDocument> LayOutForPrinter(const QTextDocument& document, QPrinter& printer) {
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setDefaultFont(InPoints(document.defaultFont()));
    copy->documentLayout()->setPaintDevice(&printer);
    copy->setDocumentMargin(0);
    copy->setPageSize(QSizeF(printer.width(), printer.height()));
    return copy;
}

void DrawPages(QTextDocument& copy, QPrinter& printer, QPainter& painter) {
    const QSizeF page = copy.pageSize();
    for (int index = 0; index < copy.pageCount(); ++index) {
        if (index > 0 && !printer.newPage())
            Fail("The printer could not start a new page");
        // The layout moves a line that would cross the foot of a page to the top of the next;
        // such a line starts exactly at this page's bottom edge, so the view stops just short
        // of it, or the line would be drawn below this page as well.
        const QRectF view(0, index * page.height(), page.width(), page.height() - 0.5);
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        copy.documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

} // namespace

void PrintDocument(const QTextDocument& document, const QString& jobTitle) {
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull())
        Fail("There is no default printer currently selected");
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printer.setDocName(jobTitle);
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.isValid())
        Fail("The default printer cannot be used");

    QPainter painter;
    if (!painter.begin(&printer))
        Fail("The printer could not start the job");
    std::unique_ptr<QTextDocument> copy = LayOutForPrinter(document, printer);
    DrawPages(*copy, printer, painter);
    if (!painter.end())
        Fail("The printer could not finish the job");
    CheckSpoolerAnswer();
}

} // namespace linotron
