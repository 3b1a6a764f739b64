#pragma once

#include "game/shell/view/Mok2View.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <cstdint>
#include <unordered_map>

class Achievement;
class BaseElement;
class Button;
class CategoryScrollableContainer;
class VBox;

/// The achievements screen (the root's child 9): one row per visible achievement with its
/// icon in a progress ring, its name and description, and its reward: a preview while it is
/// incomplete, a claim button once it is complete and unclaimed, else the collected mark.
/// Built from scratch on each creation; the new marks show on the first opening only.
class AchievementController : public Mok2View, public ButtonDelegate {
public:
    /// Claim buttons carry row index + 1 up to this id; the back button is 0.
    static constexpr int32_t kLastClaimId = 99;

    /// Autoreleased, not initialised.
    static AchievementController* create();
    /// Loads the screen's resource groups that are not loaded yet (the loading screen calls it).
    static void loadResources();

    const char* className() const override { return "AchievementController"; }
    View* initWithParent(View* parent) override;
    void dealloc() override;
    /// The gauges cut their wedges through the stencil buffer: it starts clear each frame.
    void draw() override;
    void onActivated() override;
    /// Any key leads back to the map.
    bool onKeyDown(int32_t key) override;
    void onButtonPressed(int32_t buttonId) override;

    /// One row of the list, by index from the top.
    struct Row {
        Achievement* achievement = nullptr;
        BaseElement* element = nullptr;
        /// Null once pressed, and for rows without one.
        Button* claim = nullptr;
        bool claimed = false;
    };

    CategoryScrollableContainer* getList() const { return list; }
    /// The row, or null.
    const Row* findRow(int32_t index) const;
    int32_t getRowCount() const { return static_cast<int32_t>(rows.size()); }
    /// The top of the row the list opens on, or −1 when it opens unscrolled.
    float getScrollTarget() const { return scrollTarget; }

private:

    void createContent();
    void spawnRows();
    void createFrame();

    BaseElement* content = nullptr;
    VBox* box = nullptr;
    CategoryScrollableContainer* list = nullptr;
    std::unordered_map<int32_t, Row> rows;
    float scrollTarget = -1.0f;
};
