#pragma once

#include <functional>

namespace NX {

/// The lost-context steps of the application's frame: once a GL program can
/// be made again, every shader is relinked, every texture marked unbound and
/// the application's hook run; then one texture is reloaded per frame until
/// the tracker has none left. GL thread only.
class GLContextRebuild {
public:
    /// The next frames rebuild, as soon as GL can make programs again.
    void contextLost() { lost = true; }
    /// Once per frame, before the root view draws.
    void runFrame(const std::function<void()>& rebindingHook);
    bool isRebinding() const { return rebinding; }
    bool isLost() const { return lost; }

private:
    bool lost = false;
    bool rebinding = false;
};

} // namespace NX
