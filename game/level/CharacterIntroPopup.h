#pragma once

#include "nxkit/ui/Popup.h"
#include "nxkit/ui/PopupDelegate.h"

#include <cstdint>
#include <vector>

class FlashAnimation;
class RectangleElement;
class ZDictionary;

/// Told when the character card starts, and (`popupDismissed`) when it has ended.
class CharacterIntroPopupDelegate : public PopupDelegate {
public:
    virtual void characterIntroStarted(Popup* popup) = 0;
};

/// The card that presents a character over the held level: after a delay the character's
/// picture and name animate in and out over a dim, which swallows every touch; the
/// characters met are recorded in "CHARACTER_SHOWN".
class CharacterIntroPopup : public Popup {
public:
    /// The card's frame step: it animates at a steady rate whatever the frame rate.
    static constexpr float STEP = 0.0167f;

    /// Constructed and autoreleased; the caller runs `initWith`.
    static CharacterIntroPopup* alloc();
    const char* className() const override { return "CharacterIntroPopup"; }
    /// params: "name" (a character of the table; others show the first) and "delay" (seconds).
    virtual CharacterIntroPopup* initWith(ZDictionary* params);
    void update(float delta) override;
    /// Touches reach the level until the card starts (the level plays on meanwhile); the card swallows them.
    bool onTouchDown(const NX::Touch&) override { return started; }
    bool onTouchMove(const NX::Touch&) override { return started; }
    bool onTouchUp(const NX::Touch&) override { return started; }
    void timelineFinished(Timeline* timeline) override;

    /// The table index of a level file's character name, 0 when not in the table.
    static int32_t characterIndex(const char* name);
    /// 0, then each character 1-7 recorded as shown, ascending: the loading screen's pictures.
    static std::vector<int32_t> getShownCharacters();
    /// The same of a "CHARACTER_SHOWN" value.
    static std::vector<int32_t> shownCharactersOf(int32_t bits);

    CharacterIntroPopupDelegate* introDelegate = nullptr;
    bool isStarted() const { return started; }
    int32_t getCharacter() const { return character; }
    RectangleElement* getDim() const { return dim; }
    BaseElement* getAnimation() const { return animation; }

private:
    CharacterIntroPopup() = default;
    void start();
    void finish();

    /// The card; null when its art is not loaded (the card then ends as it starts).
    BaseElement* animation = nullptr;
    RectangleElement* dim = nullptr;
    float delay = 0.0f;
    int32_t character = 0;
    bool started = false;
    bool finished = false;
};
