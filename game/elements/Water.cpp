/*
 * Draws a body of water with waves, light rays and bubbles, and changes how dynamic bodies move
 * below its surface. initWith builds the layers in a fixed order, on which drawPass relies to draw
 * the back wave apart from the rest. Each update spawns and clears bubbles, runs the rays, then
 * compares every body's centre with m_surfaceLevel and applies either its wet or its dry settings.
 * m_bodyParams caches those settings per object, and m_wetTimers remembers who is or lately was in
 * the water, so that a splash marks a real entry.
 */
#include "game/elements/Water.h"

#include "game/effects/HarmonicCurveImage.h"
#include "game/effects/ParticlesWaterBubbles.h"
#include "game/effects/WaterDropsParticles.h"
#include "game/effects/XShiftTiledImage.h"
#include "game/elements/LoopingSounds.h"
#include "game/elements/SingleBodyObject.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/DeltaCollision.h"
#include "game/scene/GameScene.h"
#include "game/shell/GameRandom.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/ui/AnimationsPool.h"
#include "nxkit/ui/BlendingMode.h"
#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/ZArrayOps.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

const float kDesignWidth = 640.0f;
const float kDesignHeight = 960.0f;
const float kUpperToneY = 11.0f;
// Equals the length of glowTimeline, 0.7 + 0.6 + 0.7 seconds; change the two together, or a ray is
// stopped early or lingers dark.
const float kGlowTime = 2.0f;

// These are indices into children and must match the order of addChild in makeLayers. The splash
// filter is added later, so it does not shift them.
enum Child : int32_t { BACK_WAVE, UPPER_TONE, LOWER_TONE, FRONT_WAVE, LIGHT, EFFECTS };

float quadOffsetY(ResourceId quad)
{
    const Texture2D* texture = ImageResources::findLoadedTexture(quad.getResource());
    // The low 16 bits of the id are the quad's index in its texture. A texture that is not loaded
    // or an index out of range gives 0.
    const size_t index = static_cast<size_t>(quad.value & 0xFFFF);
    return texture && index < texture->quadOffsets.size() ? texture->quadOffsets[index].y : 0.0f;
}

/// The loop that makes a wave layer swell and settle.
Timeline* breathingTimeline(float low, float high, float time)
{
    // The last key frame has the scale of the first, so the replay has no jump.
    Timeline* breathing = Timeline::createWithMaxKeyFrames(3);
    breathing->addKeyFrame(KeyFrame::makeScale(1.0f, low, KeyFrame::FRAME_TRANSITION_LINEAR, 0.0f));
    breathing->addKeyFrame(KeyFrame::makeScale(1.0f, high, KeyFrame::FRAME_TRANSITION_EASE_OUT, time));
    breathing->addKeyFrame(KeyFrame::makeScale(1.0f, low, KeyFrame::FRAME_TRANSITION_EASE_IN, time));
    breathing->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    return breathing;
}

/// The glow of a light ray: up, a little more, then gone.
Timeline* glowTimeline()
{
    Timeline* glow = Timeline::createWithMaxKeyFrames(4);
    glow->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.0f));
    glow->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 0.3f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.7f));
    glow->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 0.4f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.6f));
    glow->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.7f));
    return glow;
}

float randomFraction()
{
    // At least 0 and below 1, in steps of a millionth.
    return static_cast<float>(GameRandom::below(1000000)) / 1000000.0f;
}

} // namespace

Water* Water::create(GameScene* scene, ZDictionary* attributes)
{
    auto* water = new Water();
    water->initWith(scene, attributes);
    water->autorelease();
    return water;
}

float Water::newBubbleTimer()
{
    // Four seconds plus 0, 1 or 2 plus a fraction, so between 4 and 7 seconds.
    return 4.0f + static_cast<float>(GameRandom::below(3)) + randomFraction();
}

