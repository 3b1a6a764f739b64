#pragma once

#include "nxkit/ui/BaseElement.h"

class Player;

/// A 50 by 50 picture of a social network player: a busy spinner until the
/// player's picture is there, then the picture scaled into the square.
class AvatarElement : public BaseElement {
public:
    static constexpr float kSize = 50.0f;

    /// Autoreleased and initialised.
    static AvatarElement* createWithPlayer(Player* player);
    const char* className() const override { return "AvatarElement"; }
    AvatarElement* initWithPlayer(Player* player);
    void dealloc() override;
    void update(float delta) override;

    bool isPictureShown() const { return pictureShown; }

private:
    BaseElement* placeholder = nullptr;
    Player* player = nullptr;
    bool pictureShown = false;
};
