/*
 * Builds the intro's falling character out of two light bodies, its own and a hook body joined to
 * it, and watches how far down it gets. The scene ties the rope to the hook body; once the rope is
 * cut, update compares the y position with two limits below the design area. The first starts a
 * burst of drops in the scene's pool, the second tells the scene to finish.
 */
#include "game/scene/IntroGubbo.h"

#include "game/effects/ForestLeafsIntroParticles.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/IntroScene.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"

namespace {

const float kIntroGubboPixelsPerMetre = 200.0f;
const float kIntroGubboDesignHeight = 960.0f;
const float kMass = 0.2f;
const float kInertia = 0.0001f;

// A missing dictionary, a missing key or a value that is not a string gives 0.
float number(ZDictionary* attributes, const char* key)
{
    auto* value = attributes ? dynamic_cast<ZString*>(attributes->objectForKey(ZString::createWithCString(key))) : nullptr;
    return value ? value->floatValue() : 0.0f;
}

b2Body* createLightBody(b2World* world, float xPixels, float yPixels)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // Box2D works in metres: 320 pixels become 1.6.
    def.position.Set(xPixels / kIntroGubboPixelsPerMetre, yPixels / kIntroGubboPixelsPerMetre);
    def.allowSleep = true;
    def.awake = true;
    def.enabled = true;
    b2Body* body = createBodyChecked(world, def);
    if (!body)
        return nullptr;
    // no fixtures: the mass is given, not measured
    b2MassData mass;
    mass.mass = kMass;
    mass.center.SetZero();
    mass.I = kInertia;
    body->SetMassData(&mass);
    return body;
}

} // namespace

IntroGubbo* IntroGubbo::create(IntroScene* scene, ZDictionary* attributes)
{
    auto* character = new IntroGubbo();
    character->initWith(scene, attributes);
    character->autorelease();
    return character;
}

IntroGubbo* IntroGubbo::initWith(IntroScene* introScene, ZDictionary* attributes)
{
    m_introScene = introScene;
    SingleBodyObject::initWith(introScene, 0);
    const float x = number(attributes, "x");
    const float y = number(attributes, "y");
    setBody(createLightBody(world, x, y));
    BaseElement* look = FlashAnimation::createCopyOfResource(FL_GAME_INTRO_GUBBO, true);
    if (!look)
        look = BaseElement::create();
    look->setAnchorAndParentAnchor(CENTER);
    look->playTimelineWithLoopType(0, Timeline::TIMELINE_REPLAY);
    setView(look);

    // The hook sits up and to the left: a character at (320, 500) gets it at (305, 455). The
    // character's own body must be set first, since attach joins the hook to it.
    m_hook.attach(this, createLightBody(world, x - 15.0f, y - 45.0f));
    return this;
}

void IntroGubbo::update(float delta)
{
    SingleBodyObject::update(delta);
    const float margin = IntroScene::verticalMargin();
    // With a margin of 88 the drops come once y passes 1048 and the end once y passes 2008; the
    // flags keep each from happening again in later frames.
    if (y > kIntroGubboDesignHeight + margin && !m_splashed) {
        m_splashed = true;
        ForestLeafsIntroParticles* drops = ForestLeafsIntroParticles::create(
            IMG_FOREST_FX_drops_particle_1, IMG_FOREST_FX_drops_particle_3, 20, -90.0f, 1.2f);
        if (drops && m_introScene) {
            drops->setPosition(x, y);
            m_introScene->addIntroAnimation(drops, true);
            drops->emit();
        }
    }
    if (static_cast<double>(y) > 2.0 * kIntroGubboDesignHeight + static_cast<double>(margin) && !m_finished) {
        m_finished = true;
        if (m_introScene)
            m_introScene->finish();
    }
}

void IntroGubbo::dealloc()
{
    m_hook.destroy(world);
    SingleBodyObject::dealloc();
}
