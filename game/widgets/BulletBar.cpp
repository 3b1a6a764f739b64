/*
 * Draws a row of bullets by moving two images along it, the active one at `activeIndex` and the
 * inactive one elsewhere. Initialisation retains both images and fixes the size of the bar, and
 * drawing recomputes the positions each time.
 */
#include "game/widgets/BulletBar.h"

#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/Image.h"

#include <algorithm>

BulletBar* BulletBar::createWithImages(ResourceId activeQuad, ResourceId inactiveQuad, int32_t count, float spacing)
{
    auto* bar = new BulletBar();
    bar->autorelease();
    return bar->initWithImages(activeQuad, inactiveQuad, count, spacing);
}

BulletBar* BulletBar::initWithImages(ResourceId activeQuad, ResourceId inactiveQuad, int32_t newCount,
                                     float newSpacing)
{
    if (!BaseElement::init())
        return nullptr;
    activeIndex = 0;
    spacing = newSpacing;
    count = newCount;
    inactiveBullet = Image::createWithQuad(inactiveQuad);
    activeBullet = Image::createWithQuad(activeQuad);
    for (Image* bullet : {inactiveBullet, activeBullet}) {
        bullet->setAnchors(CENTER, CENTER);
        // The images are not children, so the bar holds its own references for later draws and
        // gives them up in `dealloc`.
        bullet->retain();
    }
    // the row as wide as it is with exactly one bullet active
    height = std::max(inactiveBullet->height, activeBullet->height);
    // With 5 bullets, an active width of 20, an inactive width of 10 and spacing 4, this is 20 +
    // 14 * 4 = 76.
    width = activeBullet->width + (inactiveBullet->width + spacing) * static_cast<float>(count - 1);
    return this;
}

void BulletBar::dealloc()
{
    zReleaseAndSet(inactiveBullet, static_cast<Image*>(nullptr));
    zReleaseAndSet(activeBullet, static_cast<Image*>(nullptr));
    BaseElement::dealloc();
}

void BulletBar::draw()
{
    preDraw();
    beginDrawBatch();
    float x = drawX;
    const float centreY = drawY + height / 2.0f;
    for (int32_t i = 0; i < count; ++i) {
        Image* bullet = i == activeIndex ? activeBullet : inactiveBullet;
        // `x` is the bullet's left edge, while the image is anchored by its centre, hence the half
        // width. The step that follows uses this bullet's own width, so a wider active bullet
        // pushes the later ones along.
        bullet->setPosition(x + bullet->width / 2.0f, centreY);
        bullet->draw();
        x += bullet->width + spacing;
    }
    flushDrawBatch();
    postDraw();
}
