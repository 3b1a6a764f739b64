/*
 * Handles a pickup that is collected through a contact callback and removed later by its
 * particles. preSolve() accepts the first fitting contact and calls collect(), which reports to
 * the scene and starts the collect clip and the leaves. The end of the particle system, not that
 * of the clip, schedules the removal. Until then timelineFinished() keeps the idle clip going.
 */
#include "game/elements/Clover.h"

#include "game/elements/GadgetClips.h"

#include "game/effects/CloverLeafParticles.h"
#include "game/elements/Gubbo.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"

namespace {

const int8_t kAdditiveBlending = 2;
const int8_t kScreenBlending = 3;

void setChildBlending(BaseElement* parent, const char* name, int8_t mode)
{
    // A name the animation does not have is skipped, leaving the blending as it was.
    if (BaseElement* child = parent->getChildWithName(ZString::createWithCString(name)))
        child->blendingMode = mode;
}

} // namespace

Clover* Clover::create(GameScene* scene, ZDictionary* attributes)
{
    auto* clover = new Clover();
    clover->initWith(scene, attributes);
    clover->autorelease();
    return clover;
}

Clover* Clover::initWith(GameScene* owner, ZDictionary* attributes)
{
    SingleBodyObject::initWith(owner, 0);
    type = TYPE_CLOVER;
    // dealloc() must take this registration back, or the listener would keep calling a dead
    // object.
    ContactListener::instance()->addPreSolveDelegate(this, this);
    ZDictionary* description = getDesign();
    if (!description)
        description = ZDictionary::create();
    // The order sets the precedence: this entry goes over the design, and the node's attributes go
    // in last, so a node can still override it.
    setDescriptionString(description, "normalizeShape", "true");
    if (attributes)
        description->addEntriesFromDictionary(attributes);
    setBody(createBodyFromAttributes(world, description));

    BaseElement* container = BaseElement::create();
    container->setAnchorAndParentAnchor(BaseElement::CENTER);
    m_animation = dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_CLOVER, true));
    if (m_animation) {
        // Half transparent until highlight() raises the alpha to 1.
        m_animation->color = RGBAColor{1.0f, 1.0f, 1.0f, 0.5f};
        m_animation->setAnchorAndParentAnchor(BaseElement::CENTER);
        m_animation->setTimelinesDelegate(this);
        setChildBlending(m_animation, "expl_wave_1", kScreenBlending);
        setChildBlending(m_animation, "expl_wave_2", kScreenBlending);
        // A lookup by name yields a single child, so this loop visits them all to reach each one
        // called "star_glow".
        for (int32_t i = 0; i < m_animation->childrenCount(); ++i) {
            BaseElement* child = m_animation->getChild(i);
            if (child && child->name && child->name->isEqualToString(ZString::createWithCString("star_glow")))
                child->blendingMode = kAdditiveBlending;
        }
        m_animation->playTimeline(CLIP_IDLE);
        container->addChildWithIndex(m_animation, 0);
    }
    BaseElement* sparks = BaseElement::create();
    sparks->setAnchorAndParentAnchor(BaseElement::CENTER);
    container->addChildWithIndex(sparks, 1);
    // Created up front but started only by collect(). As its delegate, this object hears when the
    // last leaf is gone.
    m_leafParticles = CloverLeafParticles::createWithDelegate(this);
    m_leafParticles->setAnchorAndParentAnchor(BaseElement::CENTER);
    container->addChild(m_leafParticles);
    setView(container);
    return this;
}

void Clover::dealloc()
{
    ContactListener::instance()->removePreSolveDelegate(this);
    SingleBodyObject::dealloc();
}

ZDictionary* Clover::getDesign()
{
    return scene ? scene->getDesign("clover") : nullptr;
}

bool Clover::preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact)
{
    (void)contact;
    // collected by the candy or the title character, both of smaller codes
    if (m_collected || second != this || !first || (first->type != TYPE_CANDY && first->type != TYPE_GUBBO))
        return false;
    collect();
    // The title character is notified only when the candy did the collecting, and only if the
    // scene has one.
    if (first->type == TYPE_CANDY) {
        if (Gubbo* gubbo = Gubbo::find(scene))
            gubbo->onStarCollected(true);
    }
    return true;
}

void Clover::collect()
{
    // The scene is told once per clover, since m_collected is set in the same call and preSolve()
    // turns away later contacts.
    if (scene)
        scene->onCloverCollected();
    m_collected = true;
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_GAMEOBJECT_STAR_CATCH_01);
    playAnimationClip(m_animation, CLIP_COLLECT);
    // This leads to the removal: when the system finishes, it calls particleSystemFinished().
    m_leafParticles->start();
}

void Clover::timelineFinished(Timeline* timeline)
{
    if (!m_animation || !timeline)
        return;
    // The idle clip is restarted by hand each time it ends, and the attention clip falls back to
    // it. The collect clip matches neither, so nothing replaces it while the leaves fall.
    const int32_t index = m_animation->getTimelineIndex(timeline);
    if (index == CLIP_IDLE || index == CLIP_ATTENTION)
        playAnimationClip(m_animation, CLIP_IDLE);
}

void Clover::particleSystemFinished(ParticlesSystem* system)
{
    (void)system;
    // The flag keeps a repeated report from scheduling the removal twice.
    if (m_removalScheduled || !scene)
        return;
    m_removalScheduled = true;
    scene->scheduleRemoval(this);
}

void Clover::highlight()
{
    if (!m_animation)
        return;
    // The full alpha stays after the attention clip has ended; only the clip returns to idle.
    m_animation->color = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    playAnimationClip(m_animation, CLIP_ATTENTION);
}
