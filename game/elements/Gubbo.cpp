#include "game/elements/Gubbo.h"

#include "game/effects/Candy.h"
#include "game/elements/Booka.h"
#include "game/elements/Thrower.h"
#include "game/scene/GameScene.h"
#include "nxkit/ui/GLDrawing.h"

namespace {

const RGBAColor kSkin = {0.36f, 0.66f, 0.22f, 1.0f};
const RGBAColor kMouth = {0.45f, 0.08f, 0.10f, 1.0f};
const float kBodyRadius = 56.0f;

} // namespace

Gubbo* Gubbo::create(GameScene* scene, float x, float y)
{
    auto* gubbo = new Gubbo();
    gubbo->initWith(scene, x, y);
    gubbo->autorelease();
    return gubbo;
}

Gubbo* Gubbo::initWith(GameScene* owner, float x, float y)
{
    initDesignedAt(owner, x, y, TYPE_GUBBO);
    ContactListener::instance()->addPreSolveDelegate(this);
    return this;
}

void Gubbo::dealloc()
{
    ContactListener::instance()->removePreSolveDelegate(this);
    SingleBodyObject::dealloc();
}

bool Gubbo::preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact)
{
    // a booka has the larger type code, so the character comes first
    if (first == this && second->type == TYPE_BOOKA) {
        static_cast<Booka*>(second)->scare();
        return true;
    }
    // candies have the smaller type code, so they come first
    if (second != this || first->type != TYPE_CANDY)
        return false;
    contact->SetEnabled(false);
    auto* candy = static_cast<Candy*>(first);
    if (!candy->isEaten()) {
        candy->eat(this);
        ++m_eaten;
        // the thrower lets the candy go and takes the character at its next update, outside the step
        if (candy->thrower)
            candy->thrower->handOver(this);
    }
    return true;
}

ZDictionary* Gubbo::getDesign()
{
    return scene ? scene->getDesign("gubbo") : nullptr;
}

void Gubbo::update(float delta)
{
    SingleBodyObject::update(delta);
    if (!scene)
        return;
    ZArray<BaseElement>* candies = scene->getList(GameScene::CANDIES);
    float nearest = 1e9f;
    for (int32_t i = 0; candies && i < candies->count(); ++i) {
        auto* candy = static_cast<Candy*>(candies->objectAtIndex(i));
        if (!candy || !candy->body || candy->isEaten())
            continue;
        const float distance = b2Distance(b2Vec2(x, y), b2Vec2(candy->x, candy->y));
        nearest = std::min(nearest, distance);
    }
    // the gap between the two distances keeps the mouth from flickering
    if (nearest < MOUTH_OPEN_DISTANCE)
        m_mouthOpen = true;
    else if (nearest > MOUTH_CLOSE_DISTANCE)
        m_mouthOpen = false;
}

void Gubbo::draw()
{
    preDraw();
    drawFilledCircle(32, drawX, drawY, kBodyRadius, kSkin);
    drawFilledEllipse(24, drawX, drawY - 10.0f, 26.0f, m_mouthOpen ? 22.0f : 4.0f, kMouth);
    drawFilledCircle(12, drawX - 22.0f, drawY - 34.0f, 9.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    drawFilledCircle(12, drawX + 22.0f, drawY - 34.0f, 9.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    postDraw();
}
