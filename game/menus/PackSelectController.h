#pragma once

#include "game/economy/InAppPurchaseDelegate.h"
#include "game/menus/PackSelectElement.h"
#include "game/shell/PurchaseHelper.h"
#include "game/shell/view/Mok2View.h"
#include "game/widgets/Mok2Processing.h"
#include "game/widgets/ParallaxContainer.h"
#include "nxkit/app/MovieMgrDelegate.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/PopupDelegate.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>
#include <vector>

class BulletBar;
class FlashAnimation;
class Timeline;
class MoreGamesElement;
class PackSelectView;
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
                             public ProcessingWait,
                             public MovieMgrDelegate,
                             public PackSelectElementDelegate {
public:
    enum Button : int32_t {
        Next = 0,
        NextToo = 1,
        Previous = 2,
        Store = 3,
        UnlockAll = 4,
        Back = 5,
        FirstSocial = 6,
        SecondSocial = 7,
        Cartoons = 8
    };
    static constexpr int32_t kPacks = 7;
    static constexpr int32_t kComingSoonParts = 4;
    static constexpr int32_t kLevelSelectChild = 0;

    /// Autoreleased, not initialised.
    static PackSelectController* create();
    /// The page a stored page opens: pages beyond the last open the last, pages below 0 open the first.
    static int32_t clampPage(int32_t stored, int32_t pageCount);
    /// Whether "key" is still for sale: some pack is locked and the key is not owned.
    static bool canBuyUnlockAll();

    void dealloc() override;
    const char* className() const override { return "PackSelectController"; }
    View* initWithParent(View* parent) override;
    /// Plays the outro when the last level asked for it; otherwise, unless coming back from the levels, the
    /// cloud save's resting-point check.
    void onActivated() override;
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
    void onPurchaseDeferred(ZString* productId) override;
    /// The back key leaves the busy wait of a purchase.
    void cancelWait() override;
    void onRestoreFinished() override {}
    void onRestoreFailed(ZString*) override {}
    void onRestoreCancelled() override {}
    void onMovieFinished(ZString* name) override;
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
    /// The screen's single child, holding every element of it.
    PackSelectView* getView() const { return packView; }
    BaseElement* getStoreButton() const { return storeButton; }
    /// The unlock-all frame; its round button is `getUnlockAllButton`.
    BaseElement* getUnlockAll() const { return unlockAll; }
    ::Button* getUnlockAllButton() const { return unlockAllButton; }
    /// The coming-soon page's decorations; empty when this build has no art for them.
    const std::vector<FlashAnimation*>& getComingSoonParts() const { return comingSoonParts; }
    /// The coming-soon page's buttons by id; null for one not shown.
    BaseElement* getPageButton(int32_t buttonId) const;
    /// Puts the hat's three parts on the character.
    void dressCharacterHat(ZString* hatId);
    void playOutro();

private:
    void buildView();
    void addArrows();
    /// The first page, when the more-games banners have a cached picture.
    void addMoreGamesPage();
    void addPack(int32_t pack);
    void addTitle(ZString* caption);
    void addComingSoonPage();
    void addComingSoonParts();
    /// Into the view, drawn in its controls' slot or in its batch.
    void addControl(BaseElement* control);
    void addBatched(BaseElement* element);
    /// The page's social and cartoon buttons; an underage player gets the cartoons only, in the second place.
    void addSocialButtons(BaseElement* page);
    void addHeaderBand();
    void addShopButtons();
    /// The store button shows off locked packs, the unlock-all button on them.
    void showShopButtonsFor(bool lockedPack);
    void refreshUnlockAll();
    void playComingSoon(bool entering);
    void openSocialPage(int32_t network);
    void openCartoons();
    /// Opens a pack bought or earned while its page shows.
    void openBoughtPack(int32_t pack);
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
    void buy(ZString* item);
    void endPurchase();

    int32_t currentPage = 0;
    /// Owned through the element tree.
    PackSelectView* packView = nullptr;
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
    BaseElement* storeButton = nullptr;
    BaseElement* unlockAll = nullptr;
    ::Button* unlockAllButton = nullptr;
    /// Whether the unlock-all button is the one shown.
    bool unlockAllShown = false;
    std::vector<BaseElement*> pageButtons;
    /// Owned through the element tree.
    std::vector<FlashAnimation*> comingSoonParts;
    /// Owned through the element tree.
    std::vector<PackSelectElement*> boxes;
    /// Owned through the element tree, in page order.
    std::vector<Text*> titles;
};
