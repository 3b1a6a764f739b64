#pragma once

#include "game/economy/InAppPurchaseDelegate.h"
#include "game/economy/PurchaseHelper.h"
#include "game/menus/PackSelectElement.h"
#include "game/shell/view/Mok2View.h"
#include "game/widgets/ParallaxContainer.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/PopupDelegate.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>
#include <vector>

class BulletBar;
class FlashAnimation;
class Timeline;
class MoreGamesElement;
class Button;
class Text;

/// The no-ads edition's pack selection, the menu's child 2: a row of pages, one box per pack and a coming-soon
/// page, with arrows, bullets and a title per page. A tapped open box opens its levels (child 0); a locked one
/// shows how many stars it still needs.
class PackSelectController : public Mok2View,
                             public ButtonDelegate,
                             public ParallaxContainerProtocol,
                             public TimelineDelegate,
                             public PopupDelegate,
                             public PurchaseHelper::PurchaseStateChangedDelegate,
                             public mok2::InAppPurchaseDelegate,
                             public PackSelectElementDelegate {
public:
    enum Button : int32_t { Next = 0, NextToo = 1, Previous = 2, Back = 5 };
    static constexpr int32_t kPacks = 7;
    static constexpr int32_t kLevelSelectChild = 0;

    /// Autoreleased, not initialised.
    static PackSelectController* create();
    /// The page a stored page opens: pages beyond the last open the last, pages below 0 open the first.
    static int32_t clampPage(int32_t stored, int32_t pageCount);

    void dealloc() override;
    const char* className() const override { return "PackSelectController"; }
    View* initWithParent(View* parent) override;
    /// Starts the character's walk to its target page when it stands elsewhere and no walk runs.
    void update(float delta) override;
    void timelineFinished(Timeline* timeline) override;
    void onChildWillActivate(int32_t index) override;
    void onChildDeactivated(int32_t index) override;

    void onButtonPressed(int32_t buttonId) override;
    void onScrollToPageStarted(ParallaxContainer* container, int32_t pageIndex, int32_t direction) override;
    void onScrollToPageFinished(ParallaxContainer* container, int32_t pageIndex) override;
    void onPositionChanged(ParallaxContainer*, float) override {}
    void popupCustomButtonPressed(Popup* popup, int32_t buttonId) override;
    void onStateChanged(ZString* itemId, int32_t state) override;
    void onPurchaseSucceeded(ZString* productId) override;
    void onPurchaseCancelled(ZString* productId) override;
    void onPurchaseFailed(ZString* productId, ZString* message) override;
    void onRestoreFinished() override {}
    void onRestoreFailed(ZString*) override {}
    void onRestoreCancelled() override {}
    void onPackSelected(PackSelectElement* box) override;
    void onPackUnlockRequested(PackSelectElement* box) override;

    /// The page shown or being scrolled to.
    int32_t getCurrentPage() const { return currentPage; }
    int32_t getPageCount() const { return kPacks + 1 + moreGamesPages; }
    /// The current page when it shows an open pack, else the page of the highest open pack.
    int32_t getCharacterPage() const;
    ParallaxContainer* getPages() const { return pages; }
    FlashAnimation* getCharacter() const { return character; }
    /// The page the character stands on; a walk changes it when it ends.
    int32_t getCharacterStandPage() const { return characterPage; }
    bool isCharacterWalking() const { return walk != nullptr; }
    BulletBar* getBullets() const { return bullets; }
    MoreGamesElement* getMoreGames() const { return moreGames; }
    PackSelectElement* getBox(int32_t pack) const;
    Text* getTitle(int32_t page) const;
    BaseElement* getNextArrow() const { return nextArrow; }
    BaseElement* getPreviousArrow() const { return previousArrow; }

private:
    void buildView();
    void addArrows();
    /// The first page, when the more-games banners have a cached picture.
    void addMoreGamesPage();
    void addPack(int32_t pack);
    void addTitle(ZString* caption);
    void addComingSoonPage();
    void addCharacter();
    /// Where the character stands on the page.
    Vector characterSpot(int32_t page) const;
    void startWalk();
    /// The pack page p shows, or -1 for the more-games and coming-soon pages.
    int32_t packOfPage(int32_t page) const;
    bool isLockedPackPage(int32_t page) const;
    void fade(BaseElement* element, bool in);
    void scrollBy(int32_t step);
    /// Buys the pack's unlock box behind the busy overlay; packs without one are not sold.
    void buyPack(int32_t pack);
    void endPurchase();

    int32_t currentPage = 0;
    /// 1 when the first page lists more games.
    int32_t moreGamesPages = 0;
    /// Owned through the element tree; null without the more-games page.
    MoreGamesElement* moreGames = nullptr;
    ParallaxContainer* pages = nullptr;
    BulletBar* bullets = nullptr;
    BaseElement* nextArrow = nullptr;
    BaseElement* previousArrow = nullptr;
    bool nextArrowShown = false;
    bool previousArrowShown = false;
    /// The character walking from box to box; owned through the element tree.
    FlashAnimation* character = nullptr;
    /// The running walk, owned by the character; null while it stands.
    Timeline* walk = nullptr;
    bool walkEnded = false;
    int32_t characterPage = 0;
    int32_t characterNextPage = 0;
    int32_t characterTargetPage = 0;
    /// Whether the bridge holds this screen as the delegate of a payment still open.
    bool purchasePending = false;
    /// Owned through the element tree.
    std::vector<PackSelectElement*> boxes;
    /// Owned through the element tree, in page order.
    std::vector<Text*> titles;
};
