#pragma once

#include "nxkit/ui/BaseElement.h"

/// The missions briefing under the start hub. Until the missions land it is an empty element the hub shows and
/// hides.
class MissionPanel : public BaseElement {
public:
    /// Initialised and autoreleased.
    static MissionPanel* create();
    const char* className() const override { return "MissionPanel"; }

private:
    MissionPanel() = default;
};
