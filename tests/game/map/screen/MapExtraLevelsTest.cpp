#include "game/shell/EnergyHelper.h"
#include "game/effects/AppertureTransition.h"
#include "game/effects/TutorialMask.h"
#include "game/features/extralevels/EventView.h"
#include "game/features/extralevels/Manager.h"
#include "game/features/extralevels/MapButton.h"
#include "game/features/personaloffer/popup/Popup.h"
#include "game/map/screen/MapSelectController.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/game/map/screen/MapScreenFixture.h"

#include <memory>
#include <string>

namespace {

using mok2::extralevels::EventView;
using mok2::extralevels::MapButton;

/// What the test event's buttons and screens were asked to do.
struct EventLog {
    int appeared = 0;
    int attracted = 0;
    int screens = 0;
};

class TestButton : public MapButton {
public:
    static TestButton* create(EventLog* log)
    {
        auto* button = new TestButton();
        button->init();
        button->log = log;
        button->content = BaseElement::create();
        button->content->width = button->width = 80.0f;
        button->content->height = button->height = 80.0f;
        button->addChild(button->content);
        button->autorelease();
        return button;
    }
    BaseElement* getContent() override { return content; }
    void appear(const std::function<void()>& done) override
    {
        ++log->appeared;
        if (done)
            done();
    }
    void attract(const std::function<void()>& done) override
    {
        ++log->attracted;
        if (done)
            done();
    }

private:
    EventLog* log = nullptr;
    BaseElement* content = nullptr;
};

/// An open event with a map button (unless switched off) and a screen of levels.
class TestEvent : public mok2::extralevels::IEvent {
public:
    std::string getName() const override { return "Test Event"; }
    std::string getConfigNodeName() const override { return "test_event"; }
    std::string getId() const override { return "test_event"; }
    int32_t getPackId() const override { return 60; }
    std::string getPrefsName() const override { return "TEST"; }
    bool isExpired() const override { return false; }
    MapButton* createMapButton() override { return withButton ? TestButton::create(&log) : nullptr; }
    EventView* createView() override
    {
        ++log.screens;
        // not initialised, as the map initialises it with itself as the parent
        auto* view = new EventView();
        view->autorelease();
        return view;
    }

    EventLog log;
    bool withButton = true;
};

class MapExtraLevelsTest : public MapScreenTest {
protected:
    void SetUp() override
    {
        MapScreenTest::SetUp();
        ASSERT_NE(manager->loadResource(FL_TUTOR, true), nullptr);
        EnergyHelper::resetEnergy(true);
        events = std::make_shared<mok2::extralevels::Manager>();
        NX3::Services::instance()->set<mok2::extralevels::Manager>(events);
        events->addEventForTesting(std::shared_ptr<mok2::extralevels::IEvent>(&event, [](mok2::extralevels::IEvent*) { }));
        events->setCurrentEventForTesting(&event);
        event.reset();
    }

    void TearDown() override
    {
        if (screen)
            screen->release();
        NX3::Services::instance()->set<mok2::extralevels::Manager>(nullptr);
        endTestPersonalOffer();
        WidgetHooks::rootView = nullptr;
        MapScreenTest::TearDown();
    }

    void enter()
    {
        screen = enterNewMap();
    }

    void setFlag(const char* flag, bool value)
    {
        writePrefsBool(ZString::createWithStdString(event.flagKey(flag)), value);
    }

    void setTutorial(bool on)
    {
        mok2::extralevels::Configuration::Values values;
        values.tutorial = on;
        event.getConfiguration().replace(values);
    }

    /// Runs until the aperture transition is over.
    void finishTransition()
    {
        auto* iris = static_cast<AppertureTransition*>(screen->transition);
        for (int32_t i = 0; i < 120 && iris->isActive(); ++i)
            screen->update(1.0f / 60.0f);
    }

    TestEvent event;
    std::shared_ptr<mok2::extralevels::Manager> events;
    MapSelectController* screen = nullptr;
};

} // namespace

