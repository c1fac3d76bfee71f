#include "texts/Fill.h"

#include <cstddef>

namespace linotron {

std::string Fill(std::string_view sentence, std::initializer_list<std::string_view> values) {
    std::string text;
    std::size_t at = 0;
    while (at < sentence.size()) {
        // "{", one or more digits, "}": the number of a value.
        std::size_t end = at + 1;
        std::size_t number = 0;
        while (sentence[at] == '{' && end < sentence.size() && end - at <= 3 &&
               sentence[end] >= '0' && sentence[end] <= '9')
            number = number * 10 + static_cast<std::size_t>(sentence[end++] - '0');
        const bool placeholder = end > at + 1 && end < sentence.size() && sentence[end] == '}';
        if (placeholder && number >= 1 && number <= values.size()) {
            text += *(values.begin() + (number - 1));
            at = end + 1;
        } else {
            text += sentence[at++];
        }
    }
    return text;
}

} // namespace linotron
