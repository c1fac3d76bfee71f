#pragma once

#include <QByteArray>
#include <QTextFormat>

class QTextDocument;

namespace linotron {

// The property of the figure's image format that holds the figure's points as text, which
// the text export writes in the image's place.
constexpr int kFigureTextProperty = QTextFormat::UserProperty + 1;

// The formats the report window saves, in the order its dialog offers them.
enum TReportFormat { rfPdf, rfOdf, rfText };

// The report as a file of the format: a PDF laid out page by page as printing lays it out
// (titled «Отчёт», made by the program), OpenDocument text, or plain UTF-8 text with one
// line per paragraph, a table as aligned columns and the figure as its points. Throws
// std::runtime_error when the format's writer fails.
QByteArray ReportFileBytes(const QTextDocument& document, TReportFormat format);

} // namespace linotron
