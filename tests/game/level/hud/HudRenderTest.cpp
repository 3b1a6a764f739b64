/*
 * Draws the level's overlays into the headless framebuffer and compares single pixels with the
 * fills of the sample art. The tests hang an element on the fixture's root, let its animation run
 * where one matters, draw a frame and probe points worked out from the art's quads. The level
 * itself is not drawn: the clear colour takes its place, so a probe that reads it proves nothing
 * covers that point. Probe positions are tied to the 640 × 960 screen and to the layout of the
 * quads, so a change to either moves them.
 */
#include "game/shell/PurchaseHelper.h"
#include "game/level/hud/GameHud.h"
#include "game/level/hud/GameHudDelegate.h"
#include "game/level/hud/PauseScreen.h"
#include "game/level/hud/PauseScreenDelegate.h"
#include "game/level/hud/PowerGiftPopup.h"
#include "game/level/hud/PowerList.h"
#include "game/level/hud/PowerupPopup.h"
#include "game/scene/LevelNeighbours.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "nxkit/ui/Image.h"
#include "tests/game/level/hud/HudFixture.h"
#include "tests/game/widgets/render/WidgetsRenderFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The sample art's fills (assets/colours.txt) and the level's background.
const Pixel kBackground{188, 230, 178, 255};
const Pixel kStarEmpty{0x8C, 0x8C, 0x99, 255};
const Pixel kStarCollected{0xFF, 0xD6, 0x33, 255};
const Pixel kPause{0x3C, 0x78, 0xD8, 255};
const Pixel kRestart{0xE6, 0x91, 0x38, 255};
const Pixel kSlot{0x6A, 0xA8, 0x4F, 255};
const Pixel kBadge{0xCC, 0x33, 0x44, 255};
const Pixel kStore{0x8E, 0x7C, 0xC3, 255};
const Pixel kExpand{0x45, 0x81, 0x8E, 255};
// the tray is a light, half-clear shelf over the level: its top edge where it shows beside the buttons
const Pixel kTray{154, 170, 150, 195};
const Pixel kRoundButton{0xF2, 0xA3, 0x3A, 255};
const Pixel kPopupFrame{0xF6, 0xEB, 0xD2, 255};
const Pixel kGiftShine{0xFF, 0xF2, 0xCC, 255};
const Pixel kAnnouncedBalloon{0xE0, 0x66, 0x66, 255};
const Pixel kMissionCard{0xF3, 0xE9, 0xD2, 255};

/// Half black over the colour; the framebuffer's alpha blends too (1 × 0.5 + 0.5 × 0.5).
Pixel dimmed(const Pixel& p)
{
    // Integer halves, rounded down: the background 188, 230, 178 becomes 94, 115, 89. The alpha of
    // 0.75 comes to 191 of 255.
    return {static_cast<uint8_t>(p.r / 2), static_cast<uint8_t>(p.g / 2), static_cast<uint8_t>(p.b / 2), 191};
}

// The tests here look only at pixels, so what the HUD reports is dropped, as is what the pause
// screen reports below.
struct NoHudEvents : GameHudDelegate {
    void onHudEvent(int32_t) override {}
};

struct NoPauseEvents : PauseScreenDelegate {
    void onPauseScreenEvent(int32_t) override {}
};

class HudRenderTest : public HudTest {
protected:
    void TearDown() override
    {
        // The levels mode is static and the fixture's SetUp does not reset it, so the mode 2 of
        // the pause test would otherwise carry over into the next test.
        LevelNeighbours::setLevelsMode(0);
        HudTest::TearDown();
    }

    GameHud* makeHud()
    {
        GameHud* hud = GameHud::alloc()->initWith(&hudEvents, nullptr);
        hud->autorelease();
        // Updates and draws start at the root, so the HUD moves and shows only as its child.
        root->addChild(hud);
        return hud;
    }

    // The same 188, 230, 178 as kBackground, given as fractions of 255, so an uncovered pixel
    // reads back as that constant.
    void drawLevelFrame() { drawFrame(188.0f / 255.0f, 230.0f / 255.0f, 178.0f / 255.0f); }

    static Vector centre(ResourceId quad) { return Image::getQuadCenter(quad); }

