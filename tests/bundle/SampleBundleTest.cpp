#include "nxbuild_generated/PsdLayerTable.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/OALSound.h"
#include "nxkit/app/ResourceHooks.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/ResourceMgrDelegate.h"
#include "nxkit/app/Strings.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/Timeline.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/support/TenLanguagesApplication.h"
#include "tests/ui/render/RenderTest.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

class CompletionDelegate : public ResourceMgrDelegate {
public:
    void onResourceLoaded(int64_t) override {}
    void onAllResourcesLoaded() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
        done.notify_all();
    }
    void wait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [this] { return finished; });
    }

    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};

constexpr Pixel kClear{0, 0, 0, 0};

/// A point of a picture and the pixel it must show there.
struct ShapeCase {
    const char* path;
    int64_t texture;
    float fx;
    float fy;
    Pixel expected;
    const char* what;
};

Pixel quadPixel(Texture2D* texture, const char* path, float fx, float fy);

/// The generated bundle as the assets, a manager of the generated table at class 2, and a GL context.
class SampleBundleTest : public testing::Test {
protected:
    void SetUp() override
    {
        NX3::Services::instance()->releaseAll();
        setenv("NXKIT_ASSETS", NX_BUNDLE_DIR, 1);
        NX3::Services::instance()->set<NX3::IFileSystem>(std::make_shared<NX3::LinuxFileSystem>());
        application = new TenLanguagesApplication();
        preferences = (new Preferences())->init();
        ASSERT_TRUE(useRenderContext()) << "no GL context";
        NX3::Services::instance()->set<TextureRebindingTracker>(std::make_shared<TextureRebindingTracker>());
        setRenderViewport();
        manager = (new ResourceMgr())->init();
        manager->setResourceTable(ResourceCatalogue);
        manager->scaleTable[5] = 2.0f;
        manager->currentClass = 2;
        const int32_t fallback[] = {5};
        manager->setFallbackClasses(fallback, 1);
        installResourceHooks(manager);
    }

    void TearDown() override
    {
        uninstallResourceHooks(manager);
        manager->release();
        ZAutoreleasePool::drain();
        preferences->release();
        delete application;
        NX3::Services::instance()->releaseAll();
        unsetenv("NXKIT_ASSETS");
    }

    /// The object is there and its content was decoded.
    void expectDecoded(int64_t number)
    {
        ZObject* object = manager->getResource(number);
        ASSERT_NE(object, nullptr) << "not loaded";
        const ResourceKind kind = ResourceCatalogue.at(number).first->kind;
        if (kind == ResourceKind::Texture) {
            auto* texture = dynamic_cast<Texture2D*>(object);
            ASSERT_NE(texture, nullptr);
            EXPECT_TRUE(texture->hasImage);
            EXPECT_GT(texture->width, 0u);
        } else if (kind == ResourceKind::Sound || kind == ResourceKind::Music) {
            auto* sound = dynamic_cast<OALSound*>(object);
            ASSERT_NE(sound, nullptr);
            EXPECT_EQ(sound->channels, 1);
            EXPECT_GT(sound->dataSize, 0u);
        } else if (kind == ResourceKind::ElementFile) {
            EXPECT_NE(dynamic_cast<BaseElement*>(object), nullptr);
        } else if (kind == ResourceKind::DataFile) {
            auto* data = dynamic_cast<ZData*>(object);
            ASSERT_NE(data, nullptr);
            EXPECT_GT(data->length, 0);
        }
    }

    Texture2D* loadTexture(int64_t number)
    {
        return dynamic_cast<Texture2D*>(manager->loadResource(number, true));
    }

    template <size_t N>
    void expectPictures(const ShapeCase (&cases)[N])
    {
        glDisable(GL_BLEND);
        for (const ShapeCase& c : cases) {
            SCOPED_TRACE(std::string(c.path) + ": " + c.what);
            Texture2D* texture = loadTexture(c.texture);
            ASSERT_NE(texture, nullptr);
            EXPECT_PIXEL(quadPixel(texture, c.path, c.fx, c.fy), c.expected, 17);
        }
    }

    TenLanguagesApplication* application = nullptr;
    Preferences* preferences = nullptr;
    ResourceMgr* manager = nullptr;
};

/// The colour the generator fills a layer's quad with (FNV-1a of the layer name, kept light).
Pixel layerColour(const std::string& layer)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : layer)
        h = (h ^ c) * 16777619u;
    return Pixel{uint8_t(0x80 | (h & 0x7F)), uint8_t(0x80 | ((h >> 8) & 0x7F)), uint8_t(0x80 | ((h >> 16) & 0x7F)), 255};
}

TEST_F(SampleBundleTest, EveryGroupLoadsInTheBackground)
{
    for (const std::vector<int64_t>* group : ALL_RESOURCE_GROUPS) {
        CompletionDelegate delegate;
        manager->resetQueue();
        manager->delegate = &delegate;
        manager->loadResources(*group);
        manager->loadQueuedInBackground();
        delegate.wait();
        EXPECT_EQ(manager->getLoadingProgress(), 100.0f);
        for (int64_t number : *group) {
            SCOPED_TRACE(number);
            expectDecoded(number);
        }
        manager->delegate = nullptr;
        manager->unloadResources(*group);
        ZAutoreleasePool::drain();
    }
}

// The game keeps the common group loaded from start-up on and loads the others over it (the level's gadgets over the
// game group too, as the level screen does): the element files of each group find every picture they name, so none
// logs an image made without its texture.
TEST_F(SampleBundleTest, EveryGroupLoadsOverTheCommonOneWithoutAFault)
{
    auto load = [this](const std::vector<int64_t>& group) {
        RecordingLogObserver log;
        manager->resetQueue();
        manager->loadResources(group);
        manager->loadQueued(true);
        return log.faults();
    };
    EXPECT_EQ(load(GROUP_common), "") << "the common group";
    for (const std::vector<int64_t>* group : ALL_RESOURCE_GROUPS) {
        if (group == &GROUP_common || group == &GROUP_game)
            continue;
        if (group == &GROUP_level_element) {
            EXPECT_EQ(load(GROUP_game), "") << "the game group";
        }
        EXPECT_EQ(load(*group), "") << "a group of " << group->size() << " beginning with " << group->front();
        manager->unloadResources(*group);
        if (group == &GROUP_level_element)
            manager->unloadResources(GROUP_game);
        ZAutoreleasePool::drain();
    }
}

