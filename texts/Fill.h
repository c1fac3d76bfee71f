#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace linotron {

// A whole sentence with numbered placeholders: "{1}" stands for the first of `values`, "{2}"
// for the second, in any order and as often as the sentence needs, so that a sentence keeps
// its words together whatever language it is written in. The values are put in as they are,
// never read for placeholders themselves; a placeholder without a value stays as written.
std::string Fill(std::string_view sentence, std::initializer_list<std::string_view> values);

} // namespace linotron
