#pragma once

/// Gives the map's chests and cartoons their popups: a chest's reward, the cartoon question, the cartoon's coins
/// and the no-connection message, each shown over the active screen. The map model lies below the popups, so
/// start-up installs them.
void installMapGiftPopups();
