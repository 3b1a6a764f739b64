#include "game/effects/Candy.h"

#include "game/elements/LoopingSounds.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/ui/GLDrawing.h"

#include <algorithm>

namespace {

const RGBAColor kWrapper = {0.93f, 0.30f, 0.55f, 1.0f};
const RGBAColor kShine = {1.0f, 0.85f, 0.92f, 1.0f};
const float kRadius = 30.0f;

} // namespace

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
    return this;
}

ZDictionary* Candy::getDesign()
{
    return scene ? scene->getDesign("candy") : nullptr;
}

void Candy::setMagnetActive(bool on)
{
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
    if (m_eater)
        return;
    m_eater = eater;
    m_eatenTime = 0.0f;
}

void Candy::update(float delta)
{
    if (!m_eater) {
        SingleBodyObject::update(delta);
        if (scene && !m_lost && isOffScreen(LOST_MARGIN)) {
            m_lost = true;
            scene->onCandyLost(this);
            scene->scheduleRemoval(this);
        }
        return;
    }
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
    x += (m_eater->x - x) * t;
    y += (m_eater->y - y) * t;
    m_shrink = 1.0f - t;
    if (t >= 1.0f && scene)
        scene->scheduleRemoval(this);
}

void Candy::draw()
{
    preDraw();
    const float r = kRadius * m_shrink;
    if (r > 0.5f) {
        drawFilledCircle(24, drawX, drawY, r, {kWrapper.r, kWrapper.g, kWrapper.b, m_shrink});
        drawFilledCircle(12, drawX - r * 0.35f, drawY - r * 0.35f, r * 0.3f, {kShine.r, kShine.g, kShine.b, m_shrink});
    }
    postDraw();
}
