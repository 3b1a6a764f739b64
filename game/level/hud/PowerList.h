#pragma once

#include "game/level/hud/PowerListUtils.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/ZObject.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>
#include <map>

class AnimatedButtonEx;
class BaseElement;
class ButtonDelegate;
class Text;

/// The expandable row of power-up buttons of the HUD: hint, balloons, bombs, teleports, store and the
/// expand / collapse / cancel button. The owner adds and draws the buttons; presses go to the button delegate,
/// which calls back to toggle, select and deselect. The amounts follow `PurchaseHelper`.
class PowerList : public ZObject,
                  public TimelineDelegate,
                  public PurchaseHelper::PurchaseAmountChangedDelegate,
                  public PurchaseHelper::PurchaseStateChangedDelegate {
public:
    /// Row states.
    enum : int32_t { STATE_NONE = 0, STATE_COLLAPSED = 1, STATE_EXPANDING = 2, STATE_EXPANDED = 3, STATE_COLLAPSING = 4 };

    /// Constructed, count 1, not initialised.
    static PowerList* alloc() { return new PowerList(); }

    const char* className() const override { return "PowerList"; }
    void dealloc() override;

    /// For the level; owner adds and draws the buttons.
    PowerList* initWith(BaseElement* owner, ButtonDelegate* delegate, bool introLevel);
    /// For a screen outside the level.
    PowerList* initForDisplay(BaseElement* owner, ButtonDelegate* delegate);

    void toggle();
    void expand();
    void collapse();
    void selectPowerUp(int32_t buttonId);
    void deselectPowerUp(bool collapse, bool animated);
    /// Lays the row out for a level start.
    void reset();
    void updateAmounts();
    void setHintsAvailable(bool available);
    void playHintAnimation();
    void setButtonsVisible(bool visible);
    void setBouncing(bool bouncing);
    void setGameMode(int32_t mode) { gameMode = mode; }

    void timelineFinished(Timeline* timeline) override;
    void onAmountChanged(ZString* itemId, int32_t amount) override;
    void onStateChanged(ZString* itemId, int32_t state) override;

    int32_t getState() const { return state; }
    bool isSelected() const { return selected; }
    int32_t getSelectedId() const { return selectedId; }
    bool isIntroLevel() const { return introLevel; }
    bool areHintsAvailable() const { return hintsAvailable; }
    /// Null when the row has no such button.
    AnimatedButtonEx* getButton(int32_t id) const;
    PowerListUtils::ExpandCollapseCancelButton* getExpandButton() const { return expandButton; }
    BaseElement* getTray() const { return tray; }
    Text* getNaLabel() const { return naLabel; }
    const PowerListUtils::ButtonMap& getButtons() const { return buttonsById; }

    /// What the HUD last laid out; it compares them with the live ones every frame.
    int32_t shownState = STATE_NONE;
    bool shownSelected = false;

private:
    PowerList() = default;
    void build();
    void removeElements();
    /// Every button but the picked one and the expand button.
    template <class Call>
    void forOtherButtons(AnimatedButtonEx* picked, Call call);
    void placeAtRest(BaseElement* element, bool expanded);
    void showHintAvailability();

    BaseElement* tray = nullptr;
    PowerListUtils::ExpandCollapseCancelButton* expandButton = nullptr;
    bool hintsAvailable = false;
    AnimatedButtonEx* hintButton = nullptr;
    AnimatedButtonEx* balloonsButton = nullptr;
    AnimatedButtonEx* bombsButton = nullptr;
    AnimatedButtonEx* teleportsButton = nullptr;
    AnimatedButtonEx* storeButton = nullptr;
    bool displayOnly = false;
    bool introLevel = false;
    int32_t state = STATE_COLLAPSED;
    bool selected = false;
    int32_t selectedId = 0;
    int32_t gameMode = 0;
    Text* naLabel = nullptr;
    BaseElement* owner = nullptr;
    ButtonDelegate* buttonDelegate = nullptr;
    PowerListUtils::ButtonMap buttonsById;
    std::map<AnimatedButtonEx*, int32_t> bounceTimelines;
    BaseElement* hintIcon = nullptr;
    bool listening = false;
};
