#pragma once

// The report's lines as the report window shows them, without what may follow them.
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

namespace linotron::testing {

// The plain text of the report's paragraphs up to its table of the line, which (with the
// figure after it) follows the lines when a norm is chosen or the line's information is filled
// in: what toPlainText gives of a report without them.
inline QString ReportLinesText(const QTextDocument& document) {
    QStringList lines;
    for (auto it = document.rootFrame()->begin(); !it.atEnd() && !it.currentFrame(); ++it)
        lines << it.currentBlock().text().replace(QChar::Nbsp, u' ');
    return lines.join(u'\n');
}

} // namespace linotron::testing
