#pragma once

#include "game/map/screen/MapEntryOffer.h"

namespace mok2::personaloffer {

/// The running offer's popup at the map's entry, when the State finds it due.
class MapEntry : public MapEntryOffer {
public:
    ::Popup* showIfDue(int32_t placement) override;
};

} // namespace mok2::personaloffer
