#include "calc/ProtectionReading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace linotron {
namespace {

struct TReadingCase {
    TProtectionField field;
    std::string text;
    std::optional<double> value;
    TValueFault fault;
};

// Each field's edges, as the dialogs read what is typed.
TEST(ParseProtectionValue, EachFieldsEdges) {
    const std::vector<TReadingCase> cases = {
        {pfRatedCurrent, "16", 16, vfNone},
        {pfRatedCurrent, "10000", 10000, vfNone},
        {pfRatedCurrent, "10000,000001", std::nullopt, vfOutOfRange},
        {pfRatedCurrent, "0", std::nullopt, vfOutOfRange},
        {pfRatedCurrent, "", std::nullopt, vfNotANumber}, // In is never unknown
        {pfRatedCurrent, "16.5", std::nullopt, vfNotANumber},
        {pfTripCurrent, "1E-400", std::nullopt, vfOutOfRange}, // not the 0 a double holds
        {pfTripCurrent, "1E400", std::nullopt, vfOutOfRange},
        {pfTripCurrent, "1E300", 1e300, vfNone},
        {pfTripCurrent, "-160", std::nullopt, vfOutOfRange},
        {pfExternalImpedance, "", std::nullopt, vfNone}, // unknown
        {pfExternalImpedance, "   ", std::nullopt, vfNone},
        {pfExternalImpedance, "0", 0, vfNone},
        {pfExternalImpedance, "-0", 0, vfNone},
        {pfExternalImpedance, "-0,001", std::nullopt, vfOutOfRange},
        {pfExternalImpedance, " 0,3 ", 0.3, vfNone},
        {pfLetThrough, "", std::nullopt, vfNone}, // none: no thermal check
        {pfLetThrough, "0", std::nullopt, vfOutOfRange},
        {pfLetThrough, "52000,5", 52000.5, vfNone},
        {pfTransformerPower, "", std::nullopt, vfNotANumber},
        {pfTransformerPower, "0", std::nullopt, vfOutOfRange},
        {pfShortCircuitVoltage, "100", 100, vfNone},
        {pfShortCircuitVoltage, "100,5", std::nullopt, vfOutOfRange},
        {pfShortCircuitVoltage, "0", std::nullopt, vfOutOfRange},
    };
    for (const TReadingCase& c : cases) {
        const TParsedValue parsed = ParseProtectionValue(c.field, c.text, ',');
        EXPECT_EQ(parsed.value, c.value) << c.field << " «" << c.text << "»";
        EXPECT_EQ(parsed.fault, c.fault) << c.field << " «" << c.text << "»";
    }
}

TEST(ParseProtectionValue, TheRegionalSeparator) {
    EXPECT_EQ(ParseProtectionValue(pfExternalImpedance, "0.0088", '.').value, 0.0088);
    EXPECT_EQ(ParseProtectionValue(pfExternalImpedance, "0.0088", ',').fault, vfNotANumber);
}

} // namespace
} // namespace linotron
