#pragma once

#include <string>
#include <vector>

/// The application's home-screen shortcut items. The desktop keeps them in
/// memory for the run; a launch from a shortcut arrives as a launch option.
namespace ShortcutItems {

struct Item {
    std::string type;
    std::string title;
    std::string iconName;
};

/// The platform offers shortcut items (always, on the desktop).
bool areSupported();
void setItems(std::vector<Item> items);
const std::vector<Item>& getItems();
/// The type of the shortcut the process was launched from; empty for a normal launch.
std::string launchShortcutType();

} // namespace ShortcutItems
