#pragma once

// Reading back what the program wrote or printed, with the tools a reader of the file would
// use: a file's bytes, and a PDF's text lines, page count and line boxes (pdftotext, pdfinfo).
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace linotron::testing {

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// What a program writes to its standard output, or "(program failed)". The limit only keeps
// a stuck tool from hanging the run; it is not a timing assertion.
inline QByteArray Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return "(" + program.toUtf8() + " failed)";
    return process.readAllStandardOutput();
}

// A line as compared between the view and a PDF: pdftotext does not keep the blanks between
// letters faithfully, so lines are compared without them.
inline QString Squeezed(const QString& line) {
    return line.simplified().remove(' ');
}

// The text's lines, squeezed, empty lines left out.
inline QStringList NonEmptyLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split('\n'))
        if (const QString s = Squeezed(line); !s.isEmpty())
            lines << s;
    return lines;
}

// The PDF's text lines in their printed order, squeezed, empty lines left out.
inline QStringList PdfLines(const QString& path) {
    return NonEmptyLines(QString::fromUtf8(Output("pdftotext", {"-layout", path, "-"})));
}

// A field of the PDF's information dictionary as pdfinfo shows it ("Title", "Pages").
inline QString PdfInfo(const QString& path, const QString& key) {
    const QRegularExpression field("^" + key + R"(:\s+(.*)$)", QRegularExpression::MultilineOption);
    return field.match(QString::fromUtf8(Output("pdfinfo", {path}))).captured(1).trimmed();
}

struct TPdfLine {
    QString text; // without blanks
    QRectF box;   // in points, from the page's top left corner
};

// Every line of every page with its bounding box, page by page: the words that share a
// baseline, however far apart.
inline QList<QList<TPdfLine>> PdfPageLines(const QString& path) {
    const QString html = QString::fromUtf8(Output("pdftotext", {"-bbox", path, "-"}));
    const QRegularExpression itemRe(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<QList<TPdfLine>> pages;
    for (auto m = itemRe.globalMatch(html); m.hasNext();) {
        const auto item = m.next();
        if (item.captured(0) == "<page ") {
            pages.append(QList<TPdfLine>());
            continue;
        }
        QString text = item.captured(5);
        text.replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&quot;", "\"")
            .replace("&amp;", "&");
        const QRectF box(QPointF(item.captured(1).toDouble(), item.captured(2).toDouble()),
                         QPointF(item.captured(3).toDouble(), item.captured(4).toDouble()));
        QList<TPdfLine>& lines = pages.last();
        if (!lines.isEmpty() && qAbs(lines.last().box.top() - box.top()) < 0.5) {
            lines.last().text += text;
            lines.last().box |= box;
        } else {
            lines.append({text, box});
        }
    }
    return pages;
}

// Every line of the first page with its bounding box.
inline QList<TPdfLine> PdfLineBoxes(const QString& path) {
    return PdfPageLines(path).value(0);
}

// The first of the lines that starts so; an empty one when none does.
inline TPdfLine LineStarting(const QList<TPdfLine>& lines, const QString& start) {
    for (const TPdfLine& line : lines)
        if (line.text.startsWith(start))
            return line;
    return {};
}

} // namespace linotron::testing
