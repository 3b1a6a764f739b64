#include "game/shell/SoundScheduler.h"

#include "nxkit/app/Application.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Timer.h"

SoundScheduler& SoundScheduler::add(ResourceId sound, float delaySeconds)
{
    entries.push_back({delaySeconds, sound});
    return *this;
}

void SoundScheduler::play() const
{
    play(NX::Application::instance()->timers);
}

void SoundScheduler::play(NX::Timer& timers) const
{
    for (const Entry& entry : entries) {
        NX::Timer::Handle handle = timers.schedule(entry.delay, false, [sound = entry.sound] {
            // looked up when due: the sound manager may come or go in between
            if (SoundMgr* sounds = SoundMgr::instance())
                sounds->play(sound.value, 0, 1.0f);
        });
        // the list keeps the timer; a live handle would cancel it with the scheduler
        handle.release();
    }
}
