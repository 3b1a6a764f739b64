/*
 * Gives stateless helpers for sound, timing, angles and ropes; the sound ones do nothing while
 * there is no SoundMgr.
 */
#include "game/elements/GubboSupport.h"

#include "game/elements/Rope.h"
#include "game/elements/SingleBodyObject.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/shell/GameRandom.h"
#include "nxkit/app/SoundMgr.h"

#include <cmath>
#include <vector>

namespace gubbo {

void play(int64_t sound)
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(sound);
}

void restart(int64_t sound)
{
    if (SoundMgr* sounds = SoundMgr::instance()) {
        sounds->stop(sound);
        sounds->play(sound);
    }
}

void playOneOf(std::initializer_list<int64_t> sounds)
{
    // An initializer_list cannot be indexed, hence the copy; an empty list plays nothing.
    const std::vector<int64_t> list(sounds);
    if (!list.empty())
        play(list[GameRandom::below(static_cast<uint32_t>(list.size()))]);
}

float idleDelay()
{
    return 9.0f + static_cast<float>(GameRandom::below(9));
}

float wrapDegrees(float degrees)
{
    // fmod keeps the sign, so -30 stays -30 and is then lifted to 330, while 725 becomes 5.
    degrees = std::fmod(degrees, 360.0f);
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

bool tiesToBalloon(const Rope* rope, const b2Body* body)
{
    const b2Body* first = rope->getFirstBody();
    const b2Body* second = rope->getSecondBody();
    if (first != body && second != body)
        return false;
    // The body may be at either end of the rope, so the opposite end is examined; an end without
    // an owner is no balloon.
    const SingleBodyObject* other = getBodyOwner(first == body ? second : first);
    return other && other->type == SingleBodyObject::TYPE_BALLOON;
}

} // namespace gubbo
