/*
 * Fills the registered developer menu with three sections whose labels and buttons are lambdas, so
 * readiness, build entries and the root view are looked up when a lambda runs, not when the menu
 * is built. The ad lambdas hold plain pointers to the interstitial systems, which therefore have
 * to outlive the menu's entries.
 */
#include "game/devtools/sections/DebugMenuSections.h"

#include "game/ads/SharedAds.h"
#include "game/devtools/Menu.h"
#include "game/shell/BuildTable.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/StringFormatter.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"

#include <cstdlib>
#include <string>

namespace mok2 {

namespace {

using mok::debugmenu::Section;

// in the order of SharedAds::interstitialSystems
const char* const kAdSystemNames[] = {"video", "static", "CP between levels", "CP afterload"};

// key codes of the hardware keys that the views handle
constexpr int32_t kMenuKey = 1;
constexpr int32_t kBackKey = 0;

// An entry counts only when its pointer is set and its text is not empty.
bool hasBuildEntry(BuildTableEntry entry)
{
    return buildTable[entry] && buildTable[entry][0] != '\0';
}

void addAdsSection(mok::debugmenu::Menu& menu)
{
    auto ads = std::make_shared<Section>("Ads");
    menu.addSection(ads);
    // the ad layer fills it with its counters
    ads->addSection(std::make_shared<Section>("Cross-promo Limits"));
    const std::vector<nxad::InterstitialSystem*> systems = SharedAds::interstitialSystems();
    // Stops at the shorter of the two lists: with two systems the last two names go unused, and a
    // fifth system would get no line. A system added in the middle shifts the names after it.
    for (size_t i = 0; i < systems.size() && i < std::size(kAdSystemNames); ++i) {
        nxad::InterstitialSystem* system = systems[i];
        const std::string name = kAdSystemNames[i];
        ads->addStatusLabel({[system, name] {
            return NX3::formatString("%1: %2", name, system && system->isReady() ? "ready" : "-----");
        }});
    }
    // A second pass, so that the buttons are added after all the status lines.
    for (size_t i = 0; i < systems.size() && i < std::size(kAdSystemNames); ++i) {
        nxad::InterstitialSystem* system = systems[i];
        ads->addButton({NX3::formatString("Show '%1'", kAdSystemNames[i]), [system] {
            if (!system)
                return;
            // A press on a system that isn't ready only starts a load; showing the ad takes
            // another press later.
            if (system->isReady())
                system->show(nxad::InterstitialSystem::ImmediateCallback());
            else
                system->preload();
        }});
    }
}

void addHockeyAppSection(mok::debugmenu::Menu& menu)
{
    auto hockeyApp = std::make_shared<Section>("HockeyApp");
    hockeyApp->addStatusLabel({[] {
        // Both ids are needed: with just one of them the label reads "enabled: false".
        const bool enabled = hasBuildEntry(BT_CRASH_REPORT_LIVE_ID) && hasBuildEntry(BT_CRASH_REPORT_BETA_ID);
        return std::string("enabled: ") + (enabled ? "true" : "false");
    }});
    hockeyApp->addButton({"Crash Application", [] { crashApplication(); }});
    menu.addSection(hockeyApp);
}

// the application's root view, as the host's key events reach it
void pressKey(int32_t key)
{
    // Without a root view the press does nothing.
    if (View* root = WidgetHooks::findRootView())
        root->onKeyDown(key);
}

void addDeviceSection(mok::debugmenu::Menu& menu)
{
    auto device = std::make_shared<Section>("Device");
    device->addButton({"Press `Menu` Button", [] { pressKey(kMenuKey); }});
    device->addButton({"Press `Back` Button", [] { pressKey(kBackKey); }});
    menu.addSection(device);
}

} // namespace

void addDebugMenuSections(const std::shared_ptr<NX3::Services>& services)
{
    // Looked up once, so a menu registered after this call gets none of the sections.
    const auto menu = services->get<mok::debugmenu::Menu>();
    if (!menu)
        return;
    addAdsSection(*menu);
    addHockeyAppSection(*menu);
    addDeviceSection(*menu);
}

void crashApplication()
{
    // an abort is what the crash glue's signal handler records
    std::abort();
}

} // namespace mok2
