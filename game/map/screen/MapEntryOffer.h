#pragma once

#include <cstdint>

class Popup;

/// The running personal offer at the map's entry; the offer's feature registers it. Without it no offer opens.
class MapEntryOffer {
public:
    virtual ~MapEntryOffer() = default;
    /// Opens the offer's popup when it is due, reported at the placement; null when none is due.
    virtual Popup* showIfDue(int32_t placement) = 0;
};
