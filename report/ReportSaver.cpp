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
#include <QTextTable>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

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

// A paragraph as typed, non-breaking spaces included (toPlainText would turn them into
// blanks); an image of the figure as the figure's points, which its format carries.
QString BlockText(const QTextBlock& block) {
    QString text;
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextCharFormat format = fragment.fragment().charFormat();
        if (format.isImageFormat() && format.hasProperty(kFigureTextProperty))
            text += format.stringProperty(kFigureTextProperty);
        else
            text += fragment.fragment().text();
    }
    for (QChar& c : text)
        if (c == QChar::LineSeparator)
            c = u'\n';
    return text;
}

// A table as columns, each as wide as its widest cell, set two blanks apart.
QString TableText(const QTextTable& table) {
    std::vector<qsizetype> widths(static_cast<std::size_t>(table.columns()), 0);
    auto cellText = [&table](int row, int column) {
        return BlockText(table.cellAt(row, column).firstCursorPosition().block());
    };
    for (int row = 0; row < table.rows(); ++row)
        for (int column = 0; column < table.columns(); ++column)
            widths[column] = std::max(widths[column], cellText(row, column).size());
    QString text;
    for (int row = 0; row < table.rows(); ++row) {
        QString line;
        for (int column = 0; column < table.columns(); ++column)
            line += (column > 0 ? QStringLiteral("  ") : QString()) +
                    cellText(row, column).leftJustified(widths[column]);
        while (line.endsWith(u' '))
            line.chop(1);
        text += line + u'\n';
    }
    return text;
}

// The text: each paragraph ends in a line feed, a table is set as aligned columns.
QByteArray TextBytes(const QTextDocument& document) {
    QString text;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame()))
            text += TableText(*table);
        else if (it.currentBlock().isValid())
            text += BlockText(it.currentBlock()) + u'\n';
    }
    // The document's last paragraph ends it without a paragraph separator of its own.
    text.chop(1);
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
