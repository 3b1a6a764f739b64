#include "game/elements/Star.h"

#include "game/effects/LevelEffects.h"
#include "game/effects/ParticlesStarFx.h"
#include "game/elements/Gubbo.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "game/scene/LwRecorder.h"
#include "game/shell/GameReports.h"
#include "game/shell/LazyFlashAnimation.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>

namespace {

const int64_t kStarCatchSounds[3] = {SND_GAMEOBJECT_STAR_CATCH_01, SND_GAMEOBJECT_STAR_CATCH_02,
                                 SND_GAMEOBJECT_STAR_CATCH_03};

// the flare and the wave add their light, the glow brightens what lies under it
void blendLights(FlashAnimation* figure)
{
    for (const char* name : {"star_flare", "expl_wave"}) {
        if (BaseElement* layer = figure->getChildWithName(ZString::createWithCString(name)))
            layer->blendingMode = BLENDING_ADD;
    }
    ZString* glow = ZString::createWithCString("star_glow");
    for (int32_t i = 0; i < figure->childrenCount(); ++i) {
        BaseElement* child = figure->getChild(i);
        if (child && child->name && child->name->isEqualToString(glow))
            child->blendingMode = BLENDING_ADDITIVE;
    }
}

} // namespace

int32_t Star::s_starCount = 0;
int32_t Star::s_collectSoundIndex = 0;

Star* Star::create(GameScene* scene, const ZDictionary* attributes, int64_t objectId)
{
    auto* star = new Star();
    ZDictionary* design = scene->getDesign("star");
    if (!design)
        design = ZDictionary::create();
    if (attributes)
        design->addEntriesFromDictionary(attributes);
    star->initWith(scene, design, objectId);
    star->autorelease();
    return star;
}

Star* Star::initWith(GameScene* owner, ZDictionary* design, int64_t id)
{
    setDescriptionString(design, "normalizeShape", "true");
    b2Body* starBody = createBodyFromAttributes(owner->getWorld(), design);
    MovableBodyObject::initWith(owner, design, id);
    setBody(starBody);
    type = TYPE_STAR;
    m_moving = motion != STILL;
    startPulse();
    ContactListener::instance()->addPreSolveDelegate(this, this);
    return this;
}

void Star::dealloc()
{
    ContactListener::instance()->removePreSolveDelegate(this);
    MovableBodyObject::dealloc();
}

void Star::startPulse()
{
    // a level holds thousands of stars that mostly idle: the special idle and the collect clips are built when
    // first played, and the sparks' layer is the burst's, never the figure's
    m_figure = LazyFlashAnimation::create(FL_STAR, {CLIP_IDLE, CLIP_SPECIAL_IDLE, CLIP_COLLECT});
    // the pulse lasts as long as the figure's idle clip
    Timeline* idle = m_figure ? m_figure->getTimeline(CLIP_IDLE) : nullptr;
    const float length = idle && idle->getLength() > 0.0f ? idle->getLength() : DEFAULT_PULSE_LENGTH;
    m_holder = BaseElement::create();
    m_holder->setAnchorAndParentAnchor(CENTER);
    if (m_figure) {
        m_figure->setAnchorAndParentAnchor(CENTER);
        m_figure->setTimelinesDelegate(this);
        blendLights(m_figure);
        m_holder->addChild(m_figure);
        m_figure->playTimeline(CLIP_IDLE);
    }
    Timeline* pulse = Timeline::createWithMaxKeyFrames(3);
    pulse->addKeyFrame(KeyFrame::makeScale(0.8f, 0.8f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    pulse->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_LINEAR, length / 2.0f));
    pulse->addKeyFrame(KeyFrame::makeScale(0.8f, 0.8f, KeyFrame::FRAME_TRANSITION_LINEAR, length / 2.0f));
    pulse->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    m_holder->playTimeline(m_holder->addTimeline(pulse));
    // neighbouring stars do not pulse together
    m_phase = s_starCount % PHASES;
    const float offset = length * static_cast<float>(m_phase) / static_cast<float>(PHASES);
    m_holder->update(offset);
    m_idleTimer = SPECIAL_IDLE_TIME - 0.01f - offset;
    ++s_starCount;
    setView(m_holder);
}

bool Star::makeBurst()
{
    // made when collected: a level of many stars would otherwise hold a pool of sparks for each
    BaseElement* spark = createParticlePart(FL_STAR, 3);
    if (!spark)
        return false;
    m_burst = ParticlesStarFx::create(spark, PHASES);
    m_burst->setAnchorAndParentAnchor(CENTER);
    addChild(m_burst);
    return true;
}

ZDictionary* Star::getDesign()
{
    return scene ? scene->getDesign("star") : nullptr;
}

void Star::update(float delta)
{
    MovableBodyObject::update(delta);
    m_idleTimer += delta;
}

void Star::playClip(int32_t clip)
{
    if (!m_figure)
        return;
    m_figure->stopActiveTimelines();
    m_figure->playTimeline(clip);
}

void Star::timelineFinished(Timeline* timeline)
{
    const int32_t clip = m_figure ? m_figure->getTimelineIndex(timeline) : -1;
    if (clip == CLIP_IDLE && m_idleTimer >= SPECIAL_IDLE_TIME) {
        playClip(CLIP_SPECIAL_IDLE);
        m_idleTimer = 0.0f;
    } else if (clip == CLIP_IDLE || clip == CLIP_SPECIAL_IDLE) {
        playClip(CLIP_IDLE);
    }
}

bool Star::preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact*)
{
    // candies and the character have smaller type codes, so they come first
    if (m_collected || second != this)
        return false;
    if (first->type == TYPE_CANDY) {
        collect(first->isInWater());
        if (Gubbo* gubbo = Gubbo::find(scene))
            gubbo->onStarCollected(false);
        return true;
    }
    if (first->type == TYPE_GUBBO) {
        NX3::getEventBus()->post(Events::Game::StarTouchedByCharacter{objectId});
        collect(first->isInWater());
        return true;
    }
    return false;
}

void Star::collectForReplay()
{
    // a replayed star is never a sea star of the player's
    if (!m_collected && scene)
        collect(false);
}

void Star::collect(bool inWater)
{
    const auto bus = NX3::getEventBus();
    bus->post(Events::Game::StarCollected{objectId, m_moving});
    // the sea star counts before the level's own star count grows
    if (inWater)
        bus->post(Events::Game::StarCollectedInWater{});
    if (scene)
        scene->onStarCollected(inWater);
    m_collected = true;
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(kStarCatchSounds[std::min(s_collectSoundIndex, 2)]);
    ++s_collectSoundIndex;
    // the collect clip leaves only its lights, then the sparks
    playClip(CLIP_COLLECT);
    // the sparks end the star; without them it leaves with the next removal pass
    if (makeBurst()) {
        m_burst->delegate = this;
        m_burst->burst();
    } else {
        m_removalScheduled = true;
        if (scene)
            scene->scheduleRemoval(this);
    }
    if (recorder)
        recorder->recordStarCollected(this);
}

void Star::particleSystemFinished(ParticlesSystem*)
{
    if (m_removalScheduled || !scene)
        return;
    m_removalScheduled = true;
    scene->scheduleRemoval(this);
}
