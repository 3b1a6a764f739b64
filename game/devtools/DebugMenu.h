#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mok::debugmenu {

/// One live line of a page: its text is asked for whenever the page shows it.
struct StatusLabel {
    std::function<std::string()> text;
};

struct MenuButton {
    std::string title;
    std::function<void()> action;
};

/// A page of the developer menu. Items are only ever appended, at any time on the main thread.
class Section {
public:
    explicit Section(const char* title);

    void addSection(std::shared_ptr<Section> section);
    void addStatusLabel(StatusLabel label);
    void addButton(MenuButton button);

    const std::string& getTitle() const { return title; }
    const std::vector<std::shared_ptr<Section>>& getSections() const { return sections; }
    const std::vector<StatusLabel>& getStatusLabels() const { return statusLabels; }
    const std::vector<MenuButton>& getButtons() const { return buttons; }

private:
    std::string title;
    std::vector<StatusLabel> statusLabels;
    std::vector<MenuButton> buttons;
    std::vector<std::shared_ptr<Section>> sections;
};

/// The developer menu as data: the root page "Debug Menu" and what the modules
/// add to it. It draws nothing yet; tests read the tree.
class Menu {
public:
    Menu();

    void addSection(std::shared_ptr<Section> section);
    const std::shared_ptr<Section>& getRoot() const { return root; }

private:
    std::shared_ptr<Section> root;
};

} // namespace mok::debugmenu
