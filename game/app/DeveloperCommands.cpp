/*
 * Runs single-word developer commands and takes the debug flag out of the program's arguments.
 * runDeveloperCommand compares the word exactly and hands it to one helper, each of which reaches
 * its target through a global service or instance. Results go to the log under one tag, so a run
 * without touch input can be checked from its output.
 */
#include "game/app/DeveloperCommands.h"

#include "game/devtools/Menu.h"
#include "game/app/Mok2RootController.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/ScreenIndex.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/host/LocalGameCenterBackend.h"
#include "nxkit/platform/ios/GameCenter.h"
#include "nxkit/ui/RectangleElement.h"

#include <memory>
#include <string>

namespace {

const char kTag[] = "DebugMenu";
constexpr float kWidth = 640.0f;
// The bar's share of this height comes to 124.8.
constexpr float kHeight = 960.0f;
// the menu's bars are 13 per cent of the design height
constexpr float kBarHeight = 0.13f * kHeight;

RectangleElement* filledRectangle(RGBAColor color, float width, float height)
{
    RectangleElement* rectangle = RectangleElement::create();
    rectangle->filled = 1;
    rectangle->rectColor = color;
    rectangle->setSize(width, height);
    return rectangle;
}

void presentProbePage(mok::debugmenu::MenuDelegate& delegate)
{
    RectangleElement* page = filledRectangle(delegate.backgroundColor(), kWidth, kHeight);
    page->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    RectangleElement* bar = filledRectangle(delegate.barColor(), kWidth, kBarHeight);
    bar->setAnchors(BaseElement::TOP | BaseElement::HCENTER, BaseElement::TOP | BaseElement::HCENTER);
    page->addChild(bar);
    BaseElement* title = delegate.createLabel("Debug Menu");
    title->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    bar->addChild(title);
    // The counter lives in the button's own closure, so it starts again at 1 for each page
    // presented.
    BaseElement* button = delegate.createButton("Probe", [presses = 0]() mutable {
        ++presses;
        NX3::log(NX3::LogLevel::Info, kTag, "Probe button pressed: %1", presses);
    });
    button->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    page->addChild(button);
    delegate.present(page);
}

void probeDebugMenu()
{
    const auto menu = NX3::Services::instance()->get<mok::debugmenu::Menu>();
    // The menu is a registered service, so this command works only after the debug menu's
    // initialiser has run.
    if (!menu) {
        NX3::log(NX3::LogLevel::Error, kTag, "No developer menu registered");
        return;
    }
    // The separator goes in front of every title once the string has text: sections A and B give
    // "A, B".
    std::string titles;
    for (const auto& section : menu->getRoot()->getSections())
        titles += (titles.empty() ? "" : ", ") + section->getTitle();
    NX3::log(NX3::LogLevel::Info, kTag, "Root pages: %1", titles);
    presentProbePage(menu->getDelegate());
}

/// A signed-in game service that shows no banner of its own, so completions are announced in game.
void signInLocalGameCenter()
{
    // The new backend is set before the cleanup, so it is already in place when instance() is
    // asked for next. The banner setting comes last because it belongs to that instance.
    GameCenter::setBackend(std::make_shared<NX3::Host::LocalGameCenterBackend>());
    GameCenter::cleanup();
    GameCenter::instance()->setShowAchievementNotifications(false);
    NX3::log(NX3::LogLevel::Info, kTag, "Signed in to the local game service");
}

void openAchievements()
{
    // Does nothing while there is no root controller.
    if (Mok2RootController* root = Mok2RootController::instance())
        root->switchToChild(ScreenIndex::Achievements, nullptr);
}

} // namespace

void runDeveloperCommand(const std::string& word)
{
    if (word == "debug-menu-probe")
        probeDebugMenu();
    else if (word == "debug-switch-on")
        setDebugEnabledForTesting(true);
    else if (word == "game-center-local")
        signInLocalGameCenter();
    else if (word == "achievements-screen")
        openAchievements();
    else
        NX3::log(NX3::LogLevel::Warning, kTag, "Unknown developer command %1", word);
}

// Closes the gaps in argv in place: kept never passes i, so no argument is overwritten before it
// is read. From "game --debug-switch-on x" it leaves "game x" and returns 2. Entries from the
// returned count on keep their old pointers, so callers must go by the count.
int takeDeveloperFlags(int argc, char** argv)
{
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        // The first entry, by convention the program's name, is kept whatever it says.
        if (i > 0 && std::string(argv[i]) == "--debug-switch-on") {
            setDebugEnabledForTesting(true);
            NX3::log(NX3::LogLevel::Info, kTag, "Debug switch on from the command line");
            continue;
        }
        argv[kept++] = argv[i];
    }
    return kept;
}
