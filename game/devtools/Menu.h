#pragma once

#include "game/devtools/MenuDelegate.h"
#include "game/devtools/Section.h"
#include "nxkit/core/Subscription.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class BaseElement;

namespace mok::debugmenu {

/// The developer menu service: the root page "Debug Menu" that every module
/// adds its page to, and the product's delegate, which it owns. Pages are built
/// from their sections each time they open and slide in and out sideways; the
/// volume keys' up-down-up gesture opens the root page. Main thread only.
class Menu {
public:
    /// The sections of the pages below a page, its direct parent last.
    using SectionStack = std::vector<std::shared_ptr<Section>>;

    /// Seconds of a page's slide, and until a page that left is removed.
    static constexpr float kSlideTime = 0.4f;
    static constexpr float kRemoveDelay = 0.6f;
    /// Seconds between two readings of a status line.
    static constexpr float kStatusRefresh = 1.0f;

    explicit Menu(std::unique_ptr<MenuDelegate> delegate);

    /// Appends a page to the root page.
    void addSection(std::shared_ptr<Section> section);
    /// Opens the root page over everything shown.
    void show();

    const std::shared_ptr<Section>& getRoot() const { return root; }
    MenuDelegate& getDelegate() const { return *delegate; }

    /// One press of the gesture: true for volume up.
    void handleVolumeKey(bool up);
    /// A whole page: backdrop, touch blocker, title bar, bottom bar with "Back", and the
    /// scrolled list of sub-pages, then status lines, then buttons. Autoreleased.
    BaseElement* createSectionView(const std::shared_ptr<Section>& section, SectionStack parents) const;
    BaseElement* createStatusLabel(const StatusLabel& label) const;
    BaseElement* createButton(const MenuButton& button) const;
    /// The delegate's label shrunk (never grown) to fit width × height, and 80 % of the screen's width.
    BaseElement* createFittedLabel(const std::string& text, float width, float height) const;

    /// Slides in from the right (fromRight) or from the left.
    static void addAndPlayAppearance(BaseElement* element, bool fromRight);
    /// Slides out to the left (toLeft) or to the right, then is removed.
    static void addAndPlayDisappearance(BaseElement* element, bool toLeft);

private:
    /// Runs the transition on the next frame, replacing one still pending.
    void scheduleTransition(std::function<void()> transition) const;
    void openSubPage(BaseElement* page, const std::shared_ptr<Section>& section, SectionStack parents) const;
    void goBack(BaseElement* page, SectionStack parents) const;

    /// The one pending page transition; mutable: the pages' buttons reach it through the const builders.
    mutable NX3::Subscription frameSubscription;
    std::unique_ptr<MenuDelegate> delegate;
    std::shared_ptr<Section> root;
    std::deque<bool> presses;
    NX3::Subscription volumeUpSubscription;
    NX3::Subscription volumeDownSubscription;
};

} // namespace mok::debugmenu
