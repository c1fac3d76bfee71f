#include "report/ReportPages.h"

#include "calc/PlatformError.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>

namespace linotron {

QFont FontInPoints(QFont font) {
    if (font.pointSizeF() > 0)
        return font;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    font.setPointSizeF(font.pixelSize() * 72.0 / dpi);
    return font;
}

std::unique_ptr<QTextDocument> LayOutForPages(const QTextDocument& document,
                                              QPagedPaintDevice& device) {
    std::unique_ptr<QTextDocument> copy(document.clone());
    // A font sized in screen pixels would shrink to the device's far smaller pixels.
    copy->setDefaultFont(FontInPoints(document.defaultFont()));
    copy->documentLayout()->setPaintDevice(&device);
    copy->setDocumentMargin(0);
    // A page size of the copy's own also keeps QTextDocument from adding page numbers.
    copy->setPageSize(QSizeF(device.width(), device.height()));
    return copy;
}

void DrawPages(QTextDocument& copy, QPagedPaintDevice& device, QPainter& painter) {
    const QSizeF page = copy.pageSize();
    for (int index = 0; index < copy.pageCount(); ++index) {
        if (index > 0 && !device.newPage())
            throw EPlatformError("The printer could not start a new page");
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

} // namespace linotron
