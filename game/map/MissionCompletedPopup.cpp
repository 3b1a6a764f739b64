/*
 * Builds a dimmed backdrop with a centred card that shows a mission's description above its
 * reward. An object from alloc is empty until initWith has sized it and added the children. The
 * reward and mission id stay in public fields for whoever handles the popup later, as nothing here
 * pays the reward out.
 */
#include "game/map/MissionCompletedPopup.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <string>

namespace {

constexpr float kCardWidth = 480.0f;
constexpr float kCardHeight = 260.0f;

Text* line(const std::string& text, float y)
{
    Text* label = Text::createWithFontAndString(FNT_BIG_FONT, ZString::createWithStdString(text));
    label->setAnchors(BaseElement::CENTER, BaseElement::TOP | BaseElement::HCENTER);
    label->setPosition(0.0f, y);
    label->color = RGBAColor {0.42f, 0.24f, 0.05f, 1.0f};
    return label;
}

/// What the reward is, as the card says it.
std::string rewardText(const Rewards::Result& reward)
{
    // A Gold reward with a count of 50 reads "+50 coins". An InApp reward shows its name alone,
    // without the count.
    if (reward.type == Rewards::Gold)
        return "+" + std::to_string(reward.count) + " coins";
    if (reward.type == Rewards::InApp)
        return reward.name;
    return "+" + std::to_string(reward.count) + " " + rewardTypeName(reward.type);
}

} // namespace

MissionCompletedPopup* MissionCompletedPopup::alloc()
{
    return new MissionCompletedPopup();
}

MissionCompletedPopup* MissionCompletedPopup::initWith(const Rewards::Result& newReward, ZString* description, int32_t id)
{
    init();
    reward = newReward;
    missionId = id;
    // The size must be set before the backdrop is made, because the backdrop copies width and
    // height.
    setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);
    RectangleElement* dim = RectangleElement::create();
    dim->filled = 1;
    dim->rectColor = {0.0f, 0.0f, 0.0f, 0.5f};
    dim->setSize(width, height);
    // Added before the card so that the card is drawn over it.
    addChild(dim);
    RectangleElement* card = RectangleElement::create();
    card->filled = 1;
    card->rectColor = {0.98f, 0.91f, 0.62f, 1.0f};
    card->setSize(kCardWidth, kCardHeight);
    card->setAnchorAndParentAnchor(CENTER);
    addChild(card);
    // A null description gives an empty line, and the reward keeps its place.
    card->addChild(line(description ? description->getUtf8String() : std::string(), 60.0f));
    card->addChild(line(rewardText(reward), 170.0f));
    return this;
}