TEST_F(MapExtraLevelsTest, NoButtonWithoutAnEventOrWhenTheEventGivesNone)
{
    struct Case {
        const char* name;
        bool current;
        bool withButton;
    };
    for (const Case& c : {Case{"no current event", false, true}, Case{"an event without a button", true, false}}) {
        SCOPED_TRACE(c.name);
        events->setCurrentEventForTesting(c.current ? &event : nullptr);
        event.withButton = c.withButton;
        enter();
        EXPECT_EQ(screen->getExtraLevelsButton(), nullptr);
        EXPECT_FALSE(MapSelectController::isExtraLevelsTutorialPending());
        EXPECT_FALSE(screen->getTutorialMask()->isBlockingAllTouches()) << "a pending tutorial with no button to end it";
        screen->release();
        screen = nullptr;
    }
}

TEST_F(MapExtraLevelsTest, WithoutItsFeatureTheMapShowsNoEventButtonEvenWithAnOpenEvent)
{
    setFlag("MAP_BUTTON_SHOWN", true);
    ASSERT_TRUE(MapSelectController::isExtraLevelsTutorialPending());
    mapButtons(*NX3::Services::instance()).event = nullptr;
    EXPECT_FALSE(MapSelectController::isExtraLevelsTutorialPending());
    enter();
    EXPECT_EQ(screen->getExtraLevelsButton(), nullptr);
    EXPECT_FALSE(screen->getTutorialMask()->isBlockingAllTouches());
    EXPECT_FALSE(screen->getTutorialMask()->isActive());
    screen->openExtraLevelsScreen(true);
    EXPECT_EQ(screen->getChildView(MapSelectController::ExtraLevelsView), nullptr);
    EXPECT_EQ(event.log.screens, 0);
}

TEST_F(MapExtraLevelsTest, NewButtonAppearsThenCallsForAttention)
{
    setTutorial(false);
    enter();
    AnimatedMapButton* button = screen->getExtraLevelsButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->visible) << "hidden until its entrance";
    run(screen, MapSelectController::kEventButtonDelay - 0.1f);
    EXPECT_EQ(event.log.appeared, 0);
    run(screen, 0.2f);
    EXPECT_TRUE(button->visible);
    EXPECT_EQ(event.log.appeared, 1);
    EXPECT_EQ(event.log.attracted, 0);
    run(screen, MapSelectController::kEventButtonDelay);
    EXPECT_EQ(event.log.attracted, 1);
    EXPECT_FALSE(screen->getTutorialMask()->isActive()) << "no tutorial";
    ASSERT_NE(screen->getExtraLevelsMarker(), nullptr);
    EXPECT_FALSE(screen->getExtraLevelsMarker()->visible);
}

TEST_F(MapExtraLevelsTest, ShownButtonStaysStill)
{
    setTutorial(false);
    setFlag("MAP_BUTTON_SHOWN", true);
    enter();
    ASSERT_NE(screen->getExtraLevelsButton(), nullptr);
    EXPECT_TRUE(screen->getExtraLevelsButton()->visible);
    run(screen, 3.0f);
    EXPECT_EQ(event.log.appeared + event.log.attracted, 0);
}

TEST_F(MapExtraLevelsTest, TutorialDarkensAroundTheButtonAndRepeatsItsCall)
{
    setFlag("MAP_BUTTON_SHOWN", true);
    ASSERT_TRUE(MapSelectController::isExtraLevelsTutorialPending());
    enter();
    mok2::visuals::TutorialMask* mask = screen->getTutorialMask();
    EXPECT_FALSE(mask->isBlockingAllTouches()) << "the tutorial lets the button's touches through";
    EXPECT_TRUE(mask->isActive());
    run(screen, MapSelectController::kEventButtonDelay + 0.05f);
    EXPECT_TRUE(screen->getExtraLevelsMarker()->visible);
    EXPECT_EQ(event.log.attracted, 1);
    run(screen, MapSelectController::kEventAttractPeriod * 2.0f);
    EXPECT_EQ(event.log.attracted, 3) << "again every 4.5 s";
    // no entry popup opens over the tutorial, though a present waits
    writePrefsBool(PREFS_SHOULD_SHOW_COME_BACK_PRESENT, true);
    writePrefsInt(PREFS_COME_BACK_PRESENT_AMOUNT, 120);
    EXPECT_FALSE(screen->tryToShowSomePopup());
}

