#pragma once

#include "nxkit/ui/BaseElement.h"

class Image;
class RichText;
class ZString;

/// The badge of a power-up button: how many the player owns, or a check mark.
/// Shows nothing until the owner calls `setAmount` or `showCheck`.
class AmountContainer : public BaseElement {
public:
    /// Initialised and autoreleased.
    static AmountContainer* create();

    const char* className() const override { return "AmountContainer"; }
    AmountContainer* init() override;

    /// Hides the check and shows the text, laid out within 30 × 30.
    virtual void setAmount(ZString* text);
    /// Hides the text and shows the check.
    virtual void showCheck();

    RichText* getAmountText() const { return amountText; }
    Image* getCheckImage() const { return checkImage; }

private:
    /// Children, not retained beyond the tree.
    RichText* amountText = nullptr;
    Image* checkImage = nullptr;
};