TEST_F(SampleBundleTest, StringsCarryTenLocales)
{
    Preferences::instance->setStringForKey(ZString::createWithUtf8("de"), Preferences::localeKey(), false);
    ASSERT_NE(manager->loadResource(STR_MENU, true), nullptr);
    ZString* last = manager->getString(STR_MENU_643);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getUtf8String(), "String 643 [de]");
    Preferences::instance->setStringForKey(ZString::createWithUtf8("en"), Preferences::localeKey(), false);
    ZString* comeBack = manager->getString(STR_MENU_617);
    ASSERT_NE(comeBack, nullptr);
    EXPECT_NE(comeBack->getUtf8String().find("%1"), std::string::npos);
}

TEST_F(SampleBundleTest, StartupElementsHaveTheirParts)
{
    auto* splash = dynamic_cast<BaseElement*>(manager->loadResource(FL_STARTUP_FLASK, true));
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->childrenCount(), 22);
    EXPECT_NE(splash->getChildWithName(FL_STARTUP_FLASK_pop_6b), nullptr);
    auto* loading = dynamic_cast<BaseElement*>(manager->loadResource(FL_LOADING, true));
    ASSERT_NE(loading, nullptr);
    for (const ZString* part : {FL_LOADING_jump_back, FL_LOADING_jump, FL_LOADING_flash})
        EXPECT_NE(loading->getChildWithName(part), nullptr) << part->getUtf8String();
}

// The level's element files: the character's 43 clips (the landing ones long enough for the squash) and its
// hat holders, the star's layers and its burst layer, the flashes' single clip; every clip ends.
TEST_F(SampleBundleTest, LevelElementsHaveTheirClips)
{
    auto clipLength = [](BaseElement* element, int32_t clip) {
        Timeline* timeline = element->getTimeline(clip);
        return timeline ? timeline->getLength() : 0.0f;
    };
    auto* gubbo = dynamic_cast<BaseElement*>(manager->loadResource(FL_GUBBO, true));
    ASSERT_NE(gubbo, nullptr);
    for (int32_t clip = 0; clip < 43; ++clip) {
        SCOPED_TRACE(clip);
        EXPECT_GE(clipLength(gubbo, clip), 0.3f - 1e-4f);
        EXPECT_LE(clipLength(gubbo, clip), 1.0f + 1e-4f);
    }
    for (const char* holder : {"hat_front", "hat_front_2", "hat_front_top", "hat_back", "hat_back_2"}) {
        BaseElement* layer = gubbo->getChildWithName(ZString::createWithCString(holder));
        ASSERT_NE(layer, nullptr) << holder;
        EXPECT_EQ(layer->childrenCount(), 0) << "empty until hats come";
    }
    auto* star = dynamic_cast<BaseElement*>(manager->loadResource(FL_STAR, true));
    ASSERT_NE(star, nullptr);
    for (const char* layer : {"star_flare", "expl_wave", "star_glow", "star_spark"})
        EXPECT_NE(star->getChildWithName(ZString::createWithCString(layer)), nullptr) << layer;
    for (int32_t clip = 0; clip < 4; ++clip)
        EXPECT_GT(clipLength(star, clip), 0.0f) << clip;
    for (int64_t flash : {FL_ROPE_PARTICLES, FL_CANDY_PARTICLES}) {
        auto* element = dynamic_cast<BaseElement*>(manager->loadResource(flash, true));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->childrenCount(), 1);
        EXPECT_GT(clipLength(element, 0), 0.0f);
    }
}

// The classic result screen's file: a clip per piece, the holders the screen fills where a player looks for them,
// and star clips each longer than the one before, since a star's sound rings near its clip's end.
TEST_F(SampleBundleTest, ClassicResultScreenHasItsPiecesAndHolders)
{
    ASSERT_NE(manager->loadResource(IMG_GAME_RESULT_SCREEN, true), nullptr);
    auto* screen = dynamic_cast<BaseElement*>(manager->loadResource(FL_GAME_RESULT_SCREEN, true));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTimelines()->count(), 22);
    EXPECT_FLOAT_EQ(screen->width, 640.0f);
    for (const char* part : {"gubbo", "score_transform", "fx_1", "fx_2", "fx_3", "fx", "_container_text_hint",
                             "_container_btn_hint", "_container_medal_won_loop", "medal_plus", "medal_equal",
                             "_container_requirement_left", "_container_requirement_center",
                             "_container_requirement_right", "bg_color"})
        EXPECT_NE(screen->getChildWithName(ZString::createWithCString(part)), nullptr) << part;
    // the buttons' clip played to its end leaves each holder in its place
    BaseElement* played = FlashAnimation::createCopyOfResource(FL_GAME_RESULT_SCREEN, true);
    ASSERT_NE(played, nullptr);
    played->playTimeline(11);
    played->update(1.0f);
    const float places[] = {-150.0f, 0.0f, 150.0f};
    int i = 0;
    for (const char* button : {"_button1_transform", "_button2_transform", "_button3_transform"}) {
        SCOPED_TRACE(button);
        BaseElement* holder = played->getChildWithName(ZString::createWithCString(button));
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(holder->visible);
        EXPECT_FLOAT_EQ(holder->x, places[i++]) << "left, middle and right of the screen";
        EXPECT_FLOAT_EQ(holder->y, 250.0f) << "under the score panel";
    }
    for (int32_t clip = 14; clip <= 15; ++clip)
        EXPECT_GT(screen->getTimeline(clip)->getLength(), screen->getTimeline(clip - 1)->getLength()) << clip;
    auto* hint = dynamic_cast<BaseElement*>(manager->loadResource(FL_GAME_BTN_HINT, true));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getTimelines()->count(), 3) << "the face pressed in clip 1 and released in clip 2";
}

