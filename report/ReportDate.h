#pragma once

#include <QDate>
#include <QLocale>

#include <string>

namespace linotron {

// The date of a report for its title block, as the regional settings write a short date
// («03.01.2027» under Russian ones), in UTF-8 for the composer.
std::string ReportDateText(const QDate& date, const QLocale& locale = QLocale::system());

} // namespace linotron
