/*
 * Builds the debug menu with the feature modules' registrations in place, so that a test can find
 * a section by title, press its buttons and read back what was logged. The services and the log
 * are reached through shared instances that outlive a test, so set-up empties or hooks into them
 * and tear-down undoes that. Log messages arrive through the observer interface and are kept with
 * their tags in order of arrival.
 */
#pragma once

#include "game/devtools/sections/DebugMenuSections.h"
#include "game/devtools/Menu.h"
#include "game/app/FeatureModules.h"
#include "game/app/ModuleInitializers.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/Shared.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <memory>
#include <string>
#include <vector>

/// The product's feature modules registered in the product's order over fresh
/// preferences, an event bus and a screen of the test's own.
class DebugPagesTest : public ShellPreferencesTest, private NX3::ILogMessagesObserver {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        forgetServerConfig();
        services->releaseAll();
        NX3::registerEventBus(services);
        // The hook captures this fixture, so TearDown must clear it before the screen is
        // destroyed.
        WidgetHooks::rootView = [this] { return screen.get(); };
        mok2::initializeDebugMenu(services);
        mok2::addDebugMenuSections(services);
        mok2::initializeDelayedAnalytics(services);
        for (const mok2::FeatureModule& module : mok2::featureModules())
            module.registerModule(services);
        menu = services->get<mok::debugmenu::Menu>();
        // Observing starts last, so lines logged during the registrations above are not collected.
        NX3::Log::instance().addObserver(this);
    }

    void TearDown() override
    {
        NX3::Log::instance().removeObserver(this);
        WidgetHooks::rootView = nullptr;
        // Drops the fixture's own reference first, so that it does not keep the menu alive past
        // the release of the services.
        menu.reset();
        services->releaseAll();
        ShellPreferencesTest::TearDown();
    }

    // An unknown title fails the test but still returns null, so check the result before
    // dereferencing it.
    std::shared_ptr<mok::debugmenu::Section> page(const std::string& title) const
    {
        auto section = menu->getRoot()->findSection(title);
        EXPECT_NE(section, nullptr) << title;
        return section;
    }

    static void press(const mok::debugmenu::Section& section, const std::string& title)
    {
        const mok::debugmenu::MenuButton* button = section.findButton(title);
        // A missing button ends only this helper; the calling test runs on with the failure
        // recorded.
        ASSERT_NE(button, nullptr) << title;
        button->action();
    }

    static std::vector<std::string> titlesOf(const mok::debugmenu::Section& section)
    {
        std::vector<std::string> titles;
        for (const auto& child : section.getSections())
            titles.push_back(child->getTitle());
        return titles;
    }

    static std::vector<std::string> buttonsOf(const mok::debugmenu::Section& section)
    {
        std::vector<std::string> titles;
        for (const auto& button : section.getButtons())
            titles.push_back(button.title);
        return titles;
    }

    /// The lines logged under the tag since the test began.
    std::vector<std::string> logged(const std::string& tag) const
    {
        std::vector<std::string> lines;
        for (const auto& [lineTag, message] : messages) {
            if (lineTag == tag)
                lines.push_back(message);
        }
        return lines;
    }

    std::shared_ptr<NX3::Services> services = NX3::Services::instance();
    std::shared_ptr<mok::debugmenu::Menu> menu;
    utility::shared<View> screen{View::create()};

private:
    void onMessage(NX3::LogLevel, const std::string& tag, const std::string& message) override
    {
        messages.emplace_back(tag, message);
    }

    std::vector<std::pair<std::string, std::string>> messages;
};