TEST_F(SampleBundleTest, ElementTimelinesHaveTheLengthTheirRowAsks)
{
    // the flames' clips are half a second; a row without a length keeps one second
    auto* flames = dynamic_cast<BaseElement*>(manager->loadResource(FL_FLAMES, true));
    ASSERT_NE(flames, nullptr);
    ASSERT_EQ(flames->getTimelines()->count(), 3);
    for (int32_t clip = 0; clip < 3; ++clip)
        EXPECT_FLOAT_EQ(flames->getTimeline(clip)->getLength(), 0.5f) << "clip " << clip;
    for (const ZString* part : {FL_FLAMES_glow, FL_FLAMES_flame_01, FL_FLAMES_flame_02, FL_FLAMES_flame_03})
        EXPECT_NE(flames->getChildWithName(part), nullptr) << part->getUtf8String();
    // the gadgets' clips, which code sets looping
    struct GadgetRow {
        int64_t resource = 0;
        int32_t clips = 0;
        std::vector<const ZString*> parts;
    };
    const GadgetRow gadgets[] = {{FL_BALLOON, 12, {FL_BALLOON_small}},
                                 {FL_MAGNET, 4, {FL_MAGNET_add_glow, FL_MAGNET_fx_spiral}},
                                 {FL_THROWER, 7, {}},
                                 {FL_TRIGGER, 2, {}}};
    for (const GadgetRow& row : gadgets) {
        auto* element = dynamic_cast<BaseElement*>(manager->loadResource(row.resource, true));
        ASSERT_NE(element, nullptr) << row.resource;
        EXPECT_EQ(element->getTimelines()->count(), row.clips) << row.resource;
        for (const ZString* part : row.parts)
            EXPECT_NE(element->getChildWithName(part), nullptr) << part->getUtf8String();
    }
    auto* compass = dynamic_cast<BaseElement*>(manager->loadResource(FL_MAP_LOADING, true));
    ASSERT_NE(compass, nullptr);
    ASSERT_GE(compass->getTimelines()->count(), 1);
    EXPECT_FLOAT_EQ(compass->getTimeline(0)->getLength(), 1.0f);
}

TEST_F(SampleBundleTest, ButtonAnimationsHaveShortFiniteClips)
{
    struct Case {
        int64_t animation;
        int32_t clips = 0;
        int32_t layers = 0;
    };
    const Case kCases[] = {{FL_MENU_BUTTON_SHORT, 3, 1}, {FL_MENU_BUTTON_LONG, 6, 1}, {FL_MENU_BUTTON_ROUND, 3, 2},
                           {FL_POPUP, 3, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.animation);
        auto* animation = dynamic_cast<BaseElement*>(manager->loadResource(c.animation, true));
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->childrenCount(), c.layers);
        ASSERT_EQ(animation->timelinesCount(), c.clips);
        for (int32_t clip = 0; clip < c.clips; ++clip) {
            Timeline* timeline = animation->getTimeline(clip);
            ASSERT_NE(timeline, nullptr);
            EXPECT_EQ(timeline->loopType, Timeline::TIMELINE_NO_LOOP);
            EXPECT_GE(timeline->getLength(), 0.1f - 1e-4f) << clip;
            EXPECT_LE(timeline->getLength(), 0.3f + 1e-4f) << clip;
        }
    }
    // the round face's second layer plays only in the bounce clip, so the press-and-release copy drops it
    FlashAnimation* parts = createAnimationParts(FL_MENU_BUTTON_ROUND, {0, 1});
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->childrenCount(), 1);
}

/// The quad's pixel at fractions of its size, drawn so that the point lands inside the small render target.
Pixel quadPixel(Texture2D* texture, const char* path, float fx, float fy)
{
    const int32_t index = static_cast<int32_t>(PsdLayerTable.at(path).value & 0xFFFF);
    const Rect rect = texture->getQuadRect(index);
    const float x = std::floor(rect.width * fx), y = std::floor(rect.height * fy);
    const int centre = kRenderSize / 2;
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    texture->drawQuadAtPoint(index, false, centre - x, centre - y);
    return readPixel(centre, centre);
}

/// Each drawn quad shows the picture of its role in the art table, without its layer's name, whatever the pixel
/// format the table names (RGBA 8888, RGB 565, RGBA 4444, and the PVRTC backgrounds, which the bundle holds as RGBA):
/// a collected star its gold, a pressed close button its darker red beside the cross, a background its sky at the
/// top, a picture without a role a rounded tile of its layer's colour.
TEST_F(SampleBundleTest, AtlasQuadsShowTheirLayers)
{
    struct QuadCase {
        const char* path;
        int64_t texture;
        /// Where to look, in fractions of the quad.
        float fx;
        float fy;
        Pixel expected;
    };
    const QuadCase quads[] = {
        {"hud.psd/star_collected", IMG_HUD, 0.5f, 0.55f, {0xFF, 0xD6, 0x33, 255}},
        {"hud.psd/btn_pause", IMG_HUD, 0.12f, 0.5f, {0x3C, 0x78, 0xD8, 255}},
        {"popup.psd/close_button_press", IMG_POPUP, 0.5f, 0.85f, {177, 55, 48, 255}},
        {"numbers.psd/7", IMG_NUMBERS, 0.5f, 0.5f, layerColour("7")},
        {"loading.psd/pat_05", IMG_LOADING, 0.5f, 0.5f, layerColour("pat_05")},
        {"general_bgr.psd/general_bgr", IMG_MENU_GENERAL_BGR, 0.02f, 0.02f, layerColour("general_bgr")},
        {"back_01_forest.psd/bgr", IMG_FOREST_BACK, 0.02f, 0.02f, {0xBC, 0xE6, 0xB2, 255}},
        {"main_assets.psd/dumb", IMG_MAIN_MENU_BUTTONS, 0.5f, 0.5f, layerColour("dumb")},
    };
    glDisable(GL_BLEND);
    for (const QuadCase& c : quads) {
        SCOPED_TRACE(c.path);
        Texture2D* texture = loadTexture(c.texture);
        ASSERT_NE(texture, nullptr);
        // RGBA 4444 and RGB 565 atlases keep four to six bits a channel
        EXPECT_PIXEL(quadPixel(texture, c.path, c.fx, c.fy), c.expected, 17);
    }
}

