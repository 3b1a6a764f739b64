#pragma once

#include "game/devtools/Section.h"

#include <memory>

namespace mok2::externalpurchases {

/// The developer page "InApp Status": each personal offer's store id and its
/// promotion visibility ("Default", "Visible", "Invisible"), once the store's
/// product information has arrived.
class DebugSection {
public:
    static std::shared_ptr<mok::debugmenu::Section> create();
};

} // namespace mok2::externalpurchases
