/*
 * Turns a magnet to face the level's candy and, while switched on, pulls it with a force that does
 * not depend on distance. A tap flips m_active and reports the change to the candy. Each update
 * then applies the force and sets the candy's linear damping, which all magnets share, so it is
 * restored only when the candy counts no active magnet.
 */
#include "game/elements/Magnet.h"

#include "game/effects/Candy.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"

#include <cmath>
#include <string>

namespace {

Candy* levelCandy(GameScene* scene)
{
    // The candy is looked up at each use, so no pointer to it can outlive it; the result is null
    // when that id is absent or belongs to another type.
    return dynamic_cast<Candy*>(scene->findObjectById(ZString::createWithCString("candy")));
}

} // namespace

Magnet* Magnet::create(GameScene* scene, ZDictionary* attributes)
{
    auto* magnet = new Magnet();
    magnet->initWith(scene, attributes);
    magnet->autorelease();
    return magnet;
}

ZDictionary* Magnet::getDesign()
{
    return scene ? scene->getDesign("magnet") : nullptr;
}

Magnet* Magnet::initWith(GameScene* owner, ZDictionary* attributes)
{
    SingleBodyObject::initWith(owner, 0);
    setBody(createBodyFromAttributes(world, designWith(attributes)));
    m_force = descriptionFloat(owner->getDesign("magnet_design"), "force", 0.0f);
    m_active = false;
    type = TYPE_MAGNET;
    auto* holder = BaseElement::create();
    holder->setAnchorAndParentAnchor(CENTER);
    m_clips.load(holder, FL_MAGNET, {CLIP_OFF, CLIP_ON}, {{CLIP_SWITCH_ON, CLIP_ON}, {CLIP_SWITCH_OFF, CLIP_OFF}},
                 nullptr);
    // the "add" layers and the spiral add their light
    if (FlashAnimation* animation = m_clips.getAnimation()) {
        for (int32_t i = 0; i < animation->childrenCount(); ++i) {
            BaseElement* layer = animation->getChild(i);
            const std::string name = layer && layer->name ? layer->name->getUtf8String() : std::string();
            // rfind limited to position 0 is a prefix test: "add_glow" matches, "padd" does not.
            if (name.rfind("add", 0) == 0 || name == "fx_spiral")
                layer->blendingMode = 3;
        }
    }
    setView(holder);
    m_clips.show();
    m_clips.play(CLIP_OFF);
    return this;
}

bool Magnet::onTouchDown(const NX::Touch& touch)
{
    // the point 25 px behind the face, on the side away from the candy
    const float down = (rotation + 90.0f) * b2_pi / 180.0f;
    // With rotation 0 the angle is 90 degrees, which puts the point at (x, y + 25), below the
    // centre because y grows downwards.
    const b2Vec2 centre(x + 25.0f * std::cos(down), y + 25.0f * std::sin(down));
    if (b2Distance(centre, b2Vec2(touch.x, touch.y)) >= TOUCH_REACH)
        return false;
    m_active = !m_active;
    m_clips.play(m_active ? CLIP_SWITCH_ON : CLIP_SWITCH_OFF);
    if (Candy* candy = scene ? levelCandy(scene) : nullptr)
        candy->setMagnetActive(m_active);
    GameState::instance()->currentChallenge().addUsedElements(LevelChallenge::MAGNET);
    return true;
}

void Magnet::update(float delta)
{
    SingleBodyObject::update(delta);
    Candy* candy = scene ? levelCandy(scene) : nullptr;
    if (!candy || !candy->body || !body)
        return;
    // d runs from magnet to candy. For a candy directly to the right, atan2 gives 0 and the body
    // is turned by 90 degrees, which brings its local up to the right.
    b2Vec2 d = candy->body->GetWorldCenter() - body->GetWorldCenter();
    // the body's local up, (0, -1), faces the candy; a magnet is never moved by the step, so this is safe here
    setTransformChecked(body, body->GetPosition(), std::atan2(d.y, d.x) + 0.5f * b2_pi);
    if (m_active) {
        // When the two centres coincide there is no direction, so d stays near zero and so does
        // the force.
        if (d.Length() >= FLT_EPSILON)
            d.Normalize();
        if (candy->body->GetType() == b2_dynamicBody)
            applyForceToCenter(candy->body, -m_force * d);
        candy->body->SetLinearDamping(PULL_DAMPING);
    } else if (candy->getActiveMagnets() == 0) {
        // A magnet that is off must not undo the damping another one has set, so it waits until
        // none is active.
        candy->body->SetLinearDamping(candy->getOwnLinearDamping());
    }
}
