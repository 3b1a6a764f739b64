#pragma once

#include "game/devtools/MapListing.h"
#include "nxkit/ui/Button.h"

/// A row of the map picker's list: a button whose id is its position, with the
/// file or folder it stands for.
class MapPickerElement : public Button {
public:
    /// Initialised with the up and down looks and the id; autoreleased.
    static MapPickerElement* create(BaseElement* up, BaseElement* down, int32_t id);

    const char* className() const override { return "MapPickerElement"; }

    /// A bundle row is a "file" of time 0.
    MapListingEntry entry;
};
