/*
 * Builds popups and their parts through PopupFactory and checks the labels, buttons, sizes and
 * pixels that result. Most tests read the element tree straight after creation; those about
 * presses or drawing first show the popup and step the root's updates. Labels are compared in the
 * order labelTexts collects them, so some checks depend on their position in the list.
 */
#include "game/scene/LevelChallenge.h"
#include "game/widgets/ButtonLock.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "game/widgets/screen/UpperPopups.h"
#include "nxkit/text/RichText.h"
#include "nxkit/ui/Button.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/PopupDelegate.h"
#include "nxkit/ui/VBox.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"
#include "tests/game/widgets/render/PopupProbes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

long countOf(const std::vector<std::string>& all, const std::string& text)
{
    return std::count(all.begin(), all.end(), text);
}

class UpperPopupsTest : public BundleWidgetsTest {
protected:
    // The fonts and images used by the popups are loaded up front, and a failed load stops the
    // setup. The button lock is one shared instance, so it is opened here in case something
    // earlier left it closed.
    void SetUp() override
    {
        BundleWidgetsTest::SetUp();
        for (int64_t resource : {IMG_HUD, FL_HUD, FNT_SMALL_FONT, IMG_MENU_END_GAME_POPUP, IMG_STORE_F2P})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        ButtonLock::instance().locked = false;
    }

    // Steps the root in frames of a sixtieth of a second, so a popup has to be under the root to
    // be updated. The small margin absorbs rounding: for 0.5 seconds, 30 steps may add up to
    // slightly less than 0.5, and without the margin a 31st would run.
    void advance(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f)
            root->update(1.0f / 60.0f);
    }
};

TEST_F(UpperPopupsTest, TutorialGiftShowsTheTotalAndThreeOfEachKind)
{
    RecordingPopupDelegate delegate;
    Mok2Popup* popup = PopupFactory::createPowerupsTutorialPopup(&delegate);
    const std::vector<std::string> all = labelTexts(popup);
    EXPECT_EQ(countOf(all, "Here are 9 free power-ups to start you off!"), 1);
    const std::vector<BaseElement*> badgeRows = embeddedElements(popup);
    ASSERT_EQ(badgeRows.size(), 1u) << "the row of badges";
    EXPECT_EQ(labelTexts(badgeRows[0]), (std::vector<std::string>{"3", "3", "3"})) << "one badge per kind";
    std::vector<Button*> buttons;
    collectElements(popup, buttons);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->buttonId, 1);
    popup->showIn(root);
    advance(1.0f);
    // The press goes straight to the button's delegate, without a touch, so the test does not
    // depend on where the button is drawn.
    buttons[0]->delegate->onButtonPressed(1);
    advance(0.5f);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"button 1"}));
    // Half a second after the press the popup is still attached: it reports the press and does not
    // close itself.
    EXPECT_EQ(popup->parent, root) << "the delegate decides";
}

TEST_F(UpperPopupsTest, BadgeCarriesItsCountAtFullSize)
{
    BaseElement* badge = PopupFactory::createPowerupCounter(3, IMG_HUD_bomb, 0.0f, 0.0f);
    EXPECT_EQ(labelTexts(badge), (std::vector<std::string>{"3"}));
    ASSERT_GT(badge->childrenCount(), 0);
    EXPECT_FLOAT_EQ(badge->getChild(0)->scaleX, 1.0f) << "the clip's final pose, not its first, shrunken one";
    root->addChild(badge);
    drawFrame();
    // Placed at 0, 0, the badge still has to cover the middle of the render area with nearly
    // opaque pixels.
    EXPECT_GT(readPixel(kRenderSize / 2, kRenderSize / 2).a, 200) << "the badge is drawn";
}

TEST_F(UpperPopupsTest, WinterGiftWithoutAStorePictureStillShowsItsText)
{
    RecordingPopupDelegate delegate;
    Mok2Popup* popup = PopupFactory::createWinterSetGiftPopup(&delegate);
    EXPECT_EQ(countOf(labelTexts(popup), "A winter gift for you! This festive set is yours to keep."), 1);
    EXPECT_EQ(popup->delegate, &delegate);
}