/// The map's levels, gates and pot, the main menu's title, character and corners, and the missions list's card
/// read as what they are: a shape with its own outline (clear corners where a tile would be full), and each state
/// of a level in its own picture (an open level's candy, a locked level's padlock, a medal's dark round place).
TEST_F(SampleBundleTest, MapMenuAndMissionPicturesShowTheirShapes)
{
    const ShapeCase cases[] = {
        {"map_assets.psd/candy", IMG_MAP_ASSETS, 0.5f, 0.5f, {0xE8, 0x57, 0x2A, 255},
         "an open level: the candy's middle"},
        {"map_assets.psd/candy", IMG_MAP_ASSETS, 0.04f, 0.06f, kClear, "an open level: a round sweet, no tile"},
        {"map_assets.psd/locked_level", IMG_MAP_ASSETS, 0.5f, 0.72f, {0x7E, 0x8A, 0xA8, 255},
         "a locked level: the padlock's body"},
        {"map_assets.psd/locked_level", IMG_MAP_ASSETS, 0.5f, 0.115f, {0x4A, 0x52, 0x68, 255},
         "a locked level: its shackle"},
        {"map_assets.psd/locked_level", IMG_MAP_ASSETS, 0.06f, 0.06f, kClear,
         "a locked level: no tile behind the lock"},
        {"map_assets.psd/locked_level2", IMG_MAP_ASSETS, 0.5f, 0.115f, {0x4A, 0x52, 0x68, 255},
         "the second skin: a padlock too"},
        {"map_assets.psd/under_medal", IMG_MAP_ASSETS, 0.5f, 0.5f, {0, 0, 0, 128}, "a medal's place: a dark round"},
        {"map_assets.psd/under_medal", IMG_MAP_ASSETS, 0.05f, 0.05f, kClear, "a medal's place: round"},
        {"map_assets.psd/door_closed_01", IMG_MAP_ASSETS, 0.5f, 0.4f, {0x5A, 0x34, 0x18, 255},
         "a gate: its wooden door"},
        {"map_assets.psd/door_closed_01", IMG_MAP_ASSETS, 0.5f, 0.625f, {0x3A, 0x3A, 0x44, 255},
         "a gate: its iron band"},
        {"map_assets.psd/door_closed_01", IMG_MAP_ASSETS, 0.06f, 0.04f, kClear, "a gate: a rounded top"},
        {"map_assets.psd/door_open_01", IMG_MAP_ASSETS, 0.5f, 0.6f, {0x2A, 0x1A, 0x10, 255},
         "an open gate: the way through"},
        {"map_assets.psd/obj_gold_pot", IMG_MAP_ASSETS, 0.5f, 0.8f, {0x4A, 0x4A, 0x58, 255},
         "the pot of coins: its pot"},
        {"map_assets.psd/obj_gold_pot", IMG_MAP_ASSETS, 0.5f, 0.22f, {0xF2, 0xC2, 0x30, 255},
         "the pot of coins: its gold"},
        {"map_assets.psd/obj_gold_pot", IMG_MAP_ASSETS, 0.03f, 0.97f, kClear, "the pot of coins: round"},
        {"map_assets.psd/cartoons_idle", IMG_MAP_ASSETS, 0.06f, 0.04f, kClear,
         "a cartoon's television: its aerials only"},
        {"map_assets.psd/challenge_bg", IMG_MAP_ASSETS, 0.995f, 0.12f, {0xDC, 0xEE, 0xFF, 255},
         "a mission card's half: flat at the middle, where its mirrored copy joins it"},
        {"map_assets.psd/challenge_bg", IMG_MAP_ASSETS, 0.005f, 0.01f, kClear,
         "a mission card's half: rounded outside"},
        {"map_assets.psd/collected_reward", IMG_MAP_ASSETS, 0.12f, 0.5f, {0x4F, 0xA8, 0x3D, 255},
         "a collected mark: its green round"},
        {"map_assets.psd/collected_reward", IMG_MAP_ASSETS, 0.05f, 0.05f, kClear, "a collected mark: round"},
        {"main_assets.psd/mok2_title", IMG_MAIN_MENU_BUTTONS, 0.04f, 0.5f, {0x8E, 0x3F, 0xC8, 255},
         "the title's banner"},
        {"gubbo_menu.psd/patch_green", IMG_MAIN_MENU_GUBBO, 0.2f, 0.7f, {0x5C, 0xA8, 0x38, 255},
         "the menu's character: its body"},
        {"gubbo_menu.psd/patch_green", IMG_MAIN_MENU_GUBBO, 0.33f, 0.465f, {0x20, 0x20, 0x20, 255},
         "the menu's character: an eye"},
        {"gubbo_menu.psd/patch_green", IMG_MAIN_MENU_GUBBO, 0.04f, 0.96f, kClear,
         "the menu's character: round, not a box"},
        {"gubbo_menu.psd/eyes_02", IMG_MAIN_MENU_GUBBO, 0.5f, 0.5f, kClear,
         "the menu's character: no second pair of eyes over its picture"},
        {"gubbo_menu.psd/head_02", IMG_MAIN_MENU_GUBBO, 0.5f, 0.5f, kClear,
         "the menu's character: no head's box over its mouth"},
        {"main_assets.psd/highlight", IMG_MAIN_MENU_BUTTONS, 0.04f, 0.04f, kClear,
         "the menu tutorial's mark: a round light, no square over the character"},
        {"character_intro.psd/char_gubbo", IMG_CHARACTER_INTRO, 0.2f, 0.7f, {0x5C, 0xA8, 0x38, 255},
         "the loading screen's character: its body"},
        {"character_intro.psd/char_gubbo", IMG_CHARACTER_INTRO, 0.04f, 0.96f, kClear,
         "the loading screen's character: round, not a dash"},
        {"gubbo_bgr.psd/decor_1", IMG_MENU_GUBBO_BGR, 0.5f, 0.5f, {0x6C, 0xB8, 0x48, 255}, "a menu corner: its leaves"},
        {"gubbo_bgr.psd/decor_1", IMG_MENU_GUBBO_BGR, 0.97f, 0.03f, kClear, "a menu corner: leaves, not a tile"},
    };
    expectPictures(cases);
    // the title spells the game's name: its letters cross the banner's middle line
    Texture2D* menu = loadTexture(IMG_MAIN_MENU_BUTTONS);
    ASSERT_NE(menu, nullptr);
    int letters = 0;
    for (float fx = 0.15f; fx < 0.85f; fx += 0.01f) {
        const Pixel p = quadPixel(menu, "main_assets.psd/mok2_title", fx, 0.5f);
        letters += p.r > 200 && p.g > 180 && p.b < 150;
    }
    EXPECT_GT(letters, 8) << "the title's letters";
    // the splash's name stands in the middle of its quad: as much ink left of the middle as right of it
    Texture2D* splash = loadTexture(IMG_STARTUP_FLASK_ASSETS);
    ASSERT_NE(splash, nullptr);
    int left = 0, right = 0;
    for (float fy = 0.1f; fy < 0.9f; fy += 0.05f)
        for (float fx = 0.01f; fx < 1.0f; fx += 0.02f)
            (fx < 0.5f ? left : right) += quadPixel(splash, "halvo_logo.psd/logo_text", fx, fy).a > 128;
    EXPECT_GT(left + right, 20) << "the name's letters";
    EXPECT_LT(std::abs(left - right), (left + right) / 4) << "left " << left << ", right " << right;
}

