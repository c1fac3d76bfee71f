#include "report/DropFigure.h"

#include "calc/NumberConventions.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace linotron {

namespace {

// The figure's words, whole, in one place.
const char* const kDropTitle = "ΔU, %";
const char* const kDistanceTitle = "L, м";
const char* const kLimitLegend = "Допустимое падение";
const char* const kPointLabel = "№%1";
const char* const kSectionHeading = "Участок №";
const char* const kLimitHeading = "Допустимое падение, %";

// Sizes in millimetres and points, as on paper.
constexpr qreal kLabelPoints = 8;
constexpr qreal kCaptionPoints = 10;
constexpr qreal kTick = 1.2;
constexpr qreal kGap = 1.5;
constexpr qreal kGridPen = 0.1;
constexpr qreal kAxisPen = 0.25;
constexpr qreal kLimitPen = 0.35;
constexpr qreal kCurvePen = 0.5;
constexpr qreal kExcessPen = 0.8;
constexpr qreal kPointDiameter = 1.6;

constexpr QColor kGridColour(210, 210, 210);
constexpr QColor kLimitColour(64, 64, 64);
constexpr QColor kCurveColour(31, 78, 156);
constexpr QColor kExcessColour(200, 0, 0);
constexpr QColor kExcessShade(220, 0, 0, 56);

// The narrowest span an axis takes, where every value lies at 0 or next to it.
constexpr double kMinimumSpan = 0.1;
// The largest side of the image: beyond it QPainter's raster coordinates give out.
constexpr double kLargestSide = 32767;

// The texts of the core are UTF-8.
QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// An axis from lo to hi with its ticks.
struct TAxis {
    double lo = 0;
    double hi = 1;
    std::vector<double> ticks;

