#pragma once

#include "tests/game/progression/missions/MissionsSection.h"

#include "game/map/screen/CustomScrollableContainer.h"
#include "game/map/screen/MapElement.h"
#include "game/map/screen/MapSelectController.h"
#include "game/map/screen/MissionsElement.h"
#include "game/progression/missions/MissionManager.h"
#include "nxkit/ui/BaseElement.h"

#include <string>

/// The missions configuration as a server section would bring it, the running missions drawn from it.
inline void runMission(const std::string& missions)
{
    readMissionsSection(missions);
    MissionManager::instance()->rebuildMissions();
}

/// The map's missions icon under `parent`; null when the map has none.
inline MissionsElement* findMissions(BaseElement* parent)
{
    for (int32_t i = 0; i < parent->childrenCount(); ++i) {
        BaseElement* child = parent->getChild(i);
        if (auto* found = dynamic_cast<MissionsElement*>(child))
            return found;
        if (MissionsElement* deeper = child ? findMissions(child) : nullptr)
            return deeper;
    }
    return nullptr;
}

/// The map scrolled so that the missions icon, drawn centred on its element's left edge, stands at `x`.
inline void scrollMissionsTo(MapSelectController* map, MissionsElement* missions, float x)
{
    CustomScrollableContainer* container = map->getMapElement()->getContainer();
    container->moveBy(-container->content->x - missions->x + missions->width / 2.0f + x, 0.0f);
}