/// The tutorial's hand, the new cartoon's character, the video switch's track, the chest's count plate and the
/// result screen's hint note are pictures of their own: a pointing finger with clear room beside it, a round
/// creature, a light track the dark title reads on, a dark plate, a rounded note.
TEST_F(SampleBundleTest, TutorialPopupAndResultPicturesShowTheirShapes)
{
    constexpr Pixel kSkin{0xF2, 0xC9, 0xA0, 255};
    const ShapeCase cases[] = {
        {"tutor.psd/finger_idle", IMG_TUTOR, 0.445f, 0.46f, kSkin, "the hand: its finger"},
        {"tutor.psd/finger_idle", IMG_TUTOR, 0.21f, 0.15f, {246, 216, 186, 255}, "the hand: the lit tip at its upper left"},
        {"tutor.psd/finger_idle", IMG_TUTOR, 0.92f, 0.08f, kClear, "the hand: nothing beside the finger"},
        {"tutor.psd/finger_pressed", IMG_TUTOR, 0.92f, 0.08f, kClear, "the pressed hand: a hand too"},
        {"tutor.psd/shadow", IMG_TUTOR, 0.5f, 0.5f, {0, 0, 0, 64}, "the hand's shadow"},
        {"tutor.psd/shadow", IMG_TUTOR, 0.03f, 0.08f, kClear, "the hand's shadow: an oval"},
        {"youtube_popup.psd/gubbo_tv", IMG_YOUTUBE_POPUP, 0.25f, 0.7f, {0x5C, 0xA8, 0x38, 255},
         "the new cartoon's character: its body"},
        {"youtube_popup.psd/gubbo_tv", IMG_YOUTUBE_POPUP, 0.03f, 0.03f, kClear, "the new cartoon's character: round"},
        {"youtube_player.psd/slider_bottom", IMG_YOUTUBE_PLAYER, 0.9f, 0.5f, {0xA8, 0xCC, 0xF0, 255},
         "the switch's light track"},
        {"chests_unlock.psd/_number", IMG_MAP_CHEST_UNLOCK_POPUP, 0.5f, 0.5f, {0x6A, 0x2A, 0x1C, 255},
         "the chest's count plate"},
        {"result_screen_ftp_2.psd/hint_bg_1", IMG_RESULT_SCREEN_FTP_2, 0.5f, 0.7f, {240, 240, 240, 251},
         "the hint's note"},
        {"result_screen_ftp_2.psd/hint_bg_1", IMG_RESULT_SCREEN_FTP_2, 0.004f, 0.02f, kClear,
         "the hint's note: rounded, not a flat box"},
        {"result_screen.psd/bg_color", IMG_GAME_RESULT_SCREEN, 0.5f, 0.5f, {45, 111, 163, 255}, "the classic sky"},
        {"result_screen.psd/ray", IMG_GAME_RESULT_SCREEN, 0.448f, 0.693f, {48, 48, 48, 48}, "the burst: a wedge of light"},
        {"result_screen.psd/ray", IMG_GAME_RESULT_SCREEN, 0.5f, 0.7f, kClear, "the burst: dark between two wedges"},
        {"result_screen.psd/medal_false", IMG_GAME_RESULT_SCREEN, 0.5f, 0.85f, {154, 154, 168, 255},
         "the medal still to win: grey"},
        {"result_screen.psd/medal", IMG_GAME_RESULT_SCREEN, 0.5f, 0.85f, {255, 214, 51, 255}, "the medal won: gold"},
    };
    expectPictures(cases);
}

