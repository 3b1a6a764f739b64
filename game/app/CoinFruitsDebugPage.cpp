/*
 * Adds a debug menu section that shows the Coin Fruits configuration and offers buttons for its
 * popups. Labels hold a getter instead of a finished text, so they follow the configuration object
 * as it changes. Buttons act at once and do not check whether the event is enabled.
 */
#include "game/app/CoinFruitsDebugPage.h"

#include "game/devtools/Menu.h"
#include "game/features/coinfruits/Configuration.h"
#include "game/features/coinfruits/Popups.h"
#include "game/features/coinfruits/Queries.h"
#include "game/features/coinfruits/State.h"
#include "game/features/common/DebugPageTexts.h"

#include <string>

namespace mok2 {

namespace {

using coinfruits::Configuration;
using mok::debugmenu::Section;

// The getter's return type chooses between this overload and the integer one. A getter returning
// float would fit both equally and not compile, so it needs an overload of its own.
std::string text(bool value)
{
    return flagText(value);
}

std::string text(int32_t value)
{
    return std::to_string(value);
}

/// A line of the prefix and what the getter reads from the configuration.
template <typename Getter>
mok::debugmenu::StatusLabel line(const char* prefix, const std::shared_ptr<Configuration>& configuration, Getter get)
{
    // The shared pointer is copied into the lambda, which keeps the configuration alive as long as
    // the label. It is dereferenced without a test, so it must not be null. The prefix is kept as
    // a bare pointer and has to outlive the label, as a literal does.
    return {[prefix, configuration, get] { return prefix + text(get(*configuration)); }};
}

/// Each press shows a new popup, whether or not the event is on.
template <typename PopupType>
void showPopup()
{
    PopupType::create()->show();
}

} // namespace

void addCoinFruitsDebugPage(mok::debugmenu::Menu& menu, const std::shared_ptr<Configuration>& configuration,
                            const std::shared_ptr<coinfruits::State>& state)
{
    auto page = std::make_shared<Section>("Coin Fruits");
    menu.addSection(page);

    auto event = std::make_shared<Section>("Coin Fruits Configuration");
    page->addSection(event);
    event->addStatusLabel(line("event enabled: ", configuration, [](const Configuration& c) { return c.isEnabled(); }));
    event->addStatusLabel(
        line("level interval: ", configuration, [](const Configuration& c) { return c.getLevelInterval(); }));
    event->addStatusLabel(
        line("coin multiplier: ", configuration, [](const Configuration& c) { return c.getCoinMultiplier(); }));

    auto reward = std::make_shared<Section>("Fixed Reward Configuration");
    page->addSection(reward);
    reward->addStatusLabel(
        line("reward is fixed: ", configuration, [](const Configuration& c) { return c.isFixedRewardEnabled(); }));
    for (int32_t medal = 0; medal < 3; ++medal) {
        static const char* const prefixes[] = {"reward for medal #1: ", "reward for medal #2: ", "reward for medal #3: "};
        // The medal is captured by value, so each label keeps its own index after the loop ends:
        // index 0 reads "medal #1", index 2 "medal #3".
        reward->addStatusLabel(line(prefixes[medal], configuration,
                                    [medal](const Configuration& c) { return c.getFixedReward(medal); }));
    }

    page->addButton({"Show Start Popup", showPopup<coinfruits::StartPopup>});
    page->addButton({"Show End Popup", showPopup<coinfruits::EndPopup>});
    // The state is only tested for presence; the reset itself is a free function that does not
    // receive it. Without a state the button does nothing.
    page->addButton({"Reset Popups Status", [state] {
        if (state)
            coinfruits::resetEventActive();
    }});
}

} // namespace mok2
