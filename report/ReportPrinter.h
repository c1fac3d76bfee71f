#pragma once

#include <QString>

class QTextDocument;

namespace linotron {

// Prints the document on the system's default printer as one job with the given title: no
// dialog, laid out on the printer's page with page breaks as needed, nothing added to it.
// Throws std::runtime_error when there is no default printer or the job fails.
void PrintDocument(const QTextDocument& document, const QString& jobTitle);

} // namespace linotron
