// The figure of the drop along the line: its image at a printer's and a screen's resolution
// (its size and that something is drawn, not what each pixel is), its painting kept inside
// the area it is given, its words and numbers on a PDF page, and its table of points for the
// text export.
#include "report/DropFigure.h"
#include "tests/support/ReadBack.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace linotron {
namespace {

const char* const kCaption = "r0 при 20 °C, без реактивного сопротивления";

// Ends at 50, 100, 150, 200 and 300 m; against 5 % with the allowance the drop rises above
// the limit within section 4.
TDropFigure FiveSections(const TNorm& norm = {nkTable, 1, 5, true}) {
    return {BuildDropProfile({50, 50, 50, 50, 100}, {1.00, 1.50, 1.55, 1.75, 0.50}, norm),
            kCaption};
}

bool Blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

struct TSizeCase {
    int dpi;
    QSize pixels; // 160 × 100 mm at that resolution, rounded
    int dotsPerMetre;
};

TEST(DropFigureImage, IsThereAtTheSizeOfItsResolution) {
    const TSizeCase cases[] = {
        {300, {1890, 1181}, 11811}, // a printer: 160 / 25,4 × 300 = 1889,8
        {96, {605, 378}, 3780},     // a screen
    };
    for (const TSizeCase& c : cases) {
        SCOPED_TRACE(c.dpi);
        const QImage image = RenderDropFigure(FiveSections(), {160, 100}, c.dpi, ',');
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), c.pixels);
        EXPECT_EQ(image.dotsPerMeterX(), c.dotsPerMetre);
        EXPECT_EQ(image.dotsPerMeterY(), c.dotsPerMetre);
        EXPECT_FALSE(Blank(image));
    }
}

// Without a norm, without sections, and with values near the largest double: still axes and
// what there is to draw.
TEST(DropFigureImage, DrawsEveryProfile) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    const std::vector<double> large(5, kLargest);
    const TDropFigure figures[] = {
        FiveSections(TNorm{}),
        {BuildDropProfile({}, {}, TNorm{}), ""},
        {BuildDropProfile(large, large, {nkTable, 1, 5, true}), kCaption},
    };
    for (const TDropFigure& figure : figures) {
        const QImage image = RenderDropFigure(figure, {120, 80}, 150, '.');
        ASSERT_FALSE(image.isNull());
        EXPECT_FALSE(Blank(image));
    }
}

TEST(DropFigureImage, NoImageWhereTheSizeHoldsNoPixelOrTooMany) {
    const std::pair<QSizeF, int> cases[] = {
        {{0, 100}, 300},   {{160, -1}, 300},  {{160, 100}, 0},
        {{160, 100}, -96}, {{1e9, 100}, 300}, {{160, 3e3}, 300},
    };
    for (const auto& [size, dpi] : cases) {
        SCOPED_TRACE(std::to_string(size.width()) + " × " + std::to_string(size.height()) +
                     " mm at " + std::to_string(dpi));
        EXPECT_TRUE(RenderDropFigure(FiveSections(), size, dpi, ',').isNull());
    }
}

// A document draws the figure among its text: nothing may land outside the area given.
TEST(DropFigurePainting, StaysInsideItsArea) {
    QImage page(600, 500, QImage::Format_RGB32);
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    const QRgb ground = qRgb(0, 128, 0);
    page.fill(ground);
    const QRect area(100, 120, 380, 240);
    {
        QPainter painter(&page);
        PaintDropFigure(painter, area, FiveSections(), ',');
    }
    bool inside = false;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (area.contains(x, y))
                inside = inside || page.pixel(x, y) != ground;
            else
                ASSERT_EQ(page.pixel(x, y), ground) << "at " << x << ", " << y;
        }
    EXPECT_TRUE(inside);
}

// pdftotext reads the PDF back; the Windows build's tests under Wine have no such tool.
#ifndef _WIN32
// The figure's text as pdftotext reads it from a page the figure was painted on at the PDF
// writer's resolution, without blanks.
QString PaintedText(const TDropFigure& figure, char separator) {
    const QTemporaryDir dir;
    const QString path = dir.filePath("figure.pdf");
    {
        QPdfWriter writer(path);
        QPainter painter(&writer);
        const qreal dotsPerMm = writer.resolution() / 25.4;
        PaintDropFigure(painter, QRectF(0, 0, 160 * dotsPerMm, 100 * dotsPerMm), figure, separator);
    }
    return testing::Squeezed(QString::fromUtf8(testing::Output("pdftotext", {path, "-"})));
}

TEST(DropFigurePainting, WordsAndNumbersOnAPdfPage) {
    const QString text = PaintedText(FiveSections(), ',');
    for (const char* expected :
         {"ΔU,%", "L,м", "Допустимоепадение", "№1", "№2", "№3", "№4", "№5", "0,00", "8,00", "100",
          "300", "r0при20°C,безреактивногосопротивления"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected)))
            << expected << " in " << text.toStdString();
    EXPECT_FALSE(text.contains("8.00"));
    EXPECT_TRUE(PaintedText(FiveSections(), '.').contains("8.00"));
}

// Distances and drops near the largest double are written as numbers are, never "inf".
TEST(DropFigurePainting, NoInfinityOnThePage) {
    const std::vector<double> large(5, std::numeric_limits<double>::max());
    const QString text =
        PaintedText({BuildDropProfile(large, large, {nkTable, 1, 5, true}), kCaption}, ',');
    EXPECT_TRUE(text.contains("E308")) << text.toStdString();
    EXPECT_FALSE(text.contains("inf", Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_FALSE(text.contains("nan", Qt::CaseInsensitive)) << text.toStdString();
}
#endif

TEST(DropFigureText, ThePointsInAlignedColumnsWithTheLimit) {
    const std::vector<std::string> expected = {
        "          r0 при 20 °C, без реактивного сопротивления",
        "          Участок №   L, м   ΔU, %   Допустимое падение, %",
        "                  1     50    1,00                    5,00",
        "                  2    100    2,50                    5,00",
        "                  3    150    4,05                    5,25",
        "                  4    200    5,80                    5,50",
        "                  5    300    6,30                    5,50",
    };
    EXPECT_EQ(DropFigureTextLines(FiveSections(), ','), expected);
}

// Without a norm there is no limit to give; the separator is the one passed; lengths are
// written with the decimals they have.
TEST(DropFigureText, WithoutANormThreeColumns) {
    const TDropFigure figure{BuildDropProfile({12.5, 1234.25}, {0.5, 10.125}, TNorm{}), ""};
    const std::vector<std::string> expected = {
        "          Участок №      L, м   ΔU, %",
        "                  1      12.5    0.50",
        "                  2   1246.75   10.63",
    };
    EXPECT_EQ(DropFigureTextLines(figure, '.'), expected);
}

} // namespace
} // namespace linotron

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
