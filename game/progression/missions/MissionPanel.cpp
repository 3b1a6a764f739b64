/*
 * Creates the panel autoreleased, so a caller that keeps it must retain it.
 */
#include "game/progression/missions/MissionPanel.h"

MissionPanel* MissionPanel::create()
{
    auto* panel = new MissionPanel();
    panel->init();
    panel->autorelease();
    return panel;
}
