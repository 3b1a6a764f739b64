/*
 * Runs a candy through its life in the scene: in play, then eaten or lost. While nobody eats it,
 * update runs the body, counts free flight and checks whether it has left the screen. Being eaten
 * only records the eater; the following updates switch the body off, tell the scene once, and move
 * and shrink the candy until its removal is scheduled. What initWith registers with the scene and
 * the contact listener, dealloc takes back. Drawing tries the skin's pictures first and falls back
 * to two flat circles.
 */
#include "game/effects/Candy.h"

#include "game/elements/Gubbo.h"
#include "game/elements/Helicopter.h"
#include "game/elements/LoopingSounds.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "game/shell/GameReports.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/TransformStack.h"

#include <algorithm>

namespace {

const RGBAColor kWrapper = {0.93f, 0.30f, 0.55f, 1.0f};
const RGBAColor kShine = {1.0f, 0.85f, 0.92f, 1.0f};
const float kRadius = 30.0f;

/// Quads of the candies atlas a skin draws, bottom to top; −1 for none.
struct SkinPictures {
    int32_t bottom = 0;
    int32_t main = 0;
    int32_t top = 0;
};

/// By skin index (see `skinIndex`).
const SkinPictures kSkinPictures[Candy::SKIN_COUNT] = {
    {0, 1, 14},   // default: bottom, main, top
    {18, 19, 23}, // marmalade
    {25, 27, 26}, // christmas
    {29, 30, 31}, // candy cane
    {33, 34, -1}, // chocolate
    {-1, 52, -1}, // red: the birthday candy
    {41, 42, 43}, // lollipop: bottom, band, highlight
    {-1, 46, 47}, // easter
    {-1, 49, 50}, // school
};

/// The quad centred at (x, y), scaled.
Quad2D centredQuad(const Texture2D* atlas, int32_t quad, float x, float y, float scale)
{
    const Vector size = atlas->getQuadSize(quad);
    const float w = size.x * scale * 0.5f;
    const float h = size.y * scale * 0.5f;
    return {{{x - w, y - h}, {x + w, y - h}, {x - w, y + h}, {x + w, y + h}}};
}

} // namespace

int32_t Candy::skinIndex(const ZString* skin)
{
    // The order must match kSkinPictures, because the position found here is the index into that
    // table.
    static const char* const kSkins[] = {"candyskin1", "candyskin2", "candyskin3", "candyskin4", "candyskin5",
                                         "candyskinred", "candyskin7", "candyskin8", "candyskin9"};
    for (int32_t i = 0; skin && i < SKIN_COUNT; ++i) {
        if (skin->getUtf8String() == kSkins[i])
            return i;
    }
    return 0;
}

Candy* Candy::create(GameScene* scene, float x, float y)
{
    auto* candy = new Candy();
    candy->initWith(scene, x, y);
    candy->autorelease();
    return candy;
}

Candy* Candy::initWith(GameScene* owner, float x, float y)
{
    initDesignedAt(owner, x, y, TYPE_CANDY);
    owner->addCandy(this);
    ContactListener::instance()->addPreSolveDelegate(this, this);
    return this;
}

void Candy::dealloc()
{
    // The listener was given this candy as a delegate, so the entry has to go before the object
    // does.
    ContactListener::instance()->removePreSolveDelegate(this);
    if (scene)
        scene->forgetCandy(this);
    SingleBodyObject::dealloc();
}

ZDictionary* Candy::getDesign()
{
    return scene ? scene->getDesign("candy") : nullptr;
}

void Candy::setMagnetActive(bool on)
{
    // Clamped at 0, so an off without a matching on cannot make the count negative. On, on, off,
    // off counts 1, 2, 1, 0: the hum starts at the first and stops at the last.
    m_activeMagnets = std::max(0, m_activeMagnets + (on ? 1 : -1));
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(on ? SND_GAMEOBJECT_MAGNET_ACTIVATE : SND_GAMEOBJECT_MAGNET_DEACTIVATE);
    if (on && m_activeMagnets == 1)
        LoopingSounds::instance()->play(SND_GAMEOBJECT_MAGNET_IDLE);
    else if (!on && m_activeMagnets == 0)
        LoopingSounds::instance()->stop(SND_GAMEOBJECT_MAGNET_IDLE);
}

float Candy::getOwnLinearDamping()
{
    return b2Max(descriptionFloat(getDesign(), "linearDamping", 0.0f), 0.0f);
}

