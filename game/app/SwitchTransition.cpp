/*
 * Looks the pair of screen ids up in a fixed table and falls back to the struct's defaults for a
 * pair that isn't listed.
 */
#include "game/app/SwitchTransition.h"

#include <map>
#include <utility>

SwitchTransition chooseSwitchTransition(int32_t from, int32_t to)
{
    using Kind = SwitchTransition::Kind;
    // Direction matters: 0 to 2 fades and keeps the music, while 2 to 0 has no entry and gets the
    // default, an aperture with the music stopped.
    static const std::map<std::pair<int32_t, int32_t>, SwitchTransition> kTable = {
        {{0, 2}, {Kind::ColourFade, false}}, {{2, 3}, {Kind::ColourFade, true}}, {{8, 3}, {Kind::ColourFade, true}},
        {{3, 8}, {Kind::ColourFade, true}},  {{3, 2}, {Kind::ColourFade, true}}, {{3, 3}, {Kind::ColourFade, false}},
        {{2, 7}, {Kind::Aperture, true}},    {{2, 8}, {Kind::Aperture, false}},  {{7, 2}, {Kind::Aperture, true}},
        {{8, 2}, {Kind::Aperture, false}},   {{8, 7}, {Kind::Aperture, true}},   {{7, 8}, {Kind::Aperture, true}},
        {{8, 9}, {Kind::Aperture, false}},   {{9, 8}, {Kind::Aperture, false}},  {{3, 7}, {Kind::Aperture, true}},
    };
    const auto found = kTable.find({from, to});
    return found == kTable.end() ? SwitchTransition{} : found->second;
}
