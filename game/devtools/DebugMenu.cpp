/*
 * Keeps the menu as a tree of pages held by shared pointers: each add call appends to a list, and
 * a page added to the menu goes under its root.
 */
#include "game/devtools/DebugMenu.h"

namespace mok::debugmenu {

Section::Section(const char* title)
    : title(title)
{
}

void Section::addSection(std::shared_ptr<Section> section) { sections.push_back(std::move(section)); }

void Section::addStatusLabel(StatusLabel label) { statusLabels.push_back(std::move(label)); }

void Section::addButton(MenuButton button) { buttons.push_back(std::move(button)); }

Menu::Menu()
    : root(std::make_shared<Section>("Debug Menu"))
{
}

void Menu::addSection(std::shared_ptr<Section> section) { root->addSection(std::move(section)); }

} // namespace mok::debugmenu