Water* Water::initWith(GameScene* owner, ZDictionary* attributes)
{
    BaseElement::init();
    m_scene = owner;
    // The level's coordinate is doubled: a "y" of 300 puts the surface at 600. Larger values lie
    // lower on the screen.
    m_surfaceLevel = 2.0f * descriptionFloat(attributes, "y", 0.0f);
    m_flowSpeed = descriptionFloat(attributes, "flowspeed", 0.0f);
    const Vector topLeft = ScreenSizeMgr::getScreenTopLeft();
    const Vector bottomRight = ScreenSizeMgr::getScreenBottomRight();
    setPosition(0.0f, m_surfaceLevel);
    setSize(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y - m_surfaceLevel);
    m_firstUpdate = true;

    const ZDictionary* design = owner ? owner->getDesign("water_design") : nullptr;
    m_waveSpeed = descriptionFloat(design, "gfx_wave_speed", 0.0f);
    m_waveScaleMin = descriptionFloat(design, "gfx_wave_scale_y_min", 0.0f);
    m_waveScaleMax = descriptionFloat(design, "gfx_wave_scale_y_max", 0.0f);
    m_waveScaleTime = descriptionFloat(design, "gfx_wave_scale_time", 0.0f);
    // Must follow setSize and the design values, since makeLayers reads height, the wave speed and
    // the scales.
    makeLayers();
    makeBubblePrototypes();
    m_bubbleTimer = newBubbleTimer();
    m_splashFilter = DeltaCollision::create(owner, 0.2f, 10.0f);
    addChild(m_splashFilter);
    LoopingSounds::instance()->play(SND_GAMEOBJECT_WATER_IDLE);
    return this;
}

void Water::makeLayers()
{
    // The part of the screen left of x = 0. With a left edge at -40 and a right edge at 680 the
    // margin is 40 and the visible width 720.
    const float margin = -ScreenSizeMgr::getScreenTopLeft().x;
    const float visibleWidth = ScreenSizeMgr::getScreenBottomRight().x - ScreenSizeMgr::getScreenTopLeft().x;
    // The two waves get opposite speeds, so they slide against each other.
    XShiftTiledImage* back = XShiftTiledImage::create(IMG_WATER_wave_tile_2, -m_waveSpeed);
    // Keeps the vertical distance that the two quads have in their texture data.
    back->y = quadOffsetY(IMG_WATER_wave_tile_2) - quadOffsetY(IMG_WATER_wave_tile_1);
    XShiftTiledImage* front = XShiftTiledImage::create(IMG_WATER_wave_tile_1, m_waveSpeed);
    for (XShiftTiledImage* wave : {back, front}) {
        wave->addTimelineWithIndex(breathingTimeline(m_waveScaleMin, m_waveScaleMax, m_waveScaleTime), 0);
        wave->playTimeline(0);
    }

    // the tones stretch over the visible width, the lower one down to the bottom
    Image* upper = Image::createWithQuad(IMG_WATER_tone_up);
    Image* lower = Image::createWithQuad(IMG_WATER_tone_down);
    for (Image* tone : {upper, lower}) {
        const float scale = tone->width > 0.0f ? visibleWidth / tone->width : 1.0f;
        tone->scaleX = scale;
        // Scaling widens the image about its centre, so it is moved right by half the growth and
        // then left by the margin. A tone 100 wide on a visible width of 720 gets scale 7.2 and x
        // = 310 - margin.
        tone->x = (tone->width * scale - tone->width) / 2.0f - margin;
    }
    upper->y = kUpperToneY;
    lower->setAnchors(LEFT | BOTTOM, LEFT | BOTTOM);
    if (lower->height > 0.0f) {
        // The lower tone fills what the upper one and its offset leave free, and never gets a
        // negative scale in shallow water. The shift up by half the growth keeps its bottom edge
        // in place: 100 high at scale 3 gives y = -100.
        lower->scaleY = std::max(0.0f, height - upper->height - kUpperToneY) / lower->height;
        lower->y = -(lower->height * lower->scaleY - lower->height) / 2.0f;
    }

    m_lightContainer = BaseElement::create();
    for (int32_t i = 0; i < LIGHT_RAYS; ++i) {
        Image* ray = Image::createWithQuad(GameRandom::below(2) == 0 ? IMG_WATER_light_trase_2 : IMG_WATER_light_trase_1);
        ray->blendingMode = blendingModeForFactors(BlendFactor::SRC_ALPHA, BlendFactor::ONE);
        // Fully transparent until its first glow.
        ray->color = RGBAColor{1.0f, 1.0f, 1.0f, 0.0f};
        ray->setAnchors(LEFT | TOP, LEFT | TOP);
        ray->addTimelineWithIndex(glowTimeline(), 0);
        m_lightContainer->addChild(ray);
        // the first glow waits up to two seconds, as every later one does
        m_lightRays.push_back({ray, static_cast<float>(GameRandom::below(21)) / 10.0f, false});
    }
    m_effectLayer = BaseElement::create();
    // This order gives the children the indices named in Child.
    for (BaseElement* child : {static_cast<BaseElement*>(back), static_cast<BaseElement*>(upper),
                               static_cast<BaseElement*>(lower), static_cast<BaseElement*>(front), m_lightContainer,
                               m_effectLayer}) {
        // The lower tone keeps the bottom anchors it was given above, on which its y depends.
        if (child != lower)
            child->setAnchors(LEFT | TOP, LEFT | TOP);
        addChild(child);
    }
}