/// The store's cards and badges, the status bar's energy light, the menu's butterfly, the promotion's curtain, the
/// popups' frame, the reward's gift and the intro's balloon are shapes of their own, where flat boxes stood: clear
/// at their quads' corners, their colour inside.
TEST_F(SampleBundleTest, StoreStatusAndMenuPicturesShowTheirShapes)
{
    constexpr Pixel kRod{0x8A, 0x5A, 0x3C, 255};
    const ShapeCase cases[] = {
        {"store_f2p.psd/icons_btn", IMG_STORE_F2P, 0.5f, 0.5f, {0xFF, 0xF1, 0xD0, 255}, "a pack's card"},
        {"store_f2p.psd/icons_btn", IMG_STORE_F2P, 0.01f, 0.01f, kClear, "a pack's card: rounded"},
        {"store_f2p.psd/category_preview", IMG_STORE_F2P, 0.005f, 0.01f, kClear, "a category's button: rounded"},
        {"store_f2p.psd/sales_count", IMG_STORE_F2P, 0.05f, 0.05f, kClear, "the offers' count: a round badge"},
        {"store_f2p.psd/power_ups", IMG_STORE_F2P, 0.05f, 0.05f, kClear, "the power-ups' sign: a bolt"},
        {"store_f2p_ribbons.psd/title_tile_side", IMG_STORE_F2P_RIBBONS, 0.1f, 0.5f, {0xE8, 0xD9, 0xB0, 255},
         "a title ribbon's end"},
        {"store_f2p_ribbons.psd/title_tile_side", IMG_STORE_F2P_RIBBONS, 0.95f, 0.5f, kClear,
         "a title ribbon's end: cut into a swallowtail"},
        {"map_common.psd/energy_glow", IMG_MAP_COMMON, 0.03f, 0.03f, kClear, "full energy's light: round and soft"},
        {"gubbo_butterfly.psd/butterfly0001", IMG_BUTTERFLY, 0.5f, 0.5f, {0x4A, 0x3A, 0x5A, 255}, "the butterfly's body"},
        {"gubbo_butterfly.psd/butterfly0001", IMG_BUTTERFLY, 0.02f, 0.02f, kClear, "the butterfly: round wings"},
        {"promo.psd/promo_top_tile", IMG_PROMO, 0.5f, 0.5f, kRod, "the curtain's rod"},
        {"promo.psd/promo_top_side", IMG_PROMO, 0.02f, 0.5f, kRod, "the curtain's rod: flat where its tiles join"},
        {"promo.psd/rope_hook", IMG_PROMO, 0.5f, 0.5f, kClear, "the curtain's hook: a ring"},
        {"loading.psd/char_gubbo_fill", IMG_LOADING, 0.01f, 0.01f, kClear, "the loading plate: rounded"},
        {"popup.psd/popup_back_top", IMG_POPUP, 0.01f, 0.02f, kClear, "a popup's frame: rounded at its top"},
        {"popup.psd/popup_back_bottom", IMG_POPUP, 0.01f, 0.98f, kClear, "a popup's frame: rounded at its bottom"},
        {"popup.psd/popup_back_middle", IMG_POPUP, 0.5f, 0.0f, {0xF6, 0xEB, 0xD2, 255},
         "a popup's frame: its middle goes on to its edges, where its tiles meet"},
        {"chests_unlock.psd/ribbon_side", IMG_MAP_CHEST_UNLOCK_POPUP, 0.02f, 0.02f, kClear, "the reward's gift: a box with a bow"},
        {"chests_unlock.psd/ribbons_middle_shadow", IMG_MAP_CHEST_UNLOCK_POPUP, 0.02f, 0.02f, kClear,
         "the gift's shadow: an oval"},
        {"chests_unlock.psd/shine_big", IMG_MAP_CHEST_UNLOCK_POPUP, 0.05f, 0.05f, kClear, "the gift's shine: a glow"},
        {"balloon_scene.psd/baloon_ropes_back", IMG_GAME_INTRO_SCENE, 0.25f, 0.5f, kClear,
         "the balloon's ropes: lines, with the sky between them"},
        {"balloon_scene.psd/baloon_ropes_back", IMG_GAME_INTRO_SCENE, 0.5f, 0.5f, {0x6B, 0x4A, 0x2B, 255},
         "the balloon's middle rope"},
        {"balloon_scene.psd/basket_1", IMG_GAME_INTRO_SCENE, 0.01f, 0.02f, kClear, "the basket: rounded"},
    };
    expectPictures(cases);
}

/// The goals other than stars, the connect offer's picture and the loading frame are pictures of their own: a
/// goal's badge keeps a dark plate where its number is written, a forbidden thing shows itself under a red crossed
/// ring, the offer two friends before a globe, and the loading frame only its rim, so the character in it is not
/// dimmed.
TEST_F(SampleBundleTest, GoalOfferAndLoadingPicturesShowTheirShapes)
{
    constexpr Pixel kNo{0xD8, 0x43, 0x3A, 255};
    const ShapeCase cases[] = {
        {"mission_info.psd/requirement_points", IMG_MISSION_INFO, 0.15f, 0.5f, {0x3A, 0x6F, 0xA0, 255},
         "the score's badge: its face"},
        {"mission_info.psd/requirement_points", IMG_MISSION_INFO, 0.5f, 0.68f, {0x15, 0x36, 0x5A, 255},
         "the score's badge: the plate under its number"},
        {"mission_info.psd/requirement_points", IMG_MISSION_INFO, 0.03f, 0.03f, kClear, "the score's badge: round"},
        {"result_screen.psd/requirement_cuts", IMG_GAME_RESULT_SCREEN, 0.5f, 0.68f, {0x3A, 0x22, 0x10, 255},
         "the ropes' badge: the plate under its number"},
        {"mission_info.psd/requirement_gremlin", IMG_MISSION_INFO, 0.5f, 0.07f, kNo, "a forbidden gremlin: the ring"},
        {"mission_info.psd/requirement_gremlin", IMG_MISSION_INFO, 0.5f, 0.5f, kNo, "a forbidden gremlin: the bar"},
        {"mission_info.psd/requirement_gremlin", IMG_MISSION_INFO, 0.72f, 0.62f, {0x8E, 0x5B, 0xD6, 255},
         "a forbidden gremlin: the gremlin under them"},
        {"result_screen.psd/requirement_magnet", IMG_GAME_RESULT_SCREEN, 0.5f, 0.07f, kNo,
         "a forbidden magnet in the result's list: the ring"},
        {"result_screen.psd/requirement_magnet", IMG_GAME_RESULT_SCREEN, 0.03f, 0.03f, kClear,
         "a forbidden magnet: round, no tile"},
        {"popup_facebook_picture.psd/gubbos", IMG_POPUP_FACEBOOK, 0.5f, 0.2f, {0x7C, 0xC4, 0xF0, 255},
         "the connect offer: the globe"},
        {"popup_facebook_picture.psd/gubbos", IMG_POPUP_FACEBOOK, 0.12f, 0.7f, {0x5C, 0xA8, 0x38, 255},
         "the connect offer: the character"},
        {"popup_facebook_picture.psd/gubbos", IMG_POPUP_FACEBOOK, 0.88f, 0.7f, {0xF2, 0x7A, 0x1C, 255},
         "the connect offer: the friend"},
        {"popup_facebook_picture.psd/gubbos", IMG_POPUP_FACEBOOK, 0.01f, 0.02f, kClear,
         "the connect offer: no light-blue box behind them"},
        {"loading.psd/char_gubbo_stroke", IMG_LOADING, 0.025f, 0.5f, {0x1E, 0x4E, 0x96, 255}, "the loading frame's rim"},
        {"loading.psd/char_frog_stroke", IMG_LOADING, 0.5f, 0.5f, kClear,
         "the loading frame: clear inside, over the character"},
    };
    expectPictures(cases);
}