void Candy::eat(BaseElement* eater)
{
    // The first eater keeps the candy; a later call would otherwise restart the shrink toward
    // someone else.
    if (m_eater)
        return;
    m_eater = eater;
    m_eatenTime = 0.0f;
}

void Candy::update(float delta)
{
    if (!m_eater) {
        SingleBodyObject::update(delta);
        countFreeFlight(delta);
        // m_lost lets this run only once, even if further updates come before the scheduled
        // removal.
        if (scene && !m_lost && isOffScreen(LOST_MARGIN)) {
            m_lost = true;
            if (carrier)
                carrier->releaseIfCarrying(this);
            if (Gubbo* gubbo = Gubbo::find(scene))
                gubbo->onCandyLost();
            scene->scheduleRemoval(this);
        }
        return;
    }
    // From here on the body object's update is skipped, since x and y are now set below.
    BaseElement::update(delta);
    if (!m_eatenReported) {
        m_eatenReported = true;
        // the candy is the eater's now: nothing may push it or hold it
        if (body)
            body->SetEnabled(false);
        if (scene)
            scene->onCandyEaten(this);
    }
    m_eatenTime += delta;
    const float t = std::min(m_eatenTime / EATEN_TIME, 1.0f);
    // The step is a share of the distance left, so the candy speeds up and lands exactly on the
    // eater. From 100 pixels away with updates of 0.125 s, t = 0.5 leaves 50 and t = 1 leaves 0.
    x += (m_eater->x - x) * t;
    y += (m_eater->y - y) * t;
    m_shrink = 1.0f - t;
    if (t >= 1.0f && scene)
        scene->scheduleRemoval(this);
}

void Candy::countFreeFlight(float delta)
{
    constexpr float kLevitationSeconds = 10.0f;
    if (!isFlying() || isInWater()) {
        m_freeFlight = 0.0f;
        return;
    }
    // The event goes out only on the update that crosses the limit, for example from 9.9 to 10.1
    // s. Landing or touching water resets the time, so a new stretch can report again.
    const bool before = m_freeFlight > kLevitationSeconds;
    m_freeFlight += delta;
    if (!before && m_freeFlight > kLevitationSeconds)
        NX3::getEventBus()->post(Events::Game::CandyLevitated{});
}

int32_t Candy::getSkinQuad(int32_t layer) const
{
    // Not range-checked: m_skin starts at 0 and is set only from skinIndex, which stays below
    // SKIN_COUNT.
    const SkinPictures& pictures = kSkinPictures[m_skin];
    const int32_t quads[3] = {pictures.bottom, pictures.main, pictures.top};
    return layer >= 0 && layer < 3 ? quads[layer] : -1;
}

void Candy::draw()
{
    preDraw();
    const float r = kRadius * m_shrink;
    if (r > 0.5f && !drawSkin(r)) {
        drawFilledCircle(24, drawX, drawY, r, {kWrapper.r, kWrapper.g, kWrapper.b, m_shrink});
        drawFilledCircle(12, drawX - r * 0.35f, drawY - r * 0.35f, r * 0.3f, {kShine.r, kShine.g, kShine.b, m_shrink});
    }
    postDraw();
}

bool Candy::drawSkin(float radius)
{
    Texture2D* atlas = ImageResources::findTexture(IMG_CANDIES);
    const int32_t main = getSkinQuad(1);
    if (!atlas || !atlas->hasQuad(main))
        return false;
    // the main picture spans the body, whatever size the atlas keeps it at
    const Vector size = atlas->getQuadSize(main);
    const float longest = std::max(size.x, size.y);
    if (longest <= 0.0f)
        return false;
    // One scale, taken from the main picture, serves all layers and keeps their proportions. With
    // radius 30, a main picture of 120 by 90 gets scale 0.5 and is drawn 60 by 45.
    const float scale = 2.0f * radius / longest;
    // premultiplied pictures fade by every channel
    TransformStack::instance.pushColor(m_shrink, m_shrink, m_shrink, m_shrink);
    for (int32_t layer = 0; layer < 3; ++layer) {
        const int32_t quad = getSkinQuad(layer);
        if (atlas->hasQuad(quad))
            atlas->drawQuadIntoQuad(quad, centredQuad(atlas, quad, drawX, drawY, scale), false);
    }
    // Pairs with the push above; the early returns all come before it, so the colour stack stays
    // balanced.
    TransformStack::instance.popColor();
    return true;
}

void Candy::setSkin(const ZString* skin)
{
    m_skin = skinIndex(skin);
}
