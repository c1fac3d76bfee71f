#include "report/ReportSaver.h"

#include "report/ReportPages.h"
#include "widgets/Version.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include <memory>
#include <stdexcept>

namespace linotron {

namespace {

QByteArray PdfBytes(const QTextDocument& document) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("Отчёт"));
    writer.setCreator(ProgramTitle());
    SetReportPage(writer); // the page printing lays the report out on
    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error("The PDF writer could not start the document");
    // The page loop of printing, on the PDF file's pages.
    std::unique_ptr<QTextDocument> copy = LayOutForPages(document, writer);
    DrawPages(*copy, writer, painter);
    if (!painter.end())
        throw std::runtime_error("The PDF writer could not finish the document");
    return buffer.data();
}

// The copy that Qt's OpenDocument writer is given, with two of its gaps filled. (A third stays:
// it writes no page style, neither the page's size and margins nor a footer, so a reader lays
// the text out on its own default page.) It writes no
// default font: the text's size goes into the text itself. And readers drop the blanks a
// paragraph starts with unless they are written as space elements, which the writer does for
// a run of them but not for a single one: that one becomes a non-breaking space, which stays
// and looks the same.
std::unique_ptr<QTextDocument> ReadyForOdf(const QTextDocument& document) {
    std::unique_ptr<QTextDocument> copy(document.clone());
    QTextCharFormat size;
    size.setFontPointSize(FontInPoints(document.defaultFont()).pointSizeF());
    QTextCursor all(copy.get());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(size);
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (!text.startsWith(u' ') || text.startsWith(QStringLiteral("  ")))
            continue;
        QTextCursor blank(block);
        blank.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        blank.insertText(QString(QChar::Nbsp), blank.charFormat());
    }
    return copy;
}

QByteArray OdfBytes(const QTextDocument& document) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(ReadyForOdf(document).get()))
        throw std::runtime_error("The OpenDocument writer failed");
    return buffer.data();
}

// The text as typed, non-breaking spaces included (toPlainText would turn them into blanks);
// paragraphs and line breaks end in a line feed.
QByteArray TextBytes(const QTextDocument& document) {
    QString text = document.toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    return text.toUtf8();
}

} // namespace

QByteArray ReportFileBytes(const QTextDocument& document, TReportFormat format) {
    switch (format) {
    case rfPdf:
        return PdfBytes(document);
    case rfOdf:
        return OdfBytes(document);
    case rfText:
        return TextBytes(document);
    }
    throw std::runtime_error("Unknown report format");
}

} // namespace linotron