/// A quad's pixels, top row first, drawn piece by piece through the small render target.
std::vector<Pixel> quadImage(Texture2D* texture, const char* path, int& width, int& height)
{
    const int32_t index = static_cast<int32_t>(PsdLayerTable.at(path).value & 0xFFFF);
    const Rect rect = texture->getQuadRect(index);
    width = static_cast<int>(rect.width);
    height = static_cast<int>(rect.height);
    std::vector<Pixel> image(static_cast<size_t>(width * height));
    for (int top = 0; top < height; top += kRenderSize)
        for (int left = 0; left < width; left += kRenderSize) {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            texture->drawQuadAtPoint(index, false, static_cast<float>(-left), static_cast<float>(-top));
            const std::vector<uint8_t> bytes = readPixels(0, 0, kRenderSize, kRenderSize);
            for (int y = top; y < std::min(height, top + kRenderSize); ++y)
                for (int x = left; x < std::min(width, left + kRenderSize); ++x) {
                    const int row = kRenderSize - 1 - (y - top);
                    const uint8_t* b = &bytes[static_cast<size_t>((row * kRenderSize + x - left) * 4)];
                    image[static_cast<size_t>(y * width + x)] = Pixel{b[0], b[1], b[2], b[3]};
                }
        }
    return image;
}

// The language grid's flags: each name's letters stand on one line at one height, whether they are narrow (IT),
// wide (NL) or hang below the line (the J of JA), so no flag's name reads larger than its neighbours'.
TEST_F(SampleBundleTest, LanguageFlagsWriteTheirNamesAtOneSize)
{
    glDisable(GL_BLEND);
    Texture2D* texture = loadTexture(IMG_MENU_SETTINGS);
    ASSERT_NE(texture, nullptr);
    struct Ink {
        int top = -1, bottom = -1, left = -1, right = -1;
    };
    std::vector<std::pair<std::string, Ink>> flags;
    for (const char* code : {"en", "de", "fr", "es", "nl", "ja", "it", "br", "tr", "ru"}) {
        const std::string path = std::string("menu_assets.psd/lang_") + code;
        int width = 0, height = 0;
        const std::vector<Pixel> image = quadImage(texture, path.c_str(), width, height);
        const Pixel face = image[static_cast<size_t>(height / 2 * width + width / 12)];
        Ink ink;
        for (int y = 0; y < height; ++y)
            for (int x = width / 10; x < width - width / 10; ++x) {
                const Pixel& p = image[static_cast<size_t>(y * width + x)];
                if (std::abs(p.r - face.r) + std::abs(p.g - face.g) + std::abs(p.b - face.b) < 120)
                    continue;
                ink.top = ink.top < 0 ? y : ink.top;
                ink.bottom = y;
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        ASSERT_GE(ink.top, 0) << path << ": no letters";
        flags.emplace_back(code, ink);
    }
    const Ink& english = flags.front().second;
    for (const auto& [code, ink] : flags) {
        SCOPED_TRACE(code);
        EXPECT_NEAR(ink.top, english.top, 1) << "the letters' top";
        if (code != "ja") {
            EXPECT_NEAR(ink.bottom, english.bottom, 1) << "the line the letters stand on";
        }
        EXPECT_NEAR(ink.left + ink.right, english.left + english.right, 8) << "centred across the flag";
    }
}

// A window smaller than the design draws quads scaled and filtered: each must show only its own pixels at its edges.
// The age wheel draws one half twice, so a neighbour's colour at that half's edge showed as a line down the middle.
TEST_F(SampleBundleTest, ScaledQuadsShowNoNeighbourAtTheirEdges)
{
    glDisable(GL_BLEND);
    Texture2D* texture = loadTexture(IMG_MENU_AGEPOPUP);
    ASSERT_NE(texture, nullptr);
    const int32_t index = static_cast<int32_t>(PsdLayerTable.at("coppa_screen.psd/age_select_bottom").value & 0xFFFF);
    const Rect rect = texture->getQuadRect(index);
    // the scale of a 533-pixel-wide window, from left edges that put the last column at every sampling phase
    const float scale = 533.0f / 640.0f, top = -60.0f, bottom = top + rect.height * scale;
    ASSERT_GT(bottom, static_cast<float>(kRenderSize));
    for (float left : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f}) {
        SCOPED_TRACE(left);
        const float right = left + rect.width * scale;
        ASSERT_LT(right, static_cast<float>(kRenderSize));
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        texture->drawQuadIntoQuad(index, Quad2D{{{left, top}, {right, top}, {left, bottom}, {right, bottom}}}, false);
        const int row = kRenderSize / 2;
        // the half's inner edge, where the two halves meet, is the wheel's own face (its outer edge is the rim)
        const Pixel inside = readPixel(static_cast<int>((left + right) / 2), row);
        const int seam = static_cast<int>(right - 0.5f);
        EXPECT_PIXEL(readPixel(seam, row), inside, 12) << "at x " << seam;
    }
}

