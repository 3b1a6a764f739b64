#include "game/devtools/Menu.h"

namespace mok::debugmenu {

Menu::Menu(std::unique_ptr<MenuDelegate> delegate)
    : delegate(std::move(delegate))
    , root(std::make_shared<Section>("Debug Menu"))
{
}

void Menu::addSection(std::shared_ptr<Section> section)
{
    root->addSection(std::move(section));
}

} // namespace mok::debugmenu
