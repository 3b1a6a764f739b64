#pragma once

#include "game/map/screen/SoloElement.h"
#include "game/progression/missions/MissionManagerDelegate.h"

#include <cstdint>

class Button;
class FlashAnimation;

/// The missions object as an icon with the time left to the nearest mission deadline; a press opens the missions
/// popup. Shown only while a mission is active: once the last one ends it stays hidden until the map builds its
/// elements again.
class MissionsElement : public SoloElement, public MissionManagerDelegate {
public:
    const char* className() const override { return "MissionsElement"; }
    SoloElement* initWithPos(float atX, float atY, SoloObject* object) override;
    void dealloc() override;
    void update(float delta) override;

    /// Enabled while a mission is active; a timer following the nearest deadline in each face's marker.
    void refreshTimer();

    /// Without the marker layer the icon without its timer (the map's batched pass); with it the timer alone, drawn
    /// after the level and gate elements so that none of them covers it.
    void drawLayer(bool markerLayer);

    Button* getButton() const { return button; }
    int32_t getMarkerIndex() const { return markerIndex; }

private:
    friend class SoloElement;
    MissionsElement() = default;

    FlashAnimation* up = nullptr;
    FlashAnimation* down = nullptr;
    Button* button = nullptr;
    int32_t markerIndex = -1;
    bool listening = false;
};
