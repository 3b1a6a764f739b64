#pragma once

#include "game/widgets/TouchElement.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <cstdint>

class FlashAnimation;
class PackSelectElement;

/// The pack selection screen, told about taps on a pack's box.
class PackSelectElementDelegate {
public:
    virtual ~PackSelectElementDelegate() = default;
    virtual void onPackSelected(PackSelectElement* box) = 0;
    virtual void onPackUnlockRequested(PackSelectElement* box) = 0;
};

/// One pack's box on the pack selection screen: the pack's picture over its shadow, a bounce when the character
/// lands on it and, while the pack is locked, the lock with the stars it needs and, for packs that can be bought,
/// an unlock button. A tap on the box (more than half of it on the screen) selects it. Without the edition's art
/// the lock and the button still stand, as plain elements.
class PackSelectElement : public TouchElement, public ButtonDelegate {
public:
    enum ButtonId : int32_t { Box = 0, Unlock = 1 };

    /// Constructed, count 1, not initialised.
    static PackSelectElement* alloc() { return new PackSelectElement(); }
    const char* className() const override { return "PackSelectElement"; }
    /// The delegate is not retained and may be null.
    PackSelectElement* initWith(PackSelectElementDelegate* delegate, int32_t pack);

    void onButtonPressed(int32_t buttonId) override;
    /// The box plays its bounce.
    void bounce();
    /// A locked box plays its opening once and is open from then on.
    void playUnlock();
    /// Shows or hides a locked box's unlock button; an open box has none.
    void setUnlockButtonVisible(bool visible);

    /// The stars a pack needs: 0, 30, 70, 130, 200, 280, 345 for packs 0 to 6.
    static int32_t starPrice(int32_t pack);

    int32_t getPack() const { return pack; }
    bool isLocked() const { return locked; }
    BaseElement* getBox() const { return box; }
    FlashAnimation* getLockOverlay() const { return lockOverlay; }
    FlashAnimation* getUnlockFrame() const { return unlockFrame; }

private:
    PackSelectElement() = default;
    void build(int32_t status);
    void buildLock(int32_t status);

    PackSelectElementDelegate* packDelegate = nullptr;
    int32_t pack = 0;
    bool locked = false;
    BaseElement* box = nullptr;
    FlashAnimation* lockOverlay = nullptr;
    FlashAnimation* unlockFrame = nullptr;
};
