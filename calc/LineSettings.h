#pragma once

#include "calc/Ampacity.h"
#include "calc/LineInfo.h"
#include "calc/Norm.h"
#include "calc/Protection.h"
#include "calc/SectionModel.h"

namespace linotron {

// The capacity check: on or off, and the sections' conditions of installation. The
// conditions stay while the check is off, offered again when it is turned back on.
struct TCapacitySettings {
    bool on = false;
    TInstallations installations{};

    // Equal as a line file keeps them: the conditions count only while the check is on (the
    // file holds them only then), so a change of the conditions while it is off is no change
    // of the line.
    bool operator==(const TCapacitySettings& other) const {
        return on == other.on && (!on || installations == other.installations);
    }
};

// The check of the protection of the line: on or off, and the device at its origin with the
// loop up to there. The values stay while the check is off, as the capacity's conditions do.
struct TProtectionCheck {
    bool on = false;
    TProtectionSettings device{};

    // Equal as a line file keeps them: the values count only while the check is on.
    bool operator==(const TProtectionCheck& other) const {
        return on == other.on && (!on || device == other.device);
    }
};

// Everything the user chose about the line beside its sections: the method of the drops with
// its x0, the norm with its length allowance, the capacity check with its conditions, the
// protection check with its device, and what the report's title block tells about the line.
struct TLineSettings {
    TDropMethod method{};
    TNorm norm{};
    TCapacitySettings capacity{};
    TProtectionCheck protection{};
    TLineInfo info{};

    // As a line file keeps them (see TCapacitySettings).
    bool operator==(const TLineSettings&) const = default;
};

} // namespace linotron
