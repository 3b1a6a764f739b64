#pragma once

#include "nxkit/core/ZObject.h"
#include "nxkit/ui/VBox.h"

#include <cstdint>

class ScoreBox;
class Text;

/// Told when the classic result screen's score box reaches its time count and its end.
class ScoreBoxDelegate {
public:
    virtual ~ScoreBoxDelegate() = default;
    virtual void onTimeCountStarted() {}
    virtual void onScoreCountFinished() {}
};

/// What animates a score box, frame by frame.
class ScoreCounter : public ZObject {
public:
    const char* className() const override { return "ScoreCounter"; }
    virtual void update(float delta) = 0;
};

/// Counts the star points, then the time, into the total, and ends on the total or new-best label.
class StarTimeScoreCounter : public ScoreCounter {
public:
    /// Initialised, count 1: the box's counter.
    StarTimeScoreCounter(ScoreBox* box, int32_t timeScore, int32_t starScore, bool newBest, float time);
    const char* className() const override { return "StarTimeScoreCounter"; }
    void update(float delta) override;

    ScoreBox* box = nullptr;
    float t = 0.2f;
    float time = 0.0f;
    int32_t timeScore = 0;
    int32_t starScore = 0;
    bool newBest = false;
    int32_t phase = 0;
};

/// Shows only the notice that a level won with power-ups scores nothing.
class CompletedWithPowerupScoreCounter : public ScoreCounter {
public:
    explicit CompletedWithPowerupScoreCounter(ScoreBox* box);
    const char* className() const override { return "CompletedWithPowerupScoreCounter"; }
    void update(float delta) override;

    ScoreBox* box = nullptr;
    float t = 0.2f;
};

/// The classic result screen's score panel: a label and a value on one line, the total below, animated by a
/// score counter.
class ScoreBox : public VBox {
public:
    /// Autoreleased; the delegate is kept, not retained.
    static ScoreBox* create(ScoreBoxDelegate* delegate);
    const char* className() const override { return "ScoreBox"; }
    void dealloc() override;
    /// Runs the counter after the element; a `show` operation comes first.
    void update(float delta) override;

    void showStarTimeScore(int32_t timeScore, int32_t starScore, bool newBest, float time);
    void showCompletedWithPowerup();
    /// The row as wide as the label (and the value's column when it shows one), fitted into the score-text quad.
    void layoutRow();
    /// "%d:%02d" of the seconds rounded to the nearest whole one.
    static ZString* formatTime(float seconds);

    ScoreBoxDelegate* delegate = nullptr;
    BaseElement* row = nullptr;
    Text* label = nullptr;
    Text* value = nullptr;
    Text* total = nullptr;
    ScoreCounter* counter = nullptr;
    bool bestScoreShown = false;

private:
    ScoreBox() = default;
    void replaceCounter(ScoreCounter* next);
};
