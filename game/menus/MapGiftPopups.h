#pragma once

/// Gives the map's chests and cartoons their popups: a chest's reward, the cartoon question and the cartoon's
/// coins, each shown over the active screen. The map model lies below the popups, so start-up installs them.
void installMapGiftPopups();
