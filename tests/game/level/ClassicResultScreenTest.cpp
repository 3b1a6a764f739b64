/*
 * Checks the result screen's timing and choices against element files built in code, so the clip
 * lengths behind the expected times are known here. SetUp builds a layout file and a hint button
 * file, then puts a hook in the element factory that hands them to the screen in place of loaded
 * ones. The tests create one screen with makeClassic, show it with showClassic, and then either
 * step the clock or read the screen's state straight away. The factory hook and the levels mode
 * are global, so TearDown puts both back.
 */
#include "game/effects/ParticlesResultScreenConfetti.h"
#include "game/scene/LevelNeighbours.h"
#include "game/shell/GameProgress.h"
#include "game/widgets/BouncingButton.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ElementFactoryHooks.h"
#include "nxkit/ui/KeyFrame.h"
#include "tests/game/level/ResultScreenFixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The test registers its own element file under the classic ids, with clip lengths it knows: a layer per piece
// with the clips the screen plays and the named holders it fills.
constexpr float kStarSlotLengths[3] = {1.0f, 1.4f, 1.8f};

// Both key frames hold the same position, so nothing moves and the second frame's time alone gives
// the clip its length: still(1.4f) lasts 1.4 seconds.
Timeline* still(float seconds)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    timeline->addKeyFrame(KeyFrame::makePosition(0.0f, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    timeline->addKeyFrame(KeyFrame::makePosition(0.0f, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, seconds));
    return timeline;
}

// Clips 13 to 15 are the star slots and index the table from 13, so clip 14 reads entry 1 and gets
// 1.4 seconds. The range check keeps other clips out of the table; they last half a second.
float clipLength(int32_t clip)
{
    return clip >= 13 && clip <= 15 ? kStarSlotLengths[clip - 13] : 0.5f;
}

/// An element file of `clips` timelines with one layer per (name, clips) entry.
FlashAnimation* makeFile(int32_t clips, const std::vector<std::pair<const char*, std::vector<int32_t>>>& layers)
{
    FlashAnimation* file = FlashAnimation::create();
    file->setSize(640.0f, 960.0f);
    // The file gets its own clip under each number, as long as the layer clip of that number, so a
    // clip played on both ends on both together.
    for (int32_t clip = 0; clip < clips; ++clip)
        file->addTimelineWithIndex(still(clipLength(clip)), clip);
    for (const auto& [name, layerClips] : layers) {
        BaseElement* layer = BaseElement::createWithSize(40.0f, 40.0f);
        layer->setName(ZString::createWithUtf8(name));
        // A layer keeps the file's numbering instead of counting from zero: star_2 holds a clip at
        // index 14 and none below it.
        for (int32_t clip : layerClips)
            layer->addTimelineWithIndex(still(clipLength(clip)), clip);
        file->addChild(layer);
    }
    // The fixture's own hold on the file, given back by release() in TearDown.
    file->retain();
    return file;
}

class ClassicResultScreenTest : public ResultScreenTest {
protected:
    void SetUp() override
    {
        ResultScreenTest::SetUp();
        // The 22 clips are numbered 0 to 21, and "best" uses the last. Layers that move together
        // share a number, as the three buttons do with 11.
        layout = makeFile(22, {{"bg_color", {0, 1}},         {"rays", {2, 3}},
                               {"panel", {4}},               {"gubbo", {5}},
                               {"score_transform", {6}},     {"fx_1", {7, 8}},
                               {"fx_3", {9, 10}},            {"_button1_transform", {11}},
                               {"_button2_transform", {11}}, {"_button3_transform", {11}},
                               {"star_row", {12}},           {"star_1", {13}},
                               {"star_2", {14}},             {"star_3", {15}},
                               {"_container_text_hint", {16}}, {"_container_btn_hint", {16}},
                               {"_container_medal_won_loop", {17, 18, 19}},
                               {"_container_requirement_center", {17, 18, 19}},
                               {"medal_plus", {17, 18, 19}}, {"clover", {20}},
                               {"best", {21}}});
        hintButton = makeFile(3, {{"button", {1, 2}}});
        // Read before the hook is replaced, both to pass on other resources and to restore it in
        // TearDown.
        previous = ElementFactoryHooks::loadedElement;
        // The same object is returned at every request, not a copy, so two screens alive in one
        // test would share one layout.
        ElementFactoryHooks::loadedElement = [this](int64_t resource) -> BaseElement* {
            if (resource == FL_GAME_RESULT_SCREEN)
                return layout;
            if (resource == FL_GAME_BTN_HINT)
                return hintButton;
            return previous ? previous(resource) : nullptr;
        };
        LevelNeighbours::setLevelsMode(1);
    }

    void TearDown() override
    {
        LevelNeighbours::setLevelsMode(0);
        // The hook captures this fixture and returns its two files, so it goes before they are
        // released.
        ElementFactoryHooks::loadedElement = previous;
        layout->release();
        hintButton->release();
        ResultScreenTest::TearDown();
    }

    ResultScreen* makeClassic()
    {
        ResultScreen* screen = ResultScreen::alloc()->initWith(this);
        root->addChild(screen);
        return screen;
    }

    // The score follows the stars, so three stars show 3000. The clock is zeroed after the show,
    // which makes later times count from it even when a screen is shown again.
    void showClassic(ResultScreen* screen, int32_t stars, bool noHint)
    {
        win(0, stars, 0);
        screen->onShowWith(false, false, 20.0f, 500, stars * 1000, noHint);
        now = 0.0f;
    }

    FlashAnimation* layout = nullptr;
    FlashAnimation* hintButton = nullptr;
    std::function<BaseElement*(int64_t)> previous;
};

// A slot's sound is due at its length less 0.3 seconds: 1.0, 1.4 and 1.8 give 0.7, 1.1 and 1.5.
TEST_F(ClassicResultScreenTest, EachStarRingsThreeTenthsBeforeItsSlotEnds)
{
    ResultScreen* screen = makeClassic();
    struct Case {
        int32_t stars = 0;
        std::vector<float> times;
    };
    // The star count falls from case to case on one screen, so a sound left over from an earlier
    // show would be noticed.
    const Case cases[] = {{3, {0.7f, 1.1f, 1.5f}}, {1, {0.7f}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        sounds->played.clear();
        showClassic(screen, c.stars, true);
        step(2.5f);
        const std::vector<float> times = starSoundTimes();
        // The sizes must match before the loop, which indexes both lists with one counter.
        ASSERT_EQ(times.size(), c.times.size());
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i], c.times[i], 1.5f * kFrame) << i;
    }
}