    // Members rather than locals, so they still exist when the base TearDown releases the root
    // along with a HUD or pause screen that was handed their address.
    NoHudEvents hudEvents;
    NoPauseEvents pauseEvents;
};

TEST_F(HudRenderTest, StarSlotsButtonsAndTheCollapsedRow)
{
    PurchaseHelper::setAmount(PurchaseHelper::makeItemId("balloons"), 3);
    GameHud* hud = makeHud();
    hud->setHintsAvailable(true);
    advance(0.1f);
    drawLevelFrame();
    keepScreenshot("hud-collapsed");
    const Vector star1 = centre(IMG_HUD_M_star_01);
    const Vector star3 = centre(IMG_HUD_M_star_03);
    const Vector pause = centre(IMG_HUD_btn_pause);
    const Vector restart = centre(IMG_HUD_btn_restart);
    const Vector shop = centre(IMG_HUD_M_slot_shop);
    // The spacing of two neighbouring places in the row. Collapsed, the expand button stands one
    // such step left of its own quad, next to the front place, so its probes subtract this
    // distance.
    const float distance = centre(IMG_HUD_M_slot_01).x - shop.x;
    const Vector expand = centre(IMG_HUD_M_slot_maximize);
    // an empty star is an outline: the level shows through its middle, the outline fills its top point
    const int32_t starTip = int32_t(0.67f * std::min(Image::getQuadSize(IMG_HUD_star_empty).x,
                                                     Image::getQuadSize(IMG_HUD_star_empty).y) / 2.0f);
    // The hint button's face is read up and to the left of the centre and its badge down and to
    // the right, so neither probe lands on the other.
    expectProbes({
        {"first star slot, empty", int32_t(star1.x), int32_t(star1.y), kBackground},
        {"its outline", int32_t(star1.x), int32_t(star1.y) - starTip, kStarEmpty},
        {"third star slot, empty", int32_t(star3.x), int32_t(star3.y), kBackground},
        {"pause button", int32_t(pause.x), int32_t(pause.y), kPause},
        {"restart button", int32_t(restart.x) - 20, int32_t(restart.y), kRestart},
        {"the hint button's face in the collapsed front place", int32_t(shop.x) - 34, int32_t(shop.y) - 20, kSlot},
        {"its badge above it", int32_t(shop.x) + 34, int32_t(shop.y) + 34, kBadge},
        {"the expand button beside it", int32_t(expand.x - distance) - 20, int32_t(expand.y), kExpand},
        {"the tray behind them", int32_t(expand.x - distance), 868, kTray},
        {"the rest of the row off screen", 320, 900, kBackground},
    });

    // The centre that read as background above must now be filled. The third star is read at its
    // tip, where an empty star has its outline, to show that only the first one changed.
    hud->onStarCollected(1);
    advance(0.6f);
    drawLevelFrame();
    expectProbes({{"first star collected", int32_t(star1.x), int32_t(star1.y), kStarCollected},
                  {"third star still empty", int32_t(star3.x), int32_t(star3.y) - starTip, kStarEmpty}});
}

TEST_F(HudRenderTest, TheOpenRowShowsEveryButtonWithItsBadgeOnTop)
{
    GameHud* hud = makeHud();
    // The half second lets the row finish opening. From then on the buttons stand on their own
    // quads, so these probes need no shift by the slot spacing.
    hud->expandPowerList();
    advance(0.5f);
    drawLevelFrame();
    keepScreenshot("hud-expanded");
    const Vector shop = centre(IMG_HUD_M_slot_shop);
    const Vector balloons = centre(IMG_HUD_M_slot_02);
    const Vector teleports = centre(IMG_HUD_M_slot_04);
    expectProbes({
        {"store", int32_t(shop.x) - 20, int32_t(shop.y), kStore},
        {"balloons face", int32_t(balloons.x) - 34, int32_t(balloons.y) - 20, kSlot},
        {"balloons badge", int32_t(balloons.x) + 34, int32_t(balloons.y) + 34, kBadge},
        {"teleports face", int32_t(teleports.x) - 34, int32_t(teleports.y) - 20, kSlot},
    });
}

