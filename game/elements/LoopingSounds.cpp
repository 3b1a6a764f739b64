/*
 * Keeps the set of looping sounds in step with what is started and stopped, so that replayAll can
 * start them again.
 */
#include "game/elements/LoopingSounds.h"

#include "nxkit/app/SoundMgr.h"

LoopingSounds* LoopingSounds::instance()
{
    // never destroyed: scenes still in the autorelease pool at exit reach it
    static LoopingSounds* const sounds = new LoopingSounds();
    return sounds;
}

void LoopingSounds::play(int64_t sound)
{
    if (SoundMgr* mgr = SoundMgr::instance())
        mgr->play(sound, -1);
    // The id is kept even when there is no SoundMgr, so a later replayAll can still start the
    // sound.
    m_sounds.insert(sound);
}

void LoopingSounds::stop(int64_t sound)
{
    if (SoundMgr* mgr = SoundMgr::instance())
        mgr->stop(sound, -1);
    m_sounds.erase(sound);
}

void LoopingSounds::replayAll()
{
    SoundMgr* mgr = SoundMgr::instance();
    for (int64_t sound : m_sounds) {
        if (mgr)
            mgr->play(sound, -1);
    }
}

void LoopingSounds::clear()
{
    m_sounds.clear();
}
