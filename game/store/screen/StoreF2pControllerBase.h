#pragma once

#include "game/shell/view/Mok2View.h"
#include "game/store/StoreF2pDataProvider.h"
#include "game/store/screen/StoreF2pCommonElement.h"

#include <memory>
#include <string>

class StoreF2pItemsList;

/// Which store element file timelines make a common category button's face.
class StoreF2pCategoryButtonDelegate {
public:
    virtual ~StoreF2pCategoryButtonDelegate() = default;
    virtual int32_t getPartsTimeline() = 0;
    virtual int32_t getPressedTimeline() = 0;
    virtual int32_t getReleasedTimeline() = 0;
};

class StoreF2pCommonButtonDelegate : public StoreF2pCategoryButtonDelegate {
public:
    int32_t getPartsTimeline() override { return 26; }
    int32_t getPressedTimeline() override { return 27; }
    int32_t getReleasedTimeline() override { return 28; }
};

class StoreF2pCustomButtonDelegate : public StoreF2pCategoryButtonDelegate {
public:
    int32_t getPartsTimeline() override { return 22; }
    int32_t getPressedTimeline() override { return 23; }
    int32_t getReleasedTimeline() override { return 24; }
};

/// Every store screen: the frame (child 0), the content (child 1), a category title (child 2), the back key,
/// and the iris for its child screens. Presses are refused while a transition runs or the busy overlay shows.
class StoreF2pControllerBase : public Mok2View, public StoreF2pCommonElementListener {
public:
    enum : int32_t { kFrameChild = 0, kTitleChild = 2 };

    const char* className() const override { return "StoreF2pControllerBase"; }
    void dealloc() override;
    /// Clears the stencil buffer first: the lists clip their content with it.
    void draw() override;
    StoreF2pControllerBase* initWith(View* parent, std::shared_ptr<StoreF2pDataProvider> dataProvider,
                                     std::shared_ptr<StoreF2pCategory> category, int32_t tutorialType);

    /// A child store screen's counter; nothing here.
    virtual void onChildPowerupCounterPressed(int32_t) {}
    void onBackPressed(StoreF2pCommonElement*) override { deactivate(); }
    /// Handed to the parent store screen.
    void onPowerupCounterPressed(StoreF2pCommonElement* element, int32_t id) override;
    /// No title when the catalogue lacks the category.
    virtual void setTitle(const std::string& text);
    virtual void addContent(BaseElement* element);

    /// Presses on products count only when no transition runs and the busy overlay is not shown.
    bool acceptsPresses();
    StoreF2pCommonElement* getFrame() const { return frame; }
    StoreF2pItemsList* getItemsList() const { return itemsList; }
    const std::shared_ptr<StoreF2pDataProvider>& getDataProvider() const { return dataProvider; }
    const std::shared_ptr<StoreF2pCategory>& getCategory() const { return category; }
    int32_t getTutorialType() const { return tutorialType; }

protected:
    /// The list of rows of two cards, placed under the title.
    StoreF2pItemsList* installList(const std::vector<BaseElement*>& items, float spacing, float top, float bottom);
    /// Keeps the list as the screen's items list; the one before leaves the screen and lives until the pool
    /// drains, since it may be telling a data-provider notice now.
    void replaceItemsList(StoreF2pItemsList* list);

    std::shared_ptr<StoreF2pDataProvider> dataProvider;
    std::shared_ptr<StoreF2pCategory> category;
    int32_t tutorialType = 0;
    StoreF2pCommonElement* frame = nullptr;
    /// Retained; null until a screen keeps one.
    StoreF2pItemsList* itemsList = nullptr;
};

/// Rows of two cards, the last holding one when the count is odd.
std::vector<BaseElement*> makeCardRows(const std::vector<BaseElement*>& cards, float gap);
/// The gap between two card slots of the store art.
float cardRowGap();
