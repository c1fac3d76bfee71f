#pragma once

#include "calc/MainFormView.h"
#include "calc/SectionModel.h"

#include <span>
#include <string>
#include <string_view>

namespace linotron {

// The entries of the list behind `field` (material, cross-section or voltage); none for the
// typed fields and the result.
std::span<const std::string_view> ChoiceEntries(TSectionField field);

// The index of the entry of the list behind `field` whose text equals `text`, -1 when none
// does. A list counts as chosen only when its edit box holds one of its entries exactly.
int ChoiceIndexOf(TSectionField field, std::string_view text);

// As above, and a cross-section typed with the regional decimal separator ("2,5" under
// Russian settings) is the entry written with a point ("2.5").
int ChoiceIndexOf(TSectionField field, std::string_view text, char decimalSeparator);

// The "Вычислить" command: one pass over the five sections of the view, updating `state`
// and writing the results, the total and the messages back, each drop computed by `method`.
// A rejected number or a floating-point fault throws EPlatformError and ends the pass where
// it happened.
void RunCalculate(IMainFormView& view, TCalcState& state, char decimalSeparator,
                  const TDropMethod& method = {});

inline const char* const kCosPhiMessage = "Косинус не может быть больше еденицы.";

} // namespace linotron