void Water::makeBubblePrototypes()
{
    // Created with new and not autoreleased, so this object owns the array until dealloc. Every
    // bubble group is made from these same prototypes.
    m_bubblePrototypes = (new ZArray<BaseElement>())->initWithCapacity(3);
    for (ResourceId quad : {IMG_WATER_bubble_3, IMG_WATER_bubble_2, IMG_WATER_bubble_1}) {
        HarmonicCurveImage* bubble = HarmonicCurveImage::createWithQuad(quad);
        Timeline* wobble = Timeline::createWithMaxKeyFrames(3);
        wobble->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.0f));
        wobble->addKeyFrame(KeyFrame::makeScale(1.0f, 1.2f, KeyFrame::FRAME_TRANSITION_EASE_IN_OUT, 0.2f));
        wobble->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_EASE_IN_OUT, 0.2f));
        wobble->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
        bubble->addTimelineWithIndex(wobble, 0);
        bubble->setAnchors(LEFT | TOP, LEFT | TOP);
        BaseElement* wrapper = BaseElement::create();
        wrapper->setAnchors(LEFT | TOP, LEFT | TOP);
        wrapper->addChild(bubble);
        m_bubblePrototypes->addObject(wrapper);
    }
}

void Water::dealloc()
{
    zReleaseAndSet(m_bubblePrototypes, static_cast<ZArray<BaseElement>*>(nullptr));
    BaseElement::dealloc();
}

bool Water::onTouchDown(const NX::Touch& touch)
{
    // Only touches below the surface make bubbles. The result is false in either case, so the
    // water does not claim the touch.
    if (touch.y > m_surfaceLevel)
        spawnBubbles(false, touch.x, touch.y - m_surfaceLevel);
    return false;
}

void Water::spawnBubbles(bool ambient, float bubbleX, float depth)
{
    ParticlesWaterBubbles* bubbles = ParticlesWaterBubbles::create(m_bubblePrototypes, ambient);
    if (!bubbles)
        return;
    bubbles->delegate = this;
    // The bubbles' rise is limited to 5 short of the surface: from a depth of 100 they get 95.
    bubbles->riseLimit = depth - 5.0f;
    bubbles->startSystem(bubbles->totalParticles);
    bubbles->setAnchors(LEFT | TOP, LEFT | TOP);
    // The holder carries the position, and it is also what is later removed as a whole when the
    // system ends.
    BaseElement* holder = BaseElement::create();
    holder->setAnchors(LEFT | TOP, LEFT | TOP);
    holder->setPosition(bubbleX, depth);
    holder->addChild(bubbles);
    m_effectLayer->addChild(holder);
}

void Water::particleSystemFinished(ParticlesSystem* system)
{
    // Only notes the holder, once; update does the removal, so the list of children is not changed
    // from inside this callback.
    if (system && system->parent &&
        std::find(m_finishedHolders.begin(), m_finishedHolders.end(), system->parent) == m_finishedHolders.end())
        m_finishedHolders.push_back(system->parent);
}

void Water::update(float delta)
{
    m_bubbleTimer -= delta;
    if (m_bubbleTimer < 0.0f) {
        // Ambient bubbles start 10 below the design height, adjusted by the top screen edge and
        // measured from the surface. With a top edge of 0 and a surface at 600 this is 370.
        const float depth = kDesignHeight - ScreenSizeMgr::getScreenTopLeft().y + 10.0f - m_surfaceLevel;
        spawnBubbles(true, static_cast<float>(GameRandom::below(static_cast<uint32_t>(kDesignWidth) + 1)), depth);
        m_bubbleTimer = newBubbleTimer();
    }
    // the holders leave without a gap: a long level makes a bubble group every few seconds
    ZArray<BaseElement>* holders = m_effectLayer->getChildren();
    // Runs before BaseElement::update, so finished groups are gone before the children are
    // updated. The inner loop stops after a removal because the later entries have moved down by
    // one.
    for (BaseElement* holder : m_finishedHolders) {
        for (int32_t i = 0; i < holders->count(); ++i) {
            if (holders->objectAtIndex(i) == holder) {
                holder->parent = nullptr;
                zArrayRemoveShifting(holders, i);
                break;
            }
        }
    }
    m_finishedHolders.clear();
    BaseElement::update(delta);
    updateLightRays(delta);
    updateBodies(delta);
    m_surfaceLevel += m_flowSpeed * delta;
    // Cleared only after updateBodies has run once, so bodies that begin the level under water
    // make no splash.
    m_firstUpdate = false;
}

