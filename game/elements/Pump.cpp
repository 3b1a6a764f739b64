/*
 * Turns a tap on a pump into a puff of air that pushes the dynamic bodies in front of its nozzle.
 * Five rays first gather the bodies, each once, and only then are the impulses given, weaker with
 * distance. Dust, a sound and the event posts follow whether or not a body was hit. The id and
 * time of the last push are shared by all pumps, which is how two pumps pushed in quick succession
 * are recognised.
 */
#include "game/elements/Pump.h"

#include "game/effects/ParticlesPumpDust.h"
#include "game/elements/SingleBodyObject.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/shell/GameRandom.h"
#include "game/shell/GameReports.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNativeClock.h"
#include "nxkit/ui/CircleElement.h"

#include <algorithm>
#include <cmath>

namespace {

const int64_t kTapSounds[] = {SND_GAMEOBJECT_PUMP_TAP_01, SND_GAMEOBJECT_PUMP_TAP_02, SND_GAMEOBJECT_PUMP_TAP_03};

} // namespace

std::function<int64_t()> Pump::clock = [] { return ZNative::getCurrentTimeSeconds(); };
// An id of 0 stands for no push yet, so the first push is never taken for the second of a pair.
int64_t Pump::lastPumpId = 0;
int64_t Pump::lastPumpTime = 0;

// Returning -1 tells Box2D to ignore the fixture and carry on with the full ray, so bodies do not
// shield those behind them. The search through the list keeps a body hit by several rays from
// being pushed several times. Once the list is full, further bodies are dropped.
float PumpRayCastCallback::ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float)
{
    b2Body* body = fixture->GetBody();
    auto* owner = reinterpret_cast<SingleBodyObject*>(body->GetUserData().pointer);
    if (!owner || owner->type == SingleBodyObject::TYPE_MATERIAL_POINT || count >= CAPACITY ||
        std::find(bodies, bodies + count, body) != bodies + count)
        return -1.0f;
    bodies[count++] = body;
    return -1.0f;
}

Pump* Pump::create(GameScene* scene, ZDictionary* attributes, int64_t objectId)
{
    auto* pump = new Pump();
    pump->initWith(scene, attributes, objectId);
    pump->autorelease();
    return pump;
}

Pump* Pump::initWith(GameScene* scene, ZDictionary* attributes, int64_t objectId)
{
    BaseElement::init();
    m_objectId = objectId;
    setPosition(2.0f * descriptionFloat(attributes, "x", 0.0f), 2.0f * descriptionFloat(attributes, "y", 0.0f));
    rotation = descriptionFloat(attributes, "angle", 0.0f);
    m_scene = scene;
    // Without a scene there is no world, and onTouchDown then refuses every touch.
    m_world = scene ? scene->getWorld() : nullptr;
    ZDictionary* design = scene ? scene->getDesign("pump_design") : nullptr;
    m_power = descriptionFloat(design, "power", 0.0f);
    m_coneHeight = descriptionFloat(design, "cone_height", 0.0f);
    m_coneWidth = descriptionFloat(design, "cone_width", 0.0f);
    m_debug = descriptionBool(design, "debug", false);
    m_clips.load(this, FL_PUMP, {}, {{CLIP_PUFF, CLIP_REST}}, nullptr);
    m_clips.show();
    m_clips.play(CLIP_REST);
    return this;
}

void Pump::markRay(float sideways, float along)
{
    // in the pump's own turned frame the nozzle points up
    CircleElement* dot = CircleElement::create();
    dot->filled = 1;
    dot->setSize(DEBUG_DOT_SIZE, DEBUG_DOT_SIZE);
    dot->setAnchorAndParentAnchor(CENTER);
    // Metres become pixels, and the forward distance is negated because y grows downward on
    // screen.
    dot->setPosition(sideways * kPixelsPerMetre, -along * kPixelsPerMetre);
    dot->color = RGBAColor{1.0f, 0.0f, 0.0f, 1.0f};
    addChild(dot);
}

b2Vec2 Pump::getNozzle() const
{
    // With y downward, rotation 0 gives (0, -1), straight up, and 90 gives (1, 0), to the right.
    const float theta = rotation * b2_pi / 180.0f;
    return b2Vec2(std::sin(theta), -std::cos(theta));
}

