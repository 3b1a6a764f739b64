/*
 * Builds a developer menu page from closures, so a label reads the manager and its events when its
 * function runs, not when the page is built. The per-event configuration sections are the
 * exception in one respect: the event list is walked once, so an event added to the manager later
 * gets no section. Lines about the current event show a placeholder while no event is open.
 */
#include "game/features/extralevels/ExtraLevelsDebugPage.h"

#include "game/devtools/Menu.h"
#include "game/features/extralevels/Manager.h"
#include "game/features/common/DebugPageTexts.h"
#include "nxkit/core/StringFormatter.h"

#include <string>

namespace mok2 {

namespace {

using extralevels::IEvent;
using extralevels::Manager;
using mok::debugmenu::Section;

const char* showOrHide(bool value)
{
    return value ? "show" : "hide";
}

/// A line about the current event, or the format with "---" when there is none.
template <typename Value>
mok::debugmenu::StatusLabel currentEventLine(const char* format, const std::shared_ptr<Manager>& manager, Value value)
{
    // The event is looked up inside the closure because completing levels or resetting flags can
    // change which one is current. `format` is kept as a bare pointer, so it must outlive the
    // label; the callers pass string literals.
    return {[format, manager, value] {
        IEvent* event = manager->getCurrentEvent();
        return event ? NX3::formatString(format, value(*event)) : NX3::formatString(format, "---");
    }};
}

void addEventPage(Section& configuration, IEvent* event)
{
    // The closures below capture the plain event pointer and own nothing. It stays valid because
    // other lines of the parent page share the manager, whose event list only grows.
    auto page = std::make_shared<Section>(event->getName());
    configuration.addSection(page);
    page->addStatusLabel({[event] { return NX3::formatString("enabled: %1", flagText(event->getConfiguration().isEnabled())); }});
    page->addStatusLabel({[event] {
        return NX3::formatString("tutorial enabled: %1", flagText(event->getConfiguration().isTutorialEnabled()));
    }});
    page->addStatusLabel({[event] {
        return NX3::formatString("min completed levels: %1", event->getConfiguration().getMinCompletedLevels());
    }});
    page->addStatusLabel({[event] { return NX3::formatString("coins: %1", event->getConfiguration().getCoins()); }});
}

// Levels are completed from the lowest open one upwards. Once all 15 are done, getNextLevel falls
// back to level 0, so a further call just sets that level completed again.
void completeNextLevel(IEvent& event)
{
    setLevelRefCompleted(event.getNextLevel(), true);
}

} // namespace

void addExtraLevelsDebugPage(mok::debugmenu::Menu& menu, const std::shared_ptr<Manager>& manager)
{
    auto page = std::make_shared<Section>("Extra Levels Event");
    menu.addSection(page);

    auto configuration = std::make_shared<Section>("Configuration");
    page->addSection(configuration);
    for (IEvent* event : manager->getEvents())
        addEventPage(*configuration, event);

    page->addStatusLabel(currentEventLine("active event: '%1'", manager, [](IEvent& e) { return e.getName(); }));
    page->addStatusLabel({[manager] {
        IEvent* event = manager->getCurrentEvent();
        return event ? NX3::formatString("levels passed: %1/%2", event->countCompletedLevels(), extralevels::levelsPerEvent())
                     : NX3::formatString("levels passed: %1/%2", 0, 0);
    }});
    page->addStatusLabel(currentEventLine("event completed: %1", manager, [](IEvent& e) { return flagText(e.isCompleted()); }));
    page->addStatusLabel(currentEventLine("map button animation: %1", manager,
                                          [](IEvent& e) { return showOrHide(e.shouldAnimateMapButton()); }));
    page->addStatusLabel(currentEventLine("map button tutorial: %1", manager,
                                          [](IEvent& e) { return showOrHide(e.shouldShowMapButtonTutorial()); }));
    page->addStatusLabel(currentEventLine("play button tutorial: %1", manager,
                                          [](IEvent& e) { return showOrHide(e.shouldShowPlayButtonTutorial()); }));

    page->addButton({"Complete next level", [manager] {
                         if (IEvent* event = manager->getCurrentEvent())
                             completeNextLevel(*event);
                     }});
    page->addButton({"Complete all but last level", [manager] {
                         // Stops at 14 completed levels: with 10 done it makes four passes, and
                         // with 14 or 15 done it makes none. The level left open is the highest
                         // one that was still open, which is the last level only if that had not
                         // been completed before.
                         IEvent* event = manager->getCurrentEvent();
                         if (!event)
                             return;
                         // bounded, so a level write that does not stick cannot spin forever
                         for (int32_t pass = 0; pass < extralevels::levelsPerEvent()
                              && event->countCompletedLevels() + 1 < extralevels::levelsPerEvent(); ++pass)
                             completeNextLevel(*event);
                     }});
    // Covers every event the manager holds, expired ones included, not just the current one.
    page->addButton({"Reset All Events", [manager] { manager->resetAllEvents(); }});
}

} // namespace mok2
