#include "report/ReportDate.h"

namespace linotron {

std::string ReportDateText(const QDate& date, const QLocale& locale) {
    return locale.toString(date, QLocale::ShortFormat).toStdString();
}

} // namespace linotron
