/*
 * Builds the large images that lie behind a screen's content, using two ways of fitting. One scale
 * for both axes keeps a picture's shape and lets the excess run off the screen; separate scales
 * fill it exactly but may distort. The tinted overlay leaves its stretching to the screen layout,
 * while the other images get a scale worked out from the screen size at the call.
 */
#include "game/widgets/ScreenBackgrounds.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/BlendingMode.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <algorithm>

namespace {

constexpr int32_t kScreenBackgroundsWholeScreen = 0;
/// Centred, and scaled to the screen's width and height.
constexpr int32_t kStretchToScreen = static_cast<int32_t>(BaseElement::CENTER) | ScreenSizeMgr::ATTACH_STRETCH_X |
                                     ScreenSizeMgr::ATTACH_STRETCH_Y;

} // namespace

BaseElement* createFullScreenImage(ResourceId quad)
{
    Image* image = Image::createWithQuad(quad);
    image->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    // The picture is treated as opaque, so whatever lies beneath it doesn't show through.
    image->blendingMode = BLENDING_DISABLED;
    ScreenSizeMgr::attachElement(image, BaseElement::CENTER, kScreenBackgroundsWholeScreen);
    const Vector screen = ScreenSizeMgr::getAnchorSize(kScreenBackgroundsWholeScreen);
    // The larger ratio covers both axes: a 100 × 200 image on a 300 × 400 screen gets max(3, 2) =
    // 3 and becomes 300 × 600, losing 100 at the top and bottom. An image without a size is left
    // unscaled, which avoids dividing by zero.
    if (image->width > 0.0f && image->height > 0.0f)
        image->setScale(std::max(screen.x / image->width, screen.y / image->height));
    return image;
}

BaseElement* createDefaultBackground()
{
    return createFullScreenImage(IMG_MENU_GENERAL_BGR_general_bgr);
}

BaseElement* createVignette()
{
    Image* image = Image::createWithQuad(IMG_VIGNETTE_vignette);
    image->color = RGBAColor{213.0f / 255.0f, 92.0f / 255.0f, 1.0f / 255.0f, 1.0f};
    image->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    ScreenSizeMgr::attachElement(image, kStretchToScreen, kScreenBackgroundsWholeScreen);
    return image;
}

BaseElement* createTextureBackground(Texture2D* texture)
{
    if (!texture)
        return nullptr;
    // at least the tallest phone screen, so no edge shows while the layout settles
    constexpr float kMinWidth = 1024.0f;
    constexpr float kMinHeight = 1136.0f;
    Image* image = Image::createWithTexture(texture);
    const Vector screen = ScreenSizeMgr::getAnchorSize(kScreenBackgroundsWholeScreen);
    const float width = std::max(screen.x, kMinWidth);
    const float height = std::max(screen.y, kMinHeight);
    // Each axis has its own factor: a 512 × 568 texture on a 640 × 960 screen is raised to 1024 ×
    // 1136, a scale of 2 both ways.
    if (image->width > 0.0f && image->height > 0.0f)
        image->setScale(width / image->width, height / image->height);
    image->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    // Children don't inherit the stretch.
    image->passTransformationsToChildren = false;
    return image;
}