    // Where the value stands between lo (0) and hi (1), halved first so that a span up to
    // twice the largest double does not overflow.
    double Fraction(double value) const { return (value / 2 - lo / 2) / (hi / 2 - lo / 2); }
};

// An axis over lo ≤ 0 ≤ hi, at least kMinimumSpan long, with about five ticks 1, 2 or 5
// times a power of ten apart and its ends on ticks, where that does not overflow.
TAxis AxisOver(double lo, double hi) {
    if (hi / 2 - lo / 2 < kMinimumSpan / 2)
        hi = lo + kMinimumSpan;
    const double fifth = (hi / 2 - lo / 2) / 2.5;
    const double power = std::pow(10.0, std::floor(std::log10(fifth)));
    const double leading = fifth / power;
    const double step = power * (leading <= 1 ? 1 : leading <= 2 ? 2 : leading <= 5 ? 5 : 10);
    const auto within = [](double onStep, double value) {
        return std::isfinite(onStep) ? onStep : value;
    };
    TAxis axis{
        within(std::floor(lo / step) * step, lo), within(std::ceil(hi / step) * step, hi), {}};
    // Some six ticks; the bound only guards the loop.
    for (double k = std::ceil(axis.lo / step); axis.ticks.size() < 24; ++k) {
        const double tick = k * step;
        if (!std::isfinite(tick) || tick - axis.hi > step * 1e-9)
            break;
        axis.ticks.push_back(tick);
    }
    return axis;
}

TAxis DistanceAxis(const TDropProfile& profile) {
    double lo = 0;
    double hi = 0;
    for (const TDropPoint& point : profile.points) {
        lo = std::min(lo, point.distance);
        hi = std::max(hi, point.distance);
    }
    return AxisOver(lo, hi);
}

// Over the drops and the limit, with room above the highest (8 % of the span) for a point's
// number.
TAxis DropAxis(const TDropProfile& profile) {
    double lo = 0;
    double hi = 0;
    for (const TDropPoint& point : profile.points) {
        lo = std::min(lo, point.drop);
        hi = std::max(hi, point.drop);
    }
    for (const TLimitVertex& vertex : profile.limit)
        hi = std::max(hi, vertex.limit);
    const double room = (hi / 2 - lo / 2) * 0.16;
    return AxisOver(lo, std::isfinite(hi + room) ? hi + room : hi);
}

QFont LabelFont(qreal points) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

QPen Pen(const QColor& colour, qreal width, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(colour, width, style);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The painter with the device's millimetre in its pixels and the labels' metrics.
struct TCanvas {
    QPainter& painter;
    qreal mm;
    QFontMetricsF metrics;
};

// The plot's rectangle and axes: a value's place in device pixels.
struct TPlot {
    QRectF rect;
    TAxis x;
    TAxis y;

    QPointF At(double distance, double drop) const {
        return {rect.left() + x.Fraction(distance) * rect.width(),
                rect.bottom() - y.Fraction(drop) * rect.height()};
    }
};

std::vector<QString> Labels(const TAxis& axis, std::string (*format)(double, char),
                            char separator) {
    std::vector<QString> labels;
    for (const double tick : axis.ticks)
        labels.push_back(Text(format(tick, separator)));
    return labels;
}

qreal Widest(const QFontMetricsF& metrics, const std::vector<QString>& texts) {
    qreal widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

// Light lines across the plot at the ticks.
void DrawGrid(TCanvas& canvas, const TPlot& plot) {
    const QRectF& r = plot.rect;
    canvas.painter.setPen(Pen(kGridColour, kGridPen * canvas.mm));
    for (const double tick : plot.x.ticks) {
        const qreal x = plot.At(tick, 0).x();
        canvas.painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
    for (const double tick : plot.y.ticks) {
        const qreal y = plot.At(0, tick).y();
        canvas.painter.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

// The axes along the plot's left and foot, with their ticks outwards and the ticks' values.
void DrawAxes(TCanvas& canvas, const TPlot& plot, const std::vector<QString>& xLabels,
              const std::vector<QString>& yLabels) {
    QPainter& painter = canvas.painter;
    const qreal line = canvas.metrics.height();
    const qreal tick = kTick * canvas.mm;
    const QRectF& r = plot.rect;
    painter.setPen(Pen(Qt::black, kAxisPen * canvas.mm));
    painter.drawLine(r.bottomLeft(), r.topLeft());
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    for (std::size_t i = 0; i < plot.x.ticks.size(); ++i) {
        const qreal x = plot.At(plot.x.ticks[i], 0).x();
        painter.drawLine(QPointF(x, r.bottom()), QPointF(x, r.bottom() + tick));
        const qreal half = canvas.metrics.horizontalAdvance(xLabels[i]) / 2 + canvas.mm;
        painter.drawText(QRectF(x - half, r.bottom() + tick, 2 * half, line),
                         Qt::AlignHCenter | Qt::AlignTop, xLabels[i]);
    }
    const qreal widest = Widest(canvas.metrics, yLabels);
    const qreal right = r.left() - tick - canvas.mm / 2;
    for (std::size_t i = 0; i < plot.y.ticks.size(); ++i) {
        const qreal y = plot.At(0, plot.y.ticks[i]).y();
        painter.drawLine(QPointF(r.left() - tick, y), QPointF(r.left(), y));
        painter.drawText(QRectF(right - widest, y - line / 2, widest, line),
                         Qt::AlignRight | Qt::AlignVCenter, yLabels[i]);
    }
}

// The axes' titles: the drop's above its axis, the distance's under the end of its axis.
void DrawTitles(TCanvas& canvas, const TPlot& plot, const QRectF& area) {
    const qreal line = canvas.metrics.height();
    canvas.painter.setPen(Qt::black);
    canvas.painter.drawText(QRectF(area.left(), area.top(), area.width(), line),
                            Qt::AlignLeft | Qt::AlignTop, Text(kDropTitle));
    const qreal below = plot.rect.bottom() + kTick * canvas.mm + line;
    canvas.painter.drawText(QRectF(area.left(), below, plot.rect.right() - area.left(), line),
                            Qt::AlignRight | Qt::AlignTop, Text(kDistanceTitle));
}

// A shade between the drop and the limit where the drop lies above it.
void DrawExcessShade(TCanvas& canvas, const TPlot& plot,
                     const std::vector<TExcessStretch>& stretches) {
    canvas.painter.setPen(Qt::NoPen);
    canvas.painter.setBrush(kExcessShade);
    for (const TExcessStretch& stretch : stretches) {
        QPolygonF drop;
        QPolygonF limit;
        for (const TExcessVertex& vertex : stretch) {
            drop << plot.At(vertex.distance, vertex.drop);
            limit << plot.At(vertex.distance, vertex.limit);
        }
        std::reverse(limit.begin(), limit.end()); // back along the limit
        canvas.painter.drawPolygon(drop << limit);
    }
    canvas.painter.setBrush(Qt::NoBrush);
}

// The drop in red where it lies above the limit, over the curve drawn before.
void DrawExcessCurve(TCanvas& canvas, const TPlot& plot,
                     const std::vector<TExcessStretch>& stretches) {
    canvas.painter.setPen(Pen(kExcessColour, kExcessPen * canvas.mm));
    for (const TExcessStretch& stretch : stretches) {
        QPolygonF curve;
        for (const TExcessVertex& vertex : stretch)
            curve << plot.At(vertex.distance, vertex.drop);
        canvas.painter.drawPolyline(curve);
    }
}

// The limit dashed, named above its start (below it where the plot's top is too near).
void DrawLimit(TCanvas& canvas, const TPlot& plot, const std::vector<TLimitVertex>& limit) {
    if (limit.empty())
        return;
    QPolygonF line;
    for (const TLimitVertex& vertex : limit)
        line << plot.At(vertex.distance, vertex.limit);
    canvas.painter.setPen(Pen(kLimitColour, kLimitPen * canvas.mm, Qt::DashLine));
    canvas.painter.drawPolyline(line);

    const qreal height = canvas.metrics.height();
    const qreal y = plot.At(0, limit.front().limit).y();
    const bool above = y - height - canvas.mm > plot.rect.top();
    const QRectF legend(plot.rect.left() + canvas.mm,
                        above ? y - height - canvas.mm / 2 : y + canvas.mm / 2,
                        plot.rect.width() - 2 * canvas.mm, height);
    canvas.painter.setPen(kLimitColour);
    canvas.painter.drawText(legend, Qt::AlignLeft | Qt::AlignVCenter, Text(kLimitLegend));
}

void DrawCurve(TCanvas& canvas, const TPlot& plot, const std::vector<TDropPoint>& points) {
    QPolygonF curve;
    curve << plot.At(0, 0);
    for (const TDropPoint& point : points)
        curve << plot.At(point.distance, point.drop);
    canvas.painter.setPen(Pen(kCurveColour, kCurvePen * canvas.mm));
    canvas.painter.drawPolyline(curve);
}

// A dot at each section's end, red where the drop there is above the limit, with the
// section's number above it.
void DrawPoints(TCanvas& canvas, const TPlot& plot, const std::vector<TDropPoint>& points) {
    const qreal radius = kPointDiameter * canvas.mm / 2;
    const qreal height = canvas.metrics.height();
    for (const TDropPoint& point : points) {
        const QPointF at = plot.At(point.distance, point.drop);
        const QColor colour = point.above ? kExcessColour : Qt::black;
        canvas.painter.setPen(Qt::NoPen);
        canvas.painter.setBrush(colour);
        canvas.painter.drawEllipse(at, radius, radius);
        const QString label = Text(kPointLabel).arg(point.section);
        const qreal half = canvas.metrics.horizontalAdvance(label) / 2 + canvas.mm;
        canvas.painter.setPen(colour);
        canvas.painter.drawText(QRectF(at.x() - half, at.y() - radius - height, 2 * half, height),
                                Qt::AlignHCenter | Qt::AlignBottom, label);
    }
    canvas.painter.setBrush(Qt::NoBrush);
}

constexpr int kCaptionFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

// The caption across the foot of the area, on as many lines as it takes.
QRectF CaptionRect(const QFontMetricsF& metrics, const QRectF& area, const QString& caption) {
    const qreal height =
        caption.isEmpty() ? 0 : metrics.boundingRect(area, kCaptionFlags, caption).height();
    return QRectF(area.left(), area.bottom() - height, area.width(), height);
}

// The plot's rectangle within the area, leaving room for the labels and the caption's
// height below.
QRectF PlotRect(const TCanvas& canvas, const QRectF& area, qreal captionHeight, qreal yLabels,
                qreal lastXLabel) {
    const qreal line = canvas.metrics.height();
    const qreal gap = kGap * canvas.mm;
    const qreal tick = kTick * canvas.mm;
    const qreal right =
        std::max(lastXLabel / 2, canvas.metrics.horizontalAdvance(Text(kPointLabel).arg(5)));
    // The drop's title on the first line; the top tick's label stands half a line above.
    return QRectF(
        QPointF(area.left() + yLabels + tick + gap, area.top() + 1.5 * line + gap),
        QPointF(area.right() - right - gap, area.bottom() - captionHeight - gap - 2 * line - tick));
}

} // namespace

void PaintDropFigure(QPainter& painter, const QRectF& area, const TDropFigure& figure,
                     char decimalSeparator) {
    if (!painter.isActive())
        return;
    const QFont font = LabelFont(kLabelPoints);
    const QFont captionFont = LabelFont(kCaptionPoints);
    TCanvas canvas{painter, painter.device()->logicalDpiX() / 25.4,
                   QFontMetricsF(font, painter.device())};
    // The texts first: a number that cannot be written throws before anything is drawn.
    TPlot plot{{}, DistanceAxis(figure.profile), DropAxis(figure.profile)};
    const std::vector<QString> xLabels = Labels(plot.x, FormatLength, decimalSeparator);
    const std::vector<QString> yLabels = Labels(plot.y, FormatPercent, decimalSeparator);
    const QString caption = Text(figure.caption);
    const QRectF captionRect =
        CaptionRect(QFontMetricsF(captionFont, painter.device()), area, caption);
    plot.rect = PlotRect(canvas, area, captionRect.height(), Widest(canvas.metrics, yLabels),
                         xLabels.empty() ? 0 : canvas.metrics.horizontalAdvance(xLabels.back()));

    painter.save();
    // Within the caller's own clip, such as a page's.
    painter.setClipRect(area, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.fillRect(area, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    if (plot.rect.width() > canvas.mm && plot.rect.height() > canvas.mm) {
        painter.setFont(font);
        DrawGrid(canvas, plot);
        DrawAxes(canvas, plot, xLabels, yLabels);
        DrawTitles(canvas, plot, area);
        DrawExcessShade(canvas, plot, figure.profile.above);
        DrawLimit(canvas, plot, figure.profile.limit);
        DrawCurve(canvas, plot, figure.profile.points);
        DrawExcessCurve(canvas, plot, figure.profile.above);
        DrawPoints(canvas, plot, figure.profile.points);
        painter.setFont(captionFont);
        painter.setPen(Qt::black);
        painter.drawText(captionRect, kCaptionFlags, caption);
    }
    painter.restore();
}

QImage RenderDropFigure(const TDropFigure& figure, QSizeF sizeMm, int dpi, char decimalSeparator) {
    const double width = sizeMm.width() * dpi / 25.4;
    const double height = sizeMm.height() * dpi / 25.4;
    if (!(width >= 0.5 && height >= 0.5 && width < kLargestSide && height < kLargestSide))
        return {};
    QImage image(qRound(width), qRound(height), QImage::Format_RGB32);
    if (image.isNull()) // too large for the memory at hand
        return image;
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintDropFigure(painter, QRectF(0, 0, image.width(), image.height()), figure, decimalSeparator);
    return image;
}

namespace {

// A text's width in characters: its UTF-8 bytes but those that continue a character.
std::size_t Characters(const std::string& text) {
    return static_cast<std::size_t>(std::ranges::count_if(
        text, [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

// The report's lines start with ten blanks.
constexpr std::string_view kIndent = "          ";
constexpr std::string_view kColumnGap = "   ";

using TRow = std::vector<std::string>;

TRow RowOf(const TDropPoint& point, char separator) {
    TRow row = {std::to_string(point.section), FormatLength(point.distance, separator),
                FormatPercent(point.drop, separator)};
    if (point.limit)
        row.push_back(FormatPercent(*point.limit, separator));
    return row;
}

// The heading's columns, each as wide as its widest cell.
std::vector<std::size_t> ColumnWidths(const std::vector<TRow>& rows) {
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const TRow& row : rows)
        for (std::size_t column = 0; column < row.size() && column < widths.size(); ++column)
            widths[column] = std::max(widths[column], Characters(row[column]));
    return widths;
}

std::string AlignedLine(const TRow& row, const std::vector<std::size_t>& widths) {
    std::string line(kIndent);
    for (std::size_t column = 0; column < row.size() && column < widths.size(); ++column) {
        if (column > 0)
            line += kColumnGap;
        line += std::string(widths[column] - Characters(row[column]), ' ') + row[column];
    }
    return line;
}

} // namespace

std::vector<std::string> DropFigureTextLines(const TDropFigure& figure, char decimalSeparator) {
    std::vector<TRow> rows = {{kSectionHeading, kDistanceTitle, kDropTitle}};
    if (!figure.profile.limit.empty())
        rows.front().push_back(kLimitHeading);
    for (const TDropPoint& point : figure.profile.points)
        rows.push_back(RowOf(point, decimalSeparator));
    const std::vector<std::size_t> widths = ColumnWidths(rows);

    std::vector<std::string> lines;
    if (!figure.caption.empty())
        lines.push_back(std::string(kIndent) + figure.caption);
    for (const TRow& row : rows)
        lines.push_back(AlignedLine(row, widths));
    return lines;
}

} // namespace linotron
