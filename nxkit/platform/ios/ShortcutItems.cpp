/*
 * Keeps the shortcut items in one list for the whole process and reads the launching shortcut's
 * type from the launch options.
 */
#include "nxkit/platform/ios/ShortcutItems.h"

#include "nxkit/app/LaunchContext.h"

namespace ShortcutItems {

namespace {

std::vector<Item>& items()
{
    static std::vector<Item> list;
    return list;
}

} // namespace

bool areSupported()
{
    return true;
}

void setItems(std::vector<Item> newItems)
{
    items() = std::move(newItems);
}

// The reference stays valid for the run, but its content changes with the next setItems().
const std::vector<Item>& getItems()
{
    return items();
}

std::string launchShortcutType()
{
    return NX::iOS::LaunchContext::instance().getLaunchOptions().shortcutType;
}

} // namespace ShortcutItems
