#pragma once

#include "nxkit/core/Vector.h"
#include "nxkit/ui/ScreenSizeMgr.h"

class BaseElement;

// The sizes of the store's item lists, from screen anchor 1 less the store's header and footer.
namespace StoreHelper {

Vector getCategoryListSize();
Vector getMainListSize();

} // namespace StoreHelper

/// Scales an element so that it covers the whole screen, keeping its proportions; deletes itself when detached.
class AspectFillListener : public ScreenSizeMgr::Listener {
public:
    void onScreenSizeChanged(BaseElement* element) override;
    void onDetached(BaseElement*) override { delete this; }
    /// The uniform scale that makes (w, h) cover (W, H).
    static float fillScale(float width, float height, float screenWidth, float screenHeight);
};
