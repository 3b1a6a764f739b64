/*
 * Stores a menu page's contents in three separate lists and looks them up by title. Searches cover
 * this page's own items, not those of its sub-pages, and the first match wins when titles repeat.
 */
#include "game/devtools/Section.h"

namespace mok::debugmenu {

Section::Section(std::string title)
    : title(std::move(title))
{
}

void Section::addSection(std::shared_ptr<Section> section)
{
    sections.push_back(std::move(section));
}

void Section::addStatusLabel(StatusLabel label)
{
    statusLabels.push_back(std::move(label));
}

void Section::addButton(MenuButton button)
{
    buttons.push_back(std::move(button));
}

std::shared_ptr<Section> Section::findSection(const std::string& sectionTitle) const
{
    for (const auto& section : sections) {
        if (section->getTitle() == sectionTitle)
            return section;
    }
    return nullptr;
}

// The pointer leads into the button vector, so a later addButton may invalidate it; use it before
// adding more.
const MenuButton* Section::findButton(const std::string& buttonTitle) const
{
    for (const MenuButton& button : buttons) {
        if (button.title == buttonTitle)
            return &button;
    }
    return nullptr;
}

std::vector<std::string> Section::readStatusLabels() const
{
    std::vector<std::string> texts;
    for (const StatusLabel& label : statusLabels)
        texts.push_back(label.text());
    return texts;
}

} // namespace mok::debugmenu
