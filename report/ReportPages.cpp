#include "report/ReportPages.h"

#include "calc/PlatformError.h"
#include "report/DropFigure.h"
#include "texts/LineInfoTexts.h"
#include "widgets/CoreText.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace linotron {

namespace {

constexpr qreal kMarginMillimetres = 20;
constexpr qreal kFooterPoints = 10;

// The footer's face is the report's, smaller, sized for the device.
QFont FooterFont(const QTextDocument& copy, QPagedPaintDevice& device) {
    QFont font = copy.defaultFont();
    font.setPointSizeF(kFooterPoints);
    return QFont(font, &device);
}

// The band at the foot of each page that the footer takes from the text: its line and as
// much again between it and the text.
qreal FooterBand(const QFont& font, QPagedPaintDevice& device) {
    return 2 * QFontMetricsF(font, &device).height();
}

// The footer of one page, the object's name shortened at its end where the whole footer would
// not fit the width; the sheet's number always whole.
QString FooterText(const QString& object, int page, int pages, const QFontMetricsF& metrics,
                   qreal width) {
    const QString sheet = Utf8(PageFooterText({}, page, pages));
    const QString whole = Utf8(PageFooterText(object.toStdString(), page, pages));
    const qreal room =
        width - (metrics.horizontalAdvance(whole) - metrics.horizontalAdvance(object));
    const QString shortened = metrics.elidedText(object, Qt::ElideRight, room);
    return shortened.isEmpty() ? sheet : Utf8(PageFooterText(shortened.toStdString(), page, pages));
}

// The finest resolution a figure is drawn at: its thinnest line is a fifth of a millimetre,
// sharp at 300 dpi, where an A4 page's figure stays under 10 MB (at a PDF's 1200 dpi it would
// take 150 MB).
constexpr int kFigureMaxDpi = 300;

// Each figure's image drawn again at the device's resolution, so that it stays sharp there;
// its place and size on the page stay as they are.
void SharpenFigures(QTextDocument& copy, const QPaintDevice& device) {
    const int dpi = std::min(device.logicalDpiX(), kFigureMaxDpi);
    for (QTextBlock block = copy.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat() || !format.hasProperty(kFigureProperty))
                continue;
            const auto onPage = format.property(kFigureProperty).value<TFigureOnPage>();
            const QImage image =
                RenderDropFigure(onPage.figure, onPage.sizeMm, dpi, onPage.decimalSeparator);
            if (!image.isNull())
                copy.addResource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()),
                                 image);
        }
}

} // namespace

QFont FontInPoints(QFont font) {
    if (font.pointSizeF() > 0)
        return font;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    font.setPointSizeF(font.pixelSize() * 72.0 / dpi);
    return font;
}

void SetReportPage(QPagedPaintDevice& device) {
    const QMarginsF margins(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres,
                            kMarginMillimetres);
    if (!device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins,
                                          QPageLayout::Millimeter)))
        device.setPageMargins(margins, QPageLayout::Millimeter);
}

std::unique_ptr<QTextDocument> LayOutForPages(const QTextDocument& document,
                                              QPagedPaintDevice& device) {
    std::unique_ptr<QTextDocument> copy(document.clone());
    // A font sized in screen pixels would shrink to the device's far smaller pixels.
    copy->setDefaultFont(FontInPoints(document.defaultFont()));
    copy->documentLayout()->setPaintDevice(&device);
    copy->setDocumentMargin(0);
    SharpenFigures(*copy, device);
    // A page size of the copy's own also keeps QTextDocument from adding page numbers.
    const qreal band = FooterBand(FooterFont(*copy, device), device);
    copy->setPageSize(QSizeF(device.width(), device.height() - band));
    return copy;
}

void DrawPages(QTextDocument& copy, QPagedPaintDevice& device, QPainter& painter) {
    const QSizeF page = copy.pageSize();
    const int pages = copy.pageCount();
    const QFont footerFont = FooterFont(copy, device);
    const QFontMetricsF footerMetrics(footerFont, &device);
    const QString object = copy.metaInformation(QTextDocument::DocumentTitle);
    for (int index = 0; index < pages; ++index) {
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

        // The footer's line at the very foot of the page within the margins, to the right.
        const QRectF footer(0, device.height() - footerMetrics.height(), page.width(),
                            footerMetrics.height());
        painter.save();
        painter.setFont(footerFont);
        painter.setPen(Qt::black);
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                         FooterText(object, index + 1, pages, footerMetrics, page.width()));
        painter.restore();
    }
}

} // namespace linotron
