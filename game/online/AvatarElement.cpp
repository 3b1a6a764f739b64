/*
 * Shows a spinner scaled into a fixed square and looks in every update for the player's picture,
 * which then takes its place for good. The element retains both the spinner and the player, and
 * dealloc gives both back.
 */
#include "game/online/AvatarElement.h"

#include "game/online/Player.h"
#include "game/widgets/Mok2Processing.h"
#include "nxkit/ui/Image.h"

AvatarElement* AvatarElement::createWithPlayer(Player* player)
{
    auto* avatar = new AvatarElement();
    avatar->initWithPlayer(player);
    avatar->autorelease();
    return avatar;
}

AvatarElement* AvatarElement::initWithPlayer(Player* shown)
{
    init();
    placeholder = createProcessingSpinner();
    // An own reference besides the child list's, because update still uses the pointer later;
    // dealloc releases it.
    placeholder->retain();
    placeholder->setAnchors(CENTER, CENTER);
    setAnchors(CENTER, CENTER);
    setSize(kSize, kSize);
    // The check avoids dividing by zero when the spinner has no size. A spinner 25 wide gets a
    // scale of 2.
    if (placeholder->width > 0.0f && placeholder->height > 0.0f) {
        placeholder->scaleX = kSize / placeholder->width;
        placeholder->scaleY = kSize / placeholder->height;
    }
    addChild(placeholder);
    // A null player is accepted: update then returns early and the spinner stays.
    if (shown)
        shown->retain();
    player = shown;
    return this;
}

void AvatarElement::dealloc()
{
    zReleaseAndSet(placeholder, static_cast<BaseElement*>(nullptr));
    zReleaseAndSet(player, static_cast<Player*>(nullptr));
    BaseElement::dealloc();
}

void AvatarElement::update(float delta)
{
    BaseElement::update(delta);
    if (pictureShown || !player || !player->hasPicture())
        return;
    placeholder->setEnabled(false);
    // a picture that does not decode leaves the spinner hidden and is tried again next frame
    Image* picture = player->picture();
    if (!picture || picture->width <= 0.0f || picture->height <= 0.0f)
        return;
    pictureShown = true;
    picture->setAnchors(CENTER, CENTER);
    // Each axis is scaled on its own, so a picture of 100 by 200 gets 0.5 and 0.25 and fills the
    // square without keeping its proportions.
    picture->scaleX = width / picture->width;
    picture->scaleY = height / picture->height;
    addChild(picture);
}
