#include "ReportPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include <stdexcept>

namespace linotron {

void PrintDocument(const QTextDocument& document, const QString& jobTitle) {
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull())
        throw std::runtime_error("There is no default printer currently selected");
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printer.setDocName(jobTitle);
    document.print(&printer);
}

} // namespace linotron
