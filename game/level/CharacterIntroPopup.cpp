/*
 * Builds a character card and its dim, holds both still for a delay, then plays them together and
 * saves the character as a bit of one preference. `initWith` prepares every element and the dim's
 * fade, `update` counts the delay down and calls `start`, and the end of the card's timeline comes
 * back through `timelineFinished` to `finish`. The table index chosen in `initWith` picks the
 * picture and the name, and is also the bit that `start` writes and `shownCharactersOf` reads.
 */
#include "game/level/CharacterIntroPopup.h"

#include "game/shell/PreferenceValues.h"
#include "game/shell/MenuStrings.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

#include <cstring>

namespace {

struct Character {
    const char* name = nullptr;
    int32_t picture = 0;
    int32_t nameString = 0;
};

// A row's position is the character's index and its bit in the saved value, so reordering rows
// would change what existing saves mean; "frog", row 2, is bit value 4.
constexpr Character kCharacters[] = {
    {"gubbo", 10, 50},  {"helicopter", 6, 51}, {"frog", 7, 52},  {"gremlin", 5, 53},
    {"thrower", 9, 54}, {"booka", 8, 55},      {"snail", 11, 56}, {"fireball", 3, 394},
};
constexpr int32_t kCharacterCount = sizeof(kCharacters) / sizeof(kCharacters[0]);
// Two `STEP`s of 0.0167.
constexpr float kDoubleStep = 0.0334f;
constexpr float kFade = 0.2f;
constexpr float kDimAlpha = 0.4f;

ZString* shownKey()
{
    return ZString::createWithUtf8("CHARACTER_SHOWN");
}

ZString* stringValue(ZDictionary* params, const char* key)
{
    // Gives null for a missing dictionary, a missing key or a value that is not a string, since
    // `dynamic_cast` passes null through.
    ZObject* value = params ? params->objectForKey(ZString::createWithUtf8(key)) : nullptr;
    return dynamic_cast<ZString*>(value);
}

} // namespace

CharacterIntroPopup* CharacterIntroPopup::alloc()
{
    auto* popup = new CharacterIntroPopup();
    popup->autorelease();
    return popup;
}

int32_t CharacterIntroPopup::characterIndex(const char* name)
{
    // A null name skips the loop and ends at 0, like an unknown one.
    for (int32_t i = 0; name && i < kCharacterCount; ++i) {
        if (std::strcmp(kCharacters[i].name, name) == 0)
            return i;
    }
    return 0;
}

std::vector<int32_t> CharacterIntroPopup::getShownCharacters()
{
    return shownCharactersOf(readPrefsInt(shownKey()));
}

std::vector<int32_t> CharacterIntroPopup::shownCharactersOf(int32_t shown)
{
    // Index 0 is listed without a look at its bit, so the result is never empty: 10 (bits 1 and 3)
    // gives {0, 1, 3}, and both 0 and 1 give {0}.
    std::vector<int32_t> characters{0};
    for (int32_t i = 1; i < kCharacterCount; ++i) {
        if (shown & (1 << i))
            characters.push_back(i);
    }
    return characters;
}

