#pragma once

#include "nxkit/ui/Touch.h"

#include <cstdint>

class BaseElement;

namespace NX {

/// Between the facade and the root view: converts touches from drawable pixels
/// to design units, lets only touch id 0 reach a root without the every-touch-id
/// flag, and drops input while the GL context is rebuilt. The platform
/// subclass cancels touches and maps keys. Main thread only.
class InputManager {
public:
    /// Key code that `mapKeyCode` returns for no key.
    static constexpr int32_t kNoKey = 13;
    /// Axis code that `mapAxis` returns for no axis.
    static constexpr int32_t kNoAxis = 8;
    /// The key the element tree treats as "back".
    static constexpr int32_t kBackKey = 0;

    /// The id that marks "no touch".
    static constexpr Touch kNoTouch{-1, -1.0f, -1.0f};

    virtual ~InputManager() = default;

    virtual void cancelAllTouches() = 0;
    virtual void startAccelerometer(float frequency) = 0;
    virtual void stopAccelerometer() = 0;
    virtual int32_t mapKeyCode(int32_t platformCode) = 0;
    virtual int32_t mapAxis(int32_t platformCode) = 0;

    void touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    bool sendKeyOne();
    bool sendBackKey();
    bool keyDown(int32_t platformCode);
    bool keyUp(int32_t platformCode);
    bool axisMoved(int32_t platformCode, float value);

    /// `kNoTouch` when there is no root or the root does not take this id.
    static Touch toRootCoordinates(BaseElement* root, const Touch& touch);

    float accelerationX = 0.0f;
    float accelerationY = 0.0f;
    float accelerationZ = 0.0f;

private:
    enum class Phase { Down, Move, Up, Cancel };
    void forward(Phase phase, const Touch& touch);
    bool sendKey(int32_t key, bool down);
};

} // namespace NX