TEST_F(ClassicResultScreenTest, TheHintOfferFollowsTheLevelsModeAndTheStoredStars)
{
    struct Case {
        const char* name = nullptr;
        int32_t levelsMode = 0;
        int32_t pack = 0;
        int32_t level = 0;
        int32_t storedStars = 0;
        int32_t stars = 0;
        bool noHint = false;
        bool offered = false;
    };
    // In mode 1 the stored stars decide, so a level stored with three gets no offer though two
    // were won now. In mode 0 the stars just won decide. Levels count from zero: level 4 is the
    // fifth, level 5 the sixth.
    const Case cases[] = {
        {"map levels, a level to improve", 1, 1, 3, 2, 2, false, true},
        {"map levels, stored with three stars", 1, 1, 3, 3, 2, false, false},
        {"map levels, the first five of the first pack", 1, 0, 4, 0, 1, false, false},
        {"map levels, the sixth of the first pack", 1, 0, 5, 0, 1, false, true},
        {"other levels, three stars now", 0, 1, 3, 0, 3, false, false},
        {"other levels, two stars now", 0, 1, 3, 0, 2, false, true},
        {"no hint solution", 0, 1, 3, 0, 1, true, false},
    };
    ResultScreen* screen = makeClassic();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelNeighbours::setLevelsMode(c.levelsMode);
        setCurrentPackAndLevel({c.pack, c.level});
        setLevelStars(c.pack, c.level, c.storedStars);
        // The events are cleared per case, so an offer announced in an earlier one can't count for
        // this show.
        events.clear();
        showClassic(screen, c.stars, c.noHint);
        EXPECT_EQ(screen->hintFrame->isEnabled(), c.offered);
        const bool told = std::find(events.begin(), events.end(), ResultScreen::HINT_OFFER_SHOWN) != events.end();
        EXPECT_EQ(told, c.offered);
    }
}

TEST_F(ClassicResultScreenTest, ThreeStarsBringConfettiAndTheStarEffect)
{
    ResultScreen* screen = makeClassic();
    showClassic(screen, 3, true);
    const float ended = timeUntil([&] { return !screen->resultAnimation->isTimelinePlaying(5); }, 2.0f);
    ASSERT_GT(ended, 0.0f);
    const float confetti = timeUntil([&] { return screen->confetti->isEnabled(); }, 3.0f);
    ASSERT_GT(confetti, 0.0f);
    // Both moments are noticed on a frame step and each may be late, hence a tolerance of two
    // frames.
    EXPECT_NEAR(confetti - ended, 1.966f, 2.0f * kFrame);
    EXPECT_FALSE(screen->threeStars) << "the second star's end started the three-star effect";
    EXPECT_TRUE(screen->fxBack->visible);
}

// One screen is shown twice, so the second show has to switch the bouncing off, not merely leave
// it unset.
TEST_F(ClassicResultScreenTest, TheNextButtonBouncesOnTheFirstLevelOnly)
{
    ResultScreen* screen = makeClassic();
    setCurrentPackAndLevel({0, 0});
    showClassic(screen, 1, true);
    EXPECT_TRUE(screen->nextButton->bouncing);
    setCurrentPackAndLevel({0, 1});
    showClassic(screen, 1, true);
    EXPECT_FALSE(screen->nextButton->bouncing);
}

} // namespace