CharacterIntroPopup* CharacterIntroPopup::initWith(ZDictionary* params)
{
    const float width = ScreenSizeMgr::designWidth;
    const float height = ScreenSizeMgr::designHeight;
    initWithSize(Vector{width, height});
    setAnchors(CENTER, CENTER);
    ZString* delayText = stringValue(params, "delay");
    delay = delayText ? delayText->floatValue() : 0.0f;
    ZString* name = stringValue(params, "name");
    character = characterIndex(name ? name->getUtf8String().c_str() : nullptr);

    dim = RectangleElement::create();
    dim->filled = 1;
    dim->rectColor = RGBAColor{1.0f, 1.0f, 1.0f, 0.0f};
    dim->setSize(width, height);
    dim->setAnchors(CENTER, CENTER);
    ScreenSizeMgr::attachElement(this, CENTER, 0);
    addChild(dim);

    animation = FlashAnimation::createCopyOfResource(FL_CHARACTER_INTRO, true);
    float length = 0.0f;
    if (animation) {
        if (Timeline* card = animation->getTimeline(0)) {
            // Routes the end of the card to `timelineFinished`; without this timeline `length`
            // stays 0 and `start` finishes at once.
            card->delegate = this;
            length = card->getLength();
        }
        const Character& shown = kCharacters[character];
        if (BaseElement* holder = animation->getChildWithName(ZString::createWithUtf8("container_character"))) {
            if (Image* picture = Image::createWithQuad(ResourceId(IMG_CHARACTER_INTRO, shown.picture))) {
                picture->setAnchors(CENTER, CENTER);
                holder->addChild(picture);
            }
        }
        // Left stopped until `start` plays it again after the delay.
        animation->playTimeline(0);
        animation->stopTimeline(0);
        if (BaseElement* holder = animation->getChildWithName(ZString::createWithUtf8("text_name"))) {
            Text* text = Text::createWithFontAndString(FNT_BIG_FONT, menuString(shown.nameString));
            if (text) {
                text->setAnchors(CENTER, CENTER);
                holder->addChild(text);
            }
        }
        addChild(animation);
    }
    // the dim lasts exactly as long as the card
    Timeline* fade = Timeline::createWithMaxKeyFrames(4);
    // A card of 2.0 seconds gives 0.2 in, 1.6 held and 0.2 out; one of 0.4 or less gets no hold,
    // so the value cannot go negative.
    const float hold = length > 2 * kFade ? length - 2 * kFade : 0.0f;
    fade->addKeyFrame(KeyFrame::makeColor(0.0f, 0.0f, 0.0f, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    fade->addKeyFrame(KeyFrame::makeColor(0.0f, 0.0f, 0.0f, kDimAlpha, KeyFrame::FRAME_TRANSITION_EASE_IN, kFade));
    fade->addKeyFrame(KeyFrame::makeColor(0.0f, 0.0f, 0.0f, kDimAlpha, KeyFrame::FRAME_TRANSITION_LINEAR, hold));
    fade->addKeyFrame(KeyFrame::makeColor(0.0f, 0.0f, 0.0f, 0.0f, KeyFrame::FRAME_TRANSITION_EASE_OUT, kFade));
    dim->addTimeline(fade);
    return this;
}

void CharacterIntroPopup::update(float delta)
{
    // `delta` only chooses between one step and two, so a frame of 0.05 still advances the card by
    // 0.0334. Before the start no child is updated. The delay is tested before it is reduced, so a
    // delay of 0 starts on the second update.
    const bool slowFrame = delta >= kDoubleStep;
    if (started) {
        BaseElement::update(STEP);
        if (slowFrame)
            BaseElement::update(STEP);
    } else if (delay < 0.0f) {
        start();
    }
    delay -= slowFrame ? kDoubleStep : STEP;
}

void CharacterIntroPopup::start()
{
    if (introDelegate)
        introDelegate->characterIntroStarted(this);
    // From here on the touch handlers swallow input.
    started = true;
    // The OR keeps characters saved earlier: 4 with character 7 becomes 132.
    writePrefsInt(shownKey(), readPrefsInt(shownKey()) | (1 << character), true);
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_CHARACTER_INTRO);
    dim->playTimeline(0);
    // With no timeline to play, no end would ever be reported, so the popup finishes here.
    if (animation && animation->getTimeline(0))
        animation->playTimeline(0);
    else
        finish();
}

void CharacterIntroPopup::timelineFinished(Timeline* timeline)
{
    if (animation && timeline == animation->getTimeline(0))
        finish();
}

void CharacterIntroPopup::finish()
{
    // Keeps `popupDismissed` to a single call.
    if (finished)
        return;
    finished = true;
    markedForRemoval = true;
    if (introDelegate)
        introDelegate->popupDismissed(this);
}