void Water::updateLightRays(float delta)
{
    for (LightRay& ray : m_lightRays) {
        ray.timeLeft -= delta;
        if (ray.timeLeft >= 0.0f)
            continue;
        // Each ray alternates between a glow of kGlowTime and a dark pause of 0 to 2 seconds in
        // tenths. The flag is flipped below, once the time for the new phase is set.
        if (ray.glowing) {
            ray.image->stopActiveTimelines();
            ray.timeLeft = static_cast<float>(GameRandom::below(21)) / 10.0f;
        } else {
            // A ray may stand a quarter of its width outside either side of the design width. For
            // a width of 80, x runs from -20 to 660.
            const float lowest = -ray.image->width / 4.0f;
            const auto spread = static_cast<uint32_t>(std::max(0.0f, kDesignWidth + ray.image->width / 4.0f - lowest));
            ray.image->x = lowest + static_cast<float>(GameRandom::below(spread + 1));
            ray.image->stopActiveTimelines();
            ray.image->playTimeline(0);
            ray.timeLeft = kGlowTime;
        }
        ray.glowing = !ray.glowing;
    }
}

WaterBodyParams& Water::paramsFor(SingleBodyObject* object)
{
    // The designs are read once per object, and later changes to them have no effect on a cached
    // entry. An object lacking either design is cached too, so it is not looked up again each
    // frame.
    auto found = m_bodyParams.find(object);
    if (found != m_bodyParams.end())
        return found->second;
    WaterBodyParams params;
    ZDictionary* normal = object->getDesign();
    ZDictionary* wet = object->getWaterDesign();
    if (normal && wet) {
        params.affected = true;
        params.gravityScale = descriptionFloat(normal, "gravityScale", 0.0f);
        params.linearDamping = descriptionFloat(normal, "linearDamping", 0.0f);
        params.angularDamping = descriptionFloat(normal, "angularDamping", 0.0f);
        params.waterGravityScale = descriptionFloat(wet, "gravityScale", 0.0f);
        params.waterLinearDamping = descriptionFloat(wet, "linearDamping", 0.0f);
        params.waterAngularDamping = descriptionFloat(wet, "angularDamping", 0.0f);
    }
    return m_bodyParams.emplace(object, params).first->second;
}

void Water::updateBodies(float delta)
{
    // Counts down only the objects that have left the water; -1 marks one that is still in it. An
    // entry is erased when its time has run out, and from then on the object can splash again.
    for (auto it = m_wetTimers.begin(); it != m_wetTimers.end();) {
        if (it->second != -1.0f)
            it->second -= delta;
        it = it->second != -1.0f && it->second < 0.0f ? m_wetTimers.erase(it) : std::next(it);
    }
    b2World* world = m_scene ? m_scene->getWorld() : nullptr;
    for (b2Body* body = world ? world->GetBodyList() : nullptr; body; body = body->GetNext()) {
        SingleBodyObject* object = getBodyOwner(body);
        // Bodies without an owner have no settings to apply, and static or kinematic ones are left
        // alone.
        if (body->GetType() != b2_dynamicBody || !object)
            continue;
        const WaterBodyParams& params = paramsFor(object);
        if (!params.affected)
            continue;
        // Box2D works in metres, while the surface level is in pixels.
        const b2Vec2 centre = kPixelsPerMetre * body->GetWorldCenter();
        if (centre.y > m_surfaceLevel) {
            object->enterWater();
            // The water's gravity scale grows in with depth: half of it at half of GRAVITY_DEPTH,
            // all of it from there down. This avoids a jump at the surface.
            body->SetGravityScale(std::min(centre.y - m_surfaceLevel, GRAVITY_DEPTH) / GRAVITY_DEPTH *
                                  params.waterGravityScale);
            body->SetLinearDamping(params.waterLinearDamping);
            body->SetAngularDamping(params.waterAngularDamping);
            // The order matters. The filter is asked only for an object without a wet timer, yet
            // also during the first update or at low speed, because those tests come after it.
            if (m_wetTimers.count(object) == 0 && m_splashFilter->registerCollision(object, nullptr, centre) &&
                !m_firstUpdate && body->GetLinearVelocity().Length() > SPLASH_SPEED)
                splash(centre);
            // Set after the splash test, which needs to see that the entry was missing.
            m_wetTimers[object] = -1.0f;
        } else {
            object->leaveWater();
            body->SetGravityScale(params.gravityScale);
            body->SetLinearDamping(params.linearDamping);
            body->SetAngularDamping(params.angularDamping);
            auto wet = m_wetTimers.find(object);
            // The linger starts once, on the first frame out of the water. An object bobbing at
            // the surface re-enters before it ends and makes no new splash.
            if (wet != m_wetTimers.end() && wet->second == -1.0f)
                wet->second = WET_LINGER;
        }
    }
}

