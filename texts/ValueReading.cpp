#include "texts/ValueReading.h"

namespace linotron {

TValueReading WordedReading(const TParsedValue& parsed, std::string_view field,
                            std::string_view text, std::string_view rangeText) {
    TValueReading reading;
    reading.value = parsed.value;
    if (parsed.fault == vfNotANumber)
        reading.message = NotANumberText(field, text);
    else if (parsed.fault == vfOutOfRange)
        reading.message = rangeText;
    return reading;
}

} // namespace linotron
