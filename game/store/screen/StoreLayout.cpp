/*
 * Works out how much room the store's item lists have, and the scale at which an element covers
 * the screen. Both list sizes come from listSize and differ only in the quad that marks the list's
 * top.
 */
#include "game/store/screen/StoreLayout.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/Image.h"

namespace StoreHelper {

namespace {

Vector listSize(ResourceId listTop)
{
    const Vector anchor = ScreenSizeMgr::getAnchorSize(1);
    const Vector art = Image::getQuadSize(IMG_STORE_F2P_M_screen);
    // The footer is the art below the bottom marker: with art 960 high and the marker at 860, it
    // is 100.
    const float footer = art.y - Image::getQuadOffset(IMG_STORE_F2P_M_list_bottom).y;
    return Vector{anchor.x, anchor.y - Image::getQuadOffset(listTop).y - footer};
}

} // namespace

Vector getCategoryListSize()
{
    // Computed on the first call and kept, so the screen sizes and atlas must be ready by then;
    // later screen changes do not alter it.
    static const Vector size = listSize(IMG_STORE_F2P_M_list_top);
    return size;
}

Vector getMainListSize()
{
    static const Vector size = listSize(IMG_STORE_F2P_M_list_top_2);
    return size;
}

} // namespace StoreHelper

float AspectFillListener::fillScale(float width, float height, float screenWidth, float screenHeight)
{
    if (width <= 0.0f || height <= 0.0f)
        return 1.0f;
    // The larger ratio wins: 640 by 960 on a 1000 by 1000 screen scales by 1.5625, giving 1000 by
    // 1500.
    return width / height < screenWidth / screenHeight ? screenWidth / width : screenHeight / height;
}

void AspectFillListener::onScreenSizeChanged(BaseElement* element)
{
    if (!element)
        return;
    element->setScale(fillScale(element->width, element->height, ScreenSizeMgr::fullWidth, ScreenSizeMgr::fullHeight));
}