void Water::splash(const b2Vec2& centrePixels)
{
    // Counted even when there is no sound manager or particle layer.
    ++m_splashes;
    if (SoundMgr* sounds = SoundMgr::instance()) {
        std::uniform_int_distribution<int32_t> pick(0, 1);
        sounds->play(pick(GameRandom::variantEngine()) == 0 ? SND_GAMEOBJECT_WATER_SPLASH_01
                                                            : SND_GAMEOBJECT_WATER_SPLASH_02);
    }
    AnimationsPool* layer = m_scene ? m_scene->getParticleLayer(0) : nullptr;
    WaterDropsParticles* drops = WaterDropsParticles::create(IMG_WATER_particle_drop_1, IMG_WATER_particle_drop_3,
                                                             -90.0f, centrePixels.x, centrePixels.y, 1.0f);
    if (drops && layer) {
        // The layer is both parent and delegate of the drops, so it is the one told when they
        // finish.
        drops->delegate = layer;
        layer->addChild(drops);
    }
}

void Water::forgetObject(const SingleBodyObject* object)
{
    // Both tables are keyed by address, so an object's entries must go when it does. Otherwise a
    // later object at the same address would inherit them.
    m_wetTimers.erase(object);
    m_bodyParams.erase(object);
}

bool Water::hasRecords(const SingleBodyObject* object) const
{
    return m_wetTimers.count(object) != 0 || m_bodyParams.count(object) != 0;
}

float Water::getWetTimer(const SingleBodyObject* object) const
{
    auto found = m_wetTimers.find(object);
    // Gives -2 for no entry, -1 for an object in the water, and otherwise the linger time left.
    return found == m_wetTimers.end() ? -2.0f : found->second;
}

void Water::drawGroup(std::initializer_list<int32_t> indices, bool batch)
{
    // the element draw pushes the water's transform and colour and draws the children left visible
    std::vector<bool> shown;
    // Hides the children outside the group but remembers what was visible, so a child that was
    // already hidden stays hidden. The loop after the draw puts every flag back.
    for (int32_t i = 0; i < children->count(); ++i) {
        BaseElement* child = children->objectAtIndex(i);
        shown.push_back(child && child->visible);
        if (child)
            child->visible = shown.back() && std::find(indices.begin(), indices.end(), i) != indices.end();
    }
    // The batch must be flushed before the flags are restored and the next group is drawn, so that
    // the groups keep their order.
    if (batch)
        beginDrawBatch();
    BaseElement::draw();
    if (batch)
        flushDrawBatch();
    for (int32_t i = 0; i < children->count(); ++i) {
        if (BaseElement* child = children->objectAtIndex(i))
            child->visible = shown[static_cast<size_t>(i)];
    }
}

void Water::drawPass(bool front)
{
    // The back wave is a pass of its own, so a caller can draw other things between it and the
    // tones, front wave, light and bubbles.
    if (!front) {
        drawGroup({BACK_WAVE}, false);
        return;
    }
    drawGroup({UPPER_TONE, LOWER_TONE}, true);
    drawGroup({FRONT_WAVE}, false);
    drawGroup({LIGHT}, true);
    drawGroup({EFFECTS}, true);
}
