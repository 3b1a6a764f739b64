#pragma once

#include <cstdint>

class BaseElement;
class ButtonDelegate;
class HorizontallyStretchableImage;

/// The pieces the coins and energy indicators share: the stretchable plate, the bar's height
/// and the animated button that carries an indicator's content on the map.
namespace StatusBarSkin {

/// The plate, at its own width until sized.
HorizontallyStretchableImage* createPlate();
/// The plate's tile height and the room above and below it.
float height();
/// A button whose face is the map's animated skin with content in its "_currency" part,
/// sized width × height and anchored at anchor; mirrored turns skin and content round.
BaseElement* createButton(BaseElement* content, int32_t buttonId, ButtonDelegate* delegate, float width, float height,
                          int8_t anchor, bool mirrored);

} // namespace StatusBarSkin
