#pragma once

#include <string>

namespace Events {
/// The player connected the social account; `source` names where: "levwonscr", "map" or "unknown" from the
/// friends' strip, "connect_popup" from the map's connect popup.
struct FacebookConnected {
    std::string source;
};
} // namespace Events