TEST_F(HudRenderTest, FruitChallengeDrawsNoStars)
{
    // Neither the game mode nor the fruit target needs undoing here: the fixture's SetUp sets the
    // mode to 0 and resets the challenges before the next test.
    GameState::instance()->setGameMode(1);
    LevelChallenge::fruitChallengeInstance().minFruits = 5;
    GameHud* hud = makeHud();
    hud->onFruitsChanged(1);
    drawLevelFrame();
    keepScreenshot("hud-fruits");
    const Vector star3 = centre(IMG_HUD_M_star_03);
    // This is the quad's offset and not its centre, so the probe goes 6 right and 4 down from it
    // to land inside the box.
    const Vector box = Image::getQuadOffset(IMG_COUNTER_M_fruit_marker);
    expectProbes({{"no third star", int32_t(star3.x), int32_t(star3.y) - 20, kBackground},
                  {"the fruit box where the stars would be", int32_t(box.x) + 6, int32_t(box.y) + 4,
                   Pixel{0x2E, 0x40, 0x57, 255}}});
}

TEST_F(HudRenderTest, ThePauseScreenDimsTheLevelUnderItsButtons)
{
    // In this mode the next-level button is shown, and the row takes the places of the quads
    // ending in 3inline, which the probes below use.
    LevelNeighbours::setLevelsMode(2);
    LevelChallenge& challenge = LevelChallenge::challengeInstance();
    // Asking for three stars gives the challenge a condition; without one the pause screen shows
    // no mission card to probe.
    challenge.desiredStars = 3;
    // Added before the pause screen, so it is drawn beneath it and its pause button can be probed
    // through the dim.
    makeHud();
    PauseScreen* screen = PauseScreen::alloc()->initWith(&pauseEvents, nullptr);
    screen->autorelease();
    root->addChild(screen);
    // Puts the screen in the hidden state it has at a level's start, so the show below fades in
    // from there.
    screen->hide(true);
    screen->show(challenge, false);
    advance(0.4f);
    drawLevelFrame();
    keepScreenshot("pause");
    // With no banner open the inner panel sits higher by this amount. Each probe on the panel
    // therefore subtracts it from the quad's y, while the dimmed level and the HUD's pause button
    // stay where they are.
    const float room = PauseScreen::bannerRoom();
    const Vector resume = centre(IMG_PROMO_M_resume);
    const Vector map = centre(IMG_PROMO_M_lvl_select);
    const Vector next = centre(IMG_PROMO_M_next_3inline);
    const Vector sound = centre(IMG_PROMO_M_sound_3inline);
    const Vector card = centre(IMG_MISSION_INFO_M_mission_pause);
    expectProbes({
        {"dimmed level", 600, 600, dimmed(kBackground)},
        {"dimmed pause button", int32_t(centre(IMG_HUD_btn_pause).x), 48, dimmed(kPause)},
        {"resume", int32_t(resume.x) - 40, int32_t(resume.y - room), kRoundButton},
        {"map", int32_t(map.x) - 40, int32_t(map.y - room), kRoundButton},
        {"next level", int32_t(next.x) - 30, int32_t(next.y - room), kRoundButton},
        {"resume icon", int32_t(resume.x), int32_t(resume.y - room), Pixel{0x3C, 0x9A, 0x4E, 255}},
        {"map icon", int32_t(map.x), int32_t(map.y - room), Pixel{0x3D, 0x6F, 0xB6, 255}},
        {"next level icon, a white arrow", int32_t(next.x), int32_t(next.y - room), Pixel{255, 255, 255, 255}},
        {"sound toggle", int32_t(sound.x) - 30, int32_t(sound.y - room), kRoundButton},
        {"mission card", int32_t(card.x) + 10, int32_t(card.y - room - 100 - 20 - 55), kMissionCard},
    });
    // the toggle's icon, a white note, on its face and not at the screen's edge
    int32_t note = 0;
    // Counts white over a 40 × 40 square, 1600 pixels, around the toggle's centre, so the test
    // does not depend on where exactly the note's strokes fall.
    for (int32_t y = int32_t(sound.y - room) - 20; y < int32_t(sound.y - room) + 20; ++y)
        for (int32_t x = int32_t(sound.x) - 20; x < int32_t(sound.x) + 20; ++x)
            note += samePixel(readPixel(x, y), Pixel{255, 255, 255, 255}, 30) ? 1 : 0;
    EXPECT_GT(note, 20) << "the sound toggle's icon";

    // This hide is animated, so the point reads as plain background only after the fade has run.
    screen->hide(false);
    advance(0.4f);
    drawLevelFrame();
    expectProbes({{"the level again", 600, 600, kBackground}});
}