bool Pump::onTouchDown(const NX::Touch& touch)
{
    if (b2Distance(b2Vec2(x, y), b2Vec2(touch.x, touch.y)) >= TOUCH_REACH || !m_world)
        return false;
    const b2Vec2 p = (1.0f / kPixelsPerMetre) * b2Vec2(x, y);
    const float theta = rotation * b2_pi / 180.0f;
    const b2Vec2 u = getNozzle();
    // The unit vector across the nozzle: (1, 0) for an unturned pump.
    const b2Vec2 r(std::cos(theta), std::sin(theta));
    const float h = m_coneHeight;
    const float halfWidth = 0.5f * m_coneWidth;
    // The list outlives the tap, so it has to be emptied here; bodies left from an earlier tap
    // would be pushed again and might no longer exist.
    m_rays.count = 0;
    if (m_debug)
        markRay(0.0f, 0.0f);
    // each ray's end: sideways share of the half width, share of the reach
    const float ends[][2] = {{0.0f, 1.0f}, {-1.0f, 1.0f}, {-1.0f, 0.5f}, {1.0f, 1.0f}, {1.0f, 0.5f}};
    // With a cone 4 wide and 10 high, the third end lies 2 metres to the left and 5 ahead. The
    // half-length rays thus leave at a wider angle than the full ones and catch bodies close by
    // but off the axis.
    for (const auto& end : ends) {
        const b2Vec2 to = p + end[0] * halfWidth * r + end[1] * h * u;
        // without a design the rays have no length: Box2D would abort on them, so they are skipped
        rayCastChecked(m_world, &m_rays, p, to);
        if (m_debug)
            markRay(end[0] * halfWidth, end[1] * h);
    }
    for (int32_t i = 0; i < m_rays.count; ++i) {
        b2Body* body = m_rays.bodies[i];
        // The distance to the centre of mass as a share of the reach. With a reach of 10, a body 4
        // metres off gets 0.6 of the power and one at 10 gets none; a body touched by a ray but
        // centred beyond the reach is not pushed. A zero height gives infinity, which fails the
        // test below.
        const float d = h > 0.0f ? b2Distance(p, body->GetWorldCenter()) / h : INFINITY;
        if (d <= 1.0f && body->GetType() == b2_dynamicBody)
            applyLinearImpulse(body, m_power * (1.0f - d) * u, body->GetWorldCenter());
    }
    ++m_puffs;
    m_clips.play(CLIP_PUFF);
    // dust blown out of the nozzle, under the pump
    const b2Vec2 dust = b2Vec2(x, y) + 60.0f * u;
    // The angle matches the nozzle: an unturned pump gives -90 degrees, which is up where y grows
    // downward. If no particles are made, the push goes on without dust.
    if (ParticlesPumpDust* particles = ParticlesPumpDust::create(IMG_BINDING_TRIGGER_PUMP_particle_dust_01,
                                                                 IMG_BINDING_TRIGGER_PUMP_particle_dust_03,
                                                                 rotation - 90.0f)) {
        particles->sourcePosition = Vector{dust.x, dust.y};
        // The scene cannot be null here, since the world tested at the top came from it.
        m_scene->addParticles(particles, true, 1);
        particles->startSystem(ParticlesPumpDust::BURST_COUNT);
    }
    // The bound of 3 must match the number of entries in kTapSounds.
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(kTapSounds[GameRandom::below(3)]);
    GameState::instance()->currentChallenge().addUsedElements(LevelChallenge::PUMP);
    const auto bus = NX3::getEventBus();
    bus->post(Events::Game::PumpPushed{m_objectId});
    const int64_t now = clock();
    // A repeated push of the same pump does not count as a pair. A difference of 99 on the clock
    // still does, 100 does not.
    if (lastPumpId != 0 && lastPumpId != m_objectId && now - lastPumpTime <= 99)
        bus->post(Events::Game::TwoPumpsPushed{});
    // Recorded after the comparison, which needs the previous push. A third pump pushed soon after
    // the second therefore pairs with the second.
    lastPumpId = m_objectId;
    lastPumpTime = now;
    return true;
}
