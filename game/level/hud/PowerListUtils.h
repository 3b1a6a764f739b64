#pragma once

#include "game/widgets/AnimatedButtonEx.h"
#include "nxkit/core/ResourceId.h"

#include <cstdint>
#include <map>
#include <vector>

class BaseElement;
class FlashAnimation;
class ButtonDelegate;
class TimelineDelegate;
class ZString;

/// The builders of the power-up row's buttons.
namespace PowerListUtils {

using ButtonMap = std::map<int32_t, AnimatedButtonEx*>;

/// Button ids of the row.
enum : int32_t { ID_EXPAND = 0, ID_HINT = 7, ID_CANDY_RAIN = 8, ID_BALLOONS = 9, ID_TELEPORTS = 10, ID_BOMBS = 11,
                 ID_STORE = 12, ID_CANCEL = 18 };

/// Slide timelines of every row element (`PowerList` numbers them).
enum : int32_t { TL_SLIDE_OUT = 0, TL_SLIDE_IN = 1, TL_FADE_OUT = 2, TL_FADE_IN = 3, TL_TO_FRONT = 4, TL_FROM_FRONT = 5 };

/// The row's places, from the front: its expanded x and y (the screen margins added) and the slide distance.
struct RowPlaces {
    float distance = 0.0f;
    float marginX = 0.0f;
    float marginY = 0.0f;
};

/// The slide distance of the row (the variant row when the hint button is left out).
RowPlaces rowPlaces(bool variant);
/// The expanded centre of a layout quad on the screen.
Vector expandedPlace(ResourceId quad, bool variant);

/// The expand / collapse / cancel button: expand mode (timelines 13 and 14, id 0) or cancel mode (15 and 16,
/// id 18). A mode switch resets the look; the first move after it drops a press begun in the other mode.
class ExpandCollapseCancelButton : public AnimatedButtonEx {
public:
    static ExpandCollapseCancelButton* create(BaseElement* content);

    const char* className() const override { return "ExpandCollapseCancelButton"; }
    bool onTouchMove(const NX::Touch& touch) override;

    void setCancelMode(bool cancel);
    bool isCancelMode() const { return cancelMode; }

private:
    ExpandCollapseCancelButton() = default;
    bool cancelMode = false;
    bool dropNextMove = false;
};

/// A copy of the HUD animation's layers of the clips (an empty animation when it is not loaded).
FlashAnimation* createHudLayers(const std::vector<int32_t>& clips);
/// Slide timelines 0 to 3 (and 4, 5 for power-up buttons) on the element; delegate reports their ends.
void addSlideTimelines(BaseElement* element, TimelineDelegate* delegate, ResourceId quad, bool variant,
                       bool powerUp);
/// A button of the content at the quad's collapsed place, in the map and with its slide timelines.
AnimatedButtonEx* createButton(BaseElement* content, ButtonDelegate* delegate, TimelineDelegate* timelineDelegate,
                               ResourceId quad, int32_t id, int32_t pressedTimeline, int32_t releasedTimeline,
                               ButtonMap& buttons, bool variant, bool powerUp);
ExpandCollapseCancelButton* createExpandCollapseCancelButton(ButtonDelegate* delegate,
                                                             TimelineDelegate* timelineDelegate, ButtonMap& buttons,
                                                             bool variant);
/// The HUD file's power-up face (layers 4 to 9) with the icon in "_container_icon" and an `AmountContainer`
/// in "_container_text".
AnimatedButtonEx* createPowerUpButton(ButtonDelegate* delegate, TimelineDelegate* timelineDelegate, BaseElement* icon,
                                      ResourceId quad, int32_t id, ButtonMap& buttons, bool variant);
BaseElement* createIcon(ResourceId quad);
/// The hint figure (HUD layer 20) at the first frame of its timeline 20, its "glow" drawn additively.
BaseElement* createHintIcon();
/// The button's "amount" badge shows `PurchaseHelper::getAmountText` of the item.
void updateAmountText(BaseElement* button, ZString* itemId);
/// A looping bounce on the button; returns its timeline index.
int32_t addBounceTimeline(AnimatedButtonEx* button);

} // namespace PowerListUtils
