#pragma once

#include "game/store/screen/StoreF2pCardButton.h"

#include <memory>
#include <string>

class ButtonDelegate;
class FlashAnimation;

/// The card of a coins pack bought for real money; a button delegate of null makes a preview.
BaseElement* createCoinsProductFace(const StoreF2pCoinsProduct& product, ButtonDelegate* delegate);
/// The percent, the "SALE" or "FREE" tag and, in the sale's last day, a countdown, on a card face.
void addSaleBadge(BaseElement* face, const std::shared_ptr<StoreF2pSale>& sale, const std::string& tag);
/// "+50%", "0%", "-20%".
std::string salePercentText(int32_t percent);
/// Seconds from now to the sale's finish; -1 outside its window.
int64_t saleSecondsLeft(const StoreF2pSale& sale, int64_t now);
/// The tag of an active sale: "FREE" when its cost is -1.
const char* saleTag(const StoreF2pSale& sale);
/// Puts the face's icon, from the code's quad offset, into "_powerup_icon".
void addCardIcon(BaseElement* face, int32_t iconCode, ZString* productId);
/// The best-value ribbon shown exactly for best-value packs.
void setUpBestValue(BaseElement* face, bool bestValue);
/// "_infinity" and the count label "x%1" named "count".
void addCardCount(BaseElement* face, int32_t count);
/// Wraps the face in the card's animated button of the `_icons_btn` size.
BaseElement* wrapCardFace(FlashAnimation* face, int32_t rest, int32_t pressed, int32_t released,
                          ButtonDelegate* delegate);

class StoreF2pCoinsButton : public StoreF2pCardButton {
public:
    const char* className() const override { return "StoreF2pCoinsButton"; }
    /// The provider may be empty; when given, the card listens to it for its sale's end.
    StoreF2pCoinsButton* initWith(std::shared_ptr<StoreF2pCoinsProduct> product, StoreF2pCoinsButtonListener* listener,
                                  std::shared_ptr<StoreF2pDataProvider> dataProvider);
    void onButtonPressed(int32_t buttonId) override;

private:
    BaseElement* createCard() override { return createCoinsProductFace(*product, this); }
    std::shared_ptr<StoreF2pSale> productSale() const override { return product->getSale(); }

    StoreF2pCoinsButtonListener* listener = nullptr;
    std::shared_ptr<StoreF2pCoinsProduct> product;
};
