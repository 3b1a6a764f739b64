#pragma once

#include "game/devtools/Section.h"

namespace mok2::externalpurchases {

/// The module's page of the developer menu, "InApp Status"; its lines come with the store layer.
class DebugSection : public mok::debugmenu::Section {
public:
    DebugSection()
        : Section("InApp Status")
    {
    }
};

} // namespace mok2::externalpurchases
