#pragma once

class BaseElement;
class RichText;
class ZString;

// The royal bundle button's price, title and text.

/// Names the price "cost", shrinks it to min(its scale, 0.75) − 0.075 and centres it.
BaseElement* setupRoyalBundlePrice(BaseElement* price);
/// White, at most as wide as the store's special-offers title frame; named "count".
RichText* createRoyalBundleTitle(ZString* text);
/// Dark red, within the given size.
RichText* createRoyalBundleText(ZString* text, float maxWidth, float maxHeight);
