#pragma once

#include "nxkit/core/ZObject.h"

#include <cstdint>

/// What a timeline's action track asks an element to do: a kind (1 to 12)
/// and up to four numbers whose meaning depends on the kind.
class ActionData : public ZObject {
public:
    /// Kinds; the names are those of the XML element format.
    enum Kind : uint8_t {
        AC_SE = 1,   ///< setEnabled (value1 != 0)
        AC_SV = 2,   ///< visible = (value1 != 0)
        AC_ST = 3,   ///< touchable = (value1 != 0)
        AC_SU = 4,   ///< updateable = (value1 != 0)
        AC_PLT = 5,  ///< playTimeline (value1)
        AC_PAT = 6,  ///< pauseTimeline (value1)
        AC_STT = 7,  ///< pauseTimeline (value1), like AC_PAT
        AC_JTF = 8,  ///< jump timeline value0 to keyframe value2 of track value1
        AC_D = 9,    ///< nothing
        AC_SAP = 10, ///< custom anchor (value0, value1)
        AC_SRC = 11, ///< rotation centre (value0, value1)
        AC_SDQ = 12, ///< image draw quad value0 * 65536 + value1
    };

    /// Autoreleased record with the given kind and values.
    static ActionData* create(uint8_t kind, float value0, float value1, float value2, float value3);

    /// A value as an index or resource number; values no int32 can hold (NaN, huge) give -1.
    static int32_t toIndex(float value);

    const char* className() const override { return "ActionData"; }

    uint8_t kind = 0;
    float value0 = 0;
    float value1 = 0;
    float value2 = 0;
    float value3 = 0;
};
