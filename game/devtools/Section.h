#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mok::debugmenu {

/// One live line of a page: its text is read each time the page shows it.
struct StatusLabel {
    std::function<std::string()> text;
};

struct MenuButton {
    std::string title;
    std::function<void()> action;
};

/// A page of the developer menu: its sub-pages, live lines and buttons, each
/// list in the order added. Nothing is ever removed. Main thread only.
class Section {
public:
    explicit Section(std::string title);

    void addSection(std::shared_ptr<Section> section);
    void addStatusLabel(StatusLabel label);
    void addButton(MenuButton button);

    const std::string& getTitle() const { return title; }
    const std::vector<std::shared_ptr<Section>>& getSections() const { return sections; }
    const std::vector<StatusLabel>& getStatusLabels() const { return statusLabels; }
    const std::vector<MenuButton>& getButtons() const { return buttons; }

    /// The sub-page with the title, or null.
    std::shared_ptr<Section> findSection(const std::string& sectionTitle) const;
    /// The button with the title, or null.
    const MenuButton* findButton(const std::string& buttonTitle) const;
    /// Every line's current text, in order.
    std::vector<std::string> readStatusLabels() const;

private:
    std::string title;
    std::vector<StatusLabel> statusLabels;
    std::vector<MenuButton> buttons;
    std::vector<std::shared_ptr<Section>> sections;
};

} // namespace mok::debugmenu
