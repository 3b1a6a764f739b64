#pragma once

// The swipe the level targets play: across the screen at y 200 px in eight moves.
#include "game/scene/GameScene.h"

/// Sends the swipe's touch of this frame: down at frame `first`, up eight frames later, moves between.
inline void swipeAcrossAt(GameScene* scene, int frame, int first)
{
    if (frame < first || frame > first + 8)
        return;
    NX::Touch touch;
    touch.id = 0;
    touch.x = 80.0f * static_cast<float>(frame - first);
    touch.y = 200.0f;
    if (frame == first)
        scene->onTouchDown(touch);
    else if (frame == first + 8)
        scene->onTouchUp(touch);
    else
        scene->onTouchMove(touch);
}