TEST_F(HudRenderTest, TheGiftPopupAndTheAnnouncement)
{
    PowerGiftPopup* gift = PowerGiftPopup::create(2);
    ASSERT_NE(gift, nullptr);
    gift->showIn(root);
    advance(1.0f);
    drawLevelFrame();
    keepScreenshot("gift");
    // The popup is centred on the 960 high screen. With its height of 360 the top is 480 - 180 =
    // 300, which puts the frame probe at y 340 and the gift at y 470.
    const float top = 480.0f - gift->height / 2.0f;
    const float giftY = top + 70.0f + 100.0f;
    expectProbes({
        {"frame", 320, int32_t(top) + 40, kPopupFrame},
        {"the gift's shine", int32_t(320 - 200 - 80), int32_t(giftY), kGiftShine},
        {"the dim beside the popup", 5, 480, dimmed(kBackground)},
    });
    // Taken away first, since its dim would darken the background expected beside the
    // announcement.
    root->removeChild(gift);

    PowerupPopup* announcement = PowerupPopup::alloc()->initWith(2);
    announcement->autorelease();
    root->addChild(announcement);
    // Probed early, because this announcement removes itself within a second.
    advance(0.1f);
    drawLevelFrame();
    keepScreenshot("announcement");
    expectProbes({{"the balloons' announcement", 320, 480, kAnnouncedBalloon}, {"beside it", 40, 480, kBackground}});
}

} // namespace

// Held down, the pause and restart buttons show their pressed faces: a little darker, with the same pictogram in
// white; let go, the idle face comes back.
TEST_F(HudRenderTest, APressedButtonShowsItsDarkerFaceWithItsPictogram)
{
    GameHud* hud = makeHud();
    advance(0.1f);
    struct Case {
        const char* name;
        AnimatedButtonEx* button;
        ResourceId quad;
        Pixel idle;
    };
    const Case cases[] = {{"pause", hud->getPauseButton(), IMG_HUD_btn_pause, kPause},
                          {"restart", hud->getRestartButton(), IMG_HUD_btn_restart, kRestart}};
    // the painter's pressed faces are the idle colour times 0.82
    auto pressed = [](const Pixel& p) {
        // Rounded to the nearest value: the pause blue 60, 120, 216 becomes 49, 98, 177.
        auto c = [](uint8_t v) { return static_cast<uint8_t>(std::lround(v * 0.82f)); };
        return Pixel{c(p.r), c(p.g), c(p.b), 255};
    };
    // Both buttons belong to one HUD. Each pass ends with its button let go and idle again, so the
    // second press starts from an undisturbed row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector at = centre(c.quad);
        const NX::Touch touch{0, at.x, at.y};
        // If the button refused the touch, the pixel checks below would only be looking at the
        // idle face, so the test stops here.
        ASSERT_TRUE(c.button->onTouchDown(touch));
        advance(0.2f);
        drawLevelFrame();
        keepScreenshot(std::string("hud-pressed-") + c.name);
        // a point of the face left of the pictogram, inside the shrunk press
        EXPECT_PIXEL(readPixel(int32_t(at.x) - 22, int32_t(at.y)), pressed(c.idle), 4) << "the pressed face";
        // Counted over the 32 × 32 square around the centre, 1024 pixels. The face probe at 22
        // left of the centre lies outside this square.
        int white = 0;
        for (int32_t y = int32_t(at.y) - 16; y < int32_t(at.y) + 16; ++y)
            for (int32_t x = int32_t(at.x) - 16; x < int32_t(at.x) + 16; ++x)
                white += samePixel(readPixel(x, y), Pixel{255, 255, 255, 255}, 8);
        EXPECT_GT(white, 60) << "its pictogram";
        c.button->onTouchUp(touch);
        advance(0.4f);
        drawLevelFrame();
        EXPECT_PIXEL(readPixel(int32_t(at.x) - 22, int32_t(at.y)), c.idle, 4) << "the idle face again";
    }
}