TEST_F(MapExtraLevelsTest, PressOpensTheEventScreenWhichPlaysAChosenLevelOrClosesBackToTheMap)
{
    setTutorial(false);
    setFlag("MAP_BUTTON_SHOWN", true);
    enter();
    screen->getExtraLevelsButton()->onPress();
    finishTransition();
    auto* view = dynamic_cast<EventView*>(screen->getChildView(MapSelectController::ExtraLevelsView));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(screen->getActiveChildView(), view);
    EXPECT_FALSE(screen->getTutorialMask()->isActive());

    screen->openExtraLevelsScreen(true);
    auto* again = dynamic_cast<EventView*>(screen->getChildView(MapSelectController::ExtraLevelsView));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, view) << "a second opening replaces the first screen";
    EXPECT_EQ(event.log.screens, 2);
    EXPECT_EQ(screen->getActiveChildView(), again) << "opened at once";

    AnimatedMapButton* before = screen->getExtraLevelsButton();
    again->onClosed();
    finishTransition();
    EXPECT_EQ(screen->getChildView(MapSelectController::ExtraLevelsView), nullptr);
    EXPECT_NE(screen->getExtraLevelsButton(), before) << "the button is built again";
    EXPECT_FALSE(before->visible);

    screen->openExtraLevelsScreen(true);
    auto* chooser = dynamic_cast<EventView*>(screen->getChildView(MapSelectController::ExtraLevelsView));
    ASSERT_NE(chooser, nullptr);
    const int32_t energy = EnergyHelper::getCurrentEnergy();
    chooser->onLevelChosen(LevelRef{60, 4});
    EXPECT_EQ(getCurrentPackAndLevel(), (LevelRef{60, 4}));
    EXPECT_EQ(EnergyHelper::getCurrentEnergy(), energy - 1) << "the level starts";
}

TEST_F(MapExtraLevelsTest, ClosingTheEventScreenShowsADuePersonalOfferOnTheMap)
{
    setTutorial(false);
    setFlag("MAP_BUTTON_SHOWN", true);
    enter();
    WidgetHooks::rootView = [this] { return screen; };
    screen->openExtraLevelsScreen(true);
    auto* view = dynamic_cast<EventView*>(screen->getChildView(MapSelectController::ExtraLevelsView));
    ASSERT_NE(view, nullptr);
    runTestPersonalOffer();
    auto offerIn = [](BaseElement* parent) {
        for (int32_t i = 0; i < parent->childrenCount(); ++i) {
            if (auto* offer = dynamic_cast<mok2::personaloffer::Popup*>(parent->getChild(i)))
                return offer;
        }
        return static_cast<mok2::personaloffer::Popup*>(nullptr);
    };
    view->onClosed();
    EXPECT_EQ(offerIn(view), nullptr) << "not on the screen on its way out";
    finishTransition();
    ASSERT_NE(offerIn(screen), nullptr) << "on the map once the screen is gone";
    EXPECT_FALSE(screen->isMapIdle());
}

// Back from one of the event's levels the switch asks for the event screen: the map opens it at once and tells the
// event's manager it was reopened. A 0 or no parameter leaves the map as it is.
TEST_F(MapExtraLevelsTest, BackFromAnEventLevelTheSwitchReopensTheEventScreenAtOnce)
{
    setTutorial(false);
    setFlag("MAP_BUTTON_SHOWN", true);
    struct Case {
        const char* value;
        bool opens;
    };
    const Case cases[] = {{"1", true}, {"0", false}, {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "absent");
        events->screenReopened = false;
        enter();
        ZDictionary* parameters = ZDictionary::create();
        if (c.value)
            parameters->setObjectForKey(ZString::createWithUtf8(c.value), ZString::createWithUtf8("OpenExtraLevelsScreen"));
        screen->openFromSwitchParameters(parameters);
        EXPECT_EQ(dynamic_cast<EventView*>(screen->getActiveChildView()) != nullptr, c.opens);
        EXPECT_EQ(events->screenReopened, c.opens);
        EXPECT_FALSE(screen->isTransitionActive()) << "no transition over the map";
        screen->release();
        screen = nullptr;
    }
}
