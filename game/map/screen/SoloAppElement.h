#pragma once

#include "game/map/screen/SoloElement.h"

class FlashAnimation;

/// The apps object as a waving letter: a touch on its top opens the more-games popup; the popup closes the letter.
class SoloAppElement : public SoloElement {
public:
    const char* className() const override { return "SoloAppElement"; }
    SoloElement* initWithPos(float atX, float atY, SoloObject* object) override;

    static constexpr float kWidth = 100.0f;
    enum Clip : int32_t { Wave = 0, Close = 1 };

    /// The letter stops waving and reports the press.
    void onLetterTouched();
    /// The letter takes no more touches and plays its closing clip.
    void closeLetter();

    FlashAnimation* getLetter() const { return letter; }

private:
    friend class SoloElement;
    SoloAppElement() = default;

    FlashAnimation* letter = nullptr;
};
