#pragma once

#include <QByteArray>

class QTextDocument;

namespace linotron {

// The formats the report window saves, in the order its dialog offers them.
enum TReportFormat { rfPdf, rfOdf, rfText };

// The report as a file of the format: a PDF laid out page by page as printing lays it out
// (titled «Отчёт», made by the program), OpenDocument text, or plain UTF-8 text with one
// line per paragraph. Throws std::runtime_error when the format's writer fails.
QByteArray ReportFileBytes(const QTextDocument& document, TReportFormat format);

} // namespace linotron