/// The quad index of a character in a font record, or -1.
int32_t glyphIndex(const PrerenderedFontInfo* info, char32_t c)
{
    for (int32_t i = 0; i < info->characters->length(); ++i)
        if (info->characters->characterAtIndex(i) == c)
            return i;
    return -1;
}

/// A short line drawn from each prerendered font's glyph quads: every glyph lights
/// pixels inside its own cell, and the gap after the line stays dark.
TEST_F(SampleBundleTest, PrerenderedFontsDrawALine)
{
    struct FontCase {
        const char* name = nullptr;
        int64_t font;
        std::u32string line;
    };
    const FontCase fonts[] = {
        {"big", FNT_BIG_FONT, U"Hi"},         {"small", FNT_SMALL_FONT, U"Hi!"},
        {"big eu", FNT_BIG_FONT_EU, U"\u00C9t"}, {"small eu", FNT_SMALL_FONT_EU, U"\u00C7a\u00DF"},
        {"big ru", FNT_BIG_FONT_RU, U"\u0416\u0438"}, {"small ru", FNT_SMALL_FONT_RU, U"\u042F\u044F!"},
    };
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const FontCase& c : fonts) {
        SCOPED_TRACE(c.name);
        const ResourceInfo& record = *ResourceCatalogue.at(c.font).first;
        const auto* info = static_cast<const PrerenderedFontInfo*>(record.data);
        // the glyph texture as the font loader builds it
        TextureInfo glyphs;
        glyphs.pixelFormat = info->pixelFormat;
        glyphs.linearFilter = 0;
        glyphs.quadCount = info->glyphCount;
        glyphs.quads = info->glyphQuads;
        glyphs.sourceWidth = glyphs.sourceHeight = 0.0f;
        Texture2D* texture = manager->createTexture(record.fileName, &glyphs, c.font, true, 1.0f, 1.0f);
        ASSERT_NE(texture, nullptr);
        ASSERT_TRUE(texture->hasImage);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        float x = 0.0f;
        std::vector<std::pair<int, int>> cells;
        for (char32_t ch : c.line) {
            const int32_t index = glyphIndex(info, ch);
            ASSERT_GE(index, 0) << "missing character " << uint32_t(ch);
            texture->drawQuadAtPoint(index, false, x, 0.0f);
            const float advance = texture->getQuadRect(index).width;
            cells.push_back({static_cast<int>(x), static_cast<int>(x + advance)});
            x += advance;
        }
        const int height = std::min(static_cast<int>(texture->getQuadRect(0).height), 64);
        for (const auto& [left, right] : cells) {
            int lit = 0;
            for (int y = 0; y < height; ++y)
                for (int px = left; px < right && px < 64; ++px)
                    lit += readPixel(px, y).r > 128;
            EXPECT_GT(lit, 3) << "cell at " << left;
        }
        if (x < 62) {
            EXPECT_LT(readPixel(static_cast<int>(x) + 1, height / 2).r, 40);
        }
    }
}

}  // namespace

// The hints', the butterfly's and the HUD badge's element files: the layers code looks up and the clips it plays.
TEST_F(SampleBundleTest, HintButterflyAndBadgeElementsHaveTheirClips)
{
    auto clipLength = [](BaseElement* element, int32_t clip) {
        Timeline* timeline = element->getTimeline(clip);
        return timeline ? timeline->getLength() : 0.0f;
    };
    struct Row {
        const char* name = nullptr;
        int64_t resource = 0;
        std::vector<int32_t> clips;
        std::vector<const char*> layers;
    };
    const Row rows[] = {
        {"tutorial finger", FL_TUTOR, {0}, {"finger"}},
        {"firefly", FL_FIREFLY, {0, 1, 2, 3, 6},
         {"add_glow", "fx_spiral", "star_glow", "hint_glow", "sparkle_01", "sparkle_11", "_container"}},
        {"butterfly", FL_BUTTERFLY, {0, 1, 2, 3}, {"marker"}},
        {"HUD badge", FL_HUD, {5}, {"_container_icon", "_container_text"}},
        {"map level", FL_MAP_LEVEL, {2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14},
         {"locked_level", "locked_level_coin", "locked_level_2", "locked_level_2_coin", "_medal", "_medal2", "_medal3"}},
        {"map sponsor hero", FL_MAP_SOLO_ELEMENTS, {5, 6, 7}, {"_sponsor_character"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* element = dynamic_cast<BaseElement*>(manager->loadResource(row.resource, true));
        ASSERT_NE(element, nullptr);
        for (int32_t clip : row.clips) {
            EXPECT_GT(clipLength(element, clip), 0.0f) << "clip " << clip;
            EXPECT_LE(clipLength(element, clip), 1.2f + 1e-4f) << "clip " << clip;
        }
        for (const char* layer : row.layers)
            EXPECT_NE(element->getChildWithName(ZString::createWithCString(layer)), nullptr) << layer;
    }
    auto* hud = dynamic_cast<BaseElement*>(manager->loadResource(FL_HUD, true));
    ASSERT_NE(hud, nullptr);
    EXPECT_LE(clipLength(hud, 5), 1.0f) << "the badge pops in within a second";
    auto* level = dynamic_cast<BaseElement*>(manager->loadResource(FL_MAP_LEVEL, true));
    ASSERT_NE(level, nullptr);
    for (int32_t lock = 2; lock <= 5; ++lock)
        EXPECT_NEAR(clipLength(level, lock), 0.5f, 1e-4f) << "a lock breaks in half a second: clip " << lock;
}