TEST_F(UpperPopupsTest, ProgressCounterPrintsBothNumbersAsTheyAre)
{
    struct Case {
        const char* name;
        int value, maximum;
        const char* text;
    };
    // The value is neither capped at the maximum nor hidden when both are zero: 25 of 20 prints as
    // "25/20".
    const Case cases[] = {{"part", 12, 20, "12/20"}, {"none", 0, 0, "0/0"}, {"above the maximum", 25, 20, "25/20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(labelTexts(PopupFactory::createProgressCounter(IMG_MENU_END_GAME_POPUP_medal, c.value, c.maximum)),
                  (std::vector<std::string>{c.text}));
    }
}

TEST_F(UpperPopupsTest, GameCompletedCountsAchievementsAndMedals)
{
    Mok2Popup* popup = PopupFactory::createGameCompletedPopup();
    const std::vector<std::string> all = labelTexts(popup);
    EXPECT_EQ(countOf(all, "You have finished every level! What a journey."), 1);
    ASSERT_EQ(all.size(), 3u) << "title and two counters";
    EXPECT_EQ(all[1], "0/0") << "no achievements registered";
    // Only the medals held are compared, since the maximum depends on the levels in the sample
    // bundle.
    EXPECT_EQ(all[2].substr(0, 2), "0/") << "a fresh player has no medals";
}

TEST_F(UpperPopupsTest, ChallengeListsItsGoalsWithPlusesBetween)
{
    struct Case {
        const char* name;
        int ropes, score, stars;
        long goals;
    };
    // A value of -1 leaves that goal out, so 3, -1, -1 gives one goal and no plus, while 3, 500, 2
    // gives three goals and two pluses.
    const Case cases[] = {{"one goal", 3, -1, -1, 1}, {"three goals", 3, 500, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelChallenge challenge;
        challenge.maxRopes = c.ropes;
        challenge.minScore = c.score;
        challenge.desiredStars = c.stars;
        // Checked first, because the number of pluses expected below is derived from this number
        // of goals.
        ASSERT_EQ(static_cast<long>(challenge.createCompactGoalItems().size()), c.goals);
        Mok2Popup* popup = PopupFactory::createLevelChallengePopup(challenge);
        const std::vector<std::string> all = labelTexts(popup);
        EXPECT_EQ(countOf(all, "Level challenge"), 1);
        EXPECT_EQ(countOf(all, "+"), c.goals - 1);
        std::vector<VBox*> boxes;
        collectElements(popup, boxes);
        ASSERT_FALSE(boxes.empty());
        // The height follows the first box found in the popup: a box 200 high gives a popup of
        // 290.
        EXPECT_FLOAT_EQ(popup->height, 40.0f + 50.0f + boxes.front()->height) << "grown with the goals, not shrunk";
    }
}

TEST_F(UpperPopupsTest, ChallengePopupDrawsItsFrameOverTheDimmedScreen)
{
    LevelChallenge challenge;
    challenge.maxRopes = 2;
    Mok2Popup* popup = PopupFactory::createLevelChallengePopup(challenge);
    // the 560-wide popup drawn at a tenth in the middle of the 64 × 64 area
    BaseElement* holder = BaseElement::createWithSize(kRenderSize, kRenderSize);
    // At this scale the popup is 56 pixels wide, so it fits in the 64 with about 4 pixels free on
    // either side.
    holder->setScale(0.1f);
    root->addChild(holder);
    popup->showIn(holder);
    advance(0.7f);
    drawFrame();
    const Pixel frame = readPixel(kRenderSize / 2, kRenderSize / 2 - 1);
    EXPECT_EQ(frame.a, 255) << "the frame or its panel";
    // This corner pixel lies in the free margin beside the popup, so it shows the dimming alone.
    const Pixel dim = readPixel(1, 1);
    EXPECT_EQ(dim.r, 0);
    // Blending multiplies the half alpha by itself: 0.5 × 0.5 × 255 is about 64. The tolerance of
    // 2 covers rounding.
    EXPECT_NEAR(dim.a, 64, 2) << "half-black blended over a clear frame";
}

} // namespace
