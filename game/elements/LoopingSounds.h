#pragma once

#include <cstdint>
#include <set>

/// The looping sounds level elements started (water, engines, hums, the
/// candy's own loops), so a resumed level can start them again. Lives for
/// the whole process; the scene forgets them when it unloads.
class LoopingSounds {
public:
    static LoopingSounds* instance();

    /// Starts the sound looping forever and keeps its id (once).
    void play(int64_t sound);
    /// Stops every playing instance of the sound and forgets it.
    void stop(int64_t sound);
    /// Starts every kept sound again, in id order.
    void replayAll();
    /// Forgets every sound without stopping it.
    void clear();

    const std::set<int64_t>& getSounds() const { return m_sounds; }

private:
    std::set<int64_t> m_sounds;
};
