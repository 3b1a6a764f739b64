/*
 * Builds a debug section with live State lines, a button that shows a test popup and one that
 * clears the history. The test popup has no level, so closing it writes log lines but records
 * nothing.
 */
#include "game/features/rateme/RateMeDebugPage.h"

#include "game/devtools/Menu.h"
#include "game/features/rateme/Popup.h"
#include "game/features/rateme/State.h"
#include "nxkit/core/Log.h"

namespace mok2 {

namespace {

std::function<void()> logLine(const char* text)
{
    // Captures the bare pointer, so the text has to outlive the closure; the callers pass string
    // literals.
    return [text] { NX3::log(NX3::LogLevel::Debug, "RateMe", text); };
}

void showPopup()
{
    rateme::Popup::create(-1, -1)
        ->setOnAccept(logLine("Positive answer."))
        ->setOnDecline(logLine("Negative answer."))
        ->setOnClose(logLine("Popup has been closed."))
        ->setOnDestroy(logLine("Popup has been destroyed."))
        ->show();
}

} // namespace

void addRateMeDebugPage(mok::debugmenu::Menu& menu, const std::shared_ptr<rateme::State>& state)
{
    auto page = std::make_shared<mok::debugmenu::Section>("RateMe");
    menu.addSection(page);
    for (auto& text : state->dumpDebugStrings())
        page->addStatusLabel({std::move(text)});
    page->addButton({"Show 'Enjoy' Popup", showPopup});
    page->addButton({"Reset Shown Popups", [state] { state->resetShownPopups(); }});
}

} // namespace mok2
