#include "tests/game/app/TextContrast.h"
#include "tests/game/app/SeededHome.h"
#include "tests/game/app/ShellApp.h"

#include "game/level/GameController.h"
#include "game/map/screen/MapSelectController.h"
#include "game/menus/MenuController.h"
#include "game/shell/ScreenIndex.h"
#include "game/store/StoreF2pDefaultDataProvider.h"
#include "game/store/StoreF2pXmlParser.h"
#include "game/store/StoreHelper.h"
#include "game/store/screen/StoreF2pCategoryScreens.h"
#include "game/store/screen/StoreF2pCoinsPopup.h"
#include "game/store/screen/StoreF2pController.h"
#include "game/store/screen/StoreScreen.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

/// The whole game in the test process at 640 x 960, stopped at the screens of the road: every text shown there reads
/// against its ground at 4.5:1 at least.
class TextContrastTest : public ShellAppTest, public testing::WithParamInterface<int> {
public:
    void openAgeGate()
    {
        launch();
        ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
    }

    void openMenu()
    {
        launch();
        setUserAge(30);
        skipIntro();
        ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
    }

    /// The menu's settings screen, opened by its button in the lower right corner.
    void openSettings()
    {
        openMenu();
        frames(120);
        pressAndRelease(580.0f, 900.0f);
    }

    void openMap()
    {
        launch();
        setUserAge(30);
        skipIntro();
        winFirstLevels(1);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
        root()->switchToChild(ScreenIndex::Map, nullptr);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Map));
    }

    void openFirstLevel()
    {
        launch();
        setUserAge(30);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
        ASSERT_TRUE(passIntro());
    }

    /// The store's catalogue as the source tree holds it (the test's bundle has no signed one).
    void useSampleCatalogue()
    {
        std::ifstream file(std::string(NX_SOURCE_DIR) + "/assets/store.xml", std::ios::binary);
        const std::string xml{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        catalogue = new XMLDocument();
        catalogue->init();
        ASSERT_TRUE(catalogue->parseData(ZData::createWithBytes(xml.data(), static_cast<int32_t>(xml.size()))));
        auto parser = std::make_shared<StoreF2pXmlParser>();
        parser->read(catalogue->root);
        auto provider = std::make_shared<StoreF2pDefaultDataProvider>(parser);
        StoreF2pController::catalogue = [provider] { return provider; };
    }

    /// The store opened from the menu on `category`, over the sample catalogue; the menu.
    MenuController* openStoreOn(int32_t category)
    {
        openMenu();
        useSampleCatalogue();
        auto* menu = dynamic_cast<MenuController*>(root()->getChildView(ScreenIndex::Menu));
        EXPECT_NE(menu, nullptr);
        if (menu)
            StoreScreen::show(menu, MenuController::StoreChild, "test", category, StoreHelper::None,
                              StoreHelper::TutorialNone);
        return menu;
    }

    /// The store's main page.
    void openStore()
    {
        MenuController* menu = openStoreOn(StoreHelper::Main);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(runUntil([menu] {
            View* store = menu->getChildView(MenuController::StoreChild);
            return store && menu->getActiveChildView() == store && !menu->isTransitionActive();
        }));
    }

    /// The result screen of the first level, won.
    void openResult()
    {
        openFirstLevel();
        if (HasFatalFailure())
            return;
        auto* level = dynamic_cast<GameController*>(root()->getChildView(ScreenIndex::Level));
        ASSERT_NE(level, nullptr);
        level->getScene()->onLevelWon();
        ASSERT_TRUE(runUntil([level] { return level->isResultScreenVisible(); }));
        // the screen's own texts: the mission banner sliding over it is a notification of its own
        shownPart = level->getResultScreen();
    }

    MapSelectController* map() const
    {
        return dynamic_cast<MapSelectController*>(root()->getChildView(ScreenIndex::Map));
    }

    /// The start hub of the second level, tapped on the map.
    void openHub()
    {
        openMap();
        ASSERT_NE(map(), nullptr);
        map()->showStartHub(0, 1);
        shownPart = map()->getStartHub();
    }

    /// The coins popup: a player with too few coins presses a 150-coin hat in the store's dress-up page.
    void openCoinsPopup()
    {
        MenuController* menu = openStoreOn(StoreHelper::Customization);
        ASSERT_NE(menu, nullptr);
        StoreF2pCustomizationsController* page = nullptr;
        ASSERT_TRUE(runUntil([menu, &page] {
            View* store = menu->getChildView(MenuController::StoreChild);
            page = store ? dynamic_cast<StoreF2pCustomizationsController*>(store->getActiveChildView()) : nullptr;
            return page && !menu->isTransitionActive();
        }));
        for (const auto& product : page->getDataProvider()->getCustomizationProducts()) {
            if (product->getAction() == "hat2")
                page->onCustomizationButtonPressed(nullptr, product);
        }
        shownPart = page->getStrategy()->getCoinsPopup();
        ASSERT_NE(shownPart, nullptr);
    }

    void TearDown() override
    {
        StoreF2pController::catalogue = nullptr;
        ShellAppTest::TearDown();
        if (catalogue)
            catalogue->release();
    }

protected:
    /// The part of the screen whose texts are read: a popup's own, not those it dims; the whole root when null.
    BaseElement* shownPart = nullptr;
    XMLDocument* catalogue = nullptr;

    /// The texts of the screen once its openings are over, each drawn once more and read back.
    std::vector<TextContrast> shownTexts()
    {
        frames(120);
        forgetDrawnPlaces(root());
        frames(1);
        const ScreenPixels screen(640, 960);
        std::vector<TextContrast> found;
        collectTextContrasts(shownPart ? shownPart : root(), 1.0f, screen, found);
        return found;
    }
};

struct RoadStop {
    const char* name;
    void (TextContrastTest::*open)();
};

const RoadStop kStops[] = {
    {"AgeGate", &TextContrastTest::openAgeGate},
    {"Settings", &TextContrastTest::openSettings},
    {"Map", &TextContrastTest::openMap},
    {"FirstLevel", &TextContrastTest::openFirstLevel},
    {"Store", &TextContrastTest::openStore},
    {"Result", &TextContrastTest::openResult},
    {"Hub", &TextContrastTest::openHub},
    {"CoinsPopup", &TextContrastTest::openCoinsPopup},
};

/// A ratio this close to 1 is a box without any text in sight: covered by what stands over it.
constexpr double kUnseen = 1.05;

} // namespace

TEST_P(TextContrastTest, EveryTextReadsAgainstItsGround)
{
    (this->*kStops[GetParam()].open)();
    if (HasFatalFailure())
        return;
    int measured = 0;
    for (const TextContrast& text : shownTexts()) {
        if (text.ratio < kUnseen)
            continue;
        ++measured;
        EXPECT_GE(text.ratio, 4.5) << text;
    }
    EXPECT_GT(measured, 0) << "texts seen";
}

INSTANTIATE_TEST_SUITE_P(TheRoad, TextContrastTest, testing::Range(0, static_cast<int>(std::size(kStops))),
                         [](const testing::TestParamInfo<int>& info) { return std::string(kStops[info.param].name); });
