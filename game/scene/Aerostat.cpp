/*
 * Drives the balloon by setting its pose each update from the accumulated time, relative to a rest
 * pose captured at the end of initWith. The hook is a separate dynamic body kept by m_hook, so
 * physics moves it while the balloon follows its formula. The picture is assembled from quads
 * around an optional spider animation.
 */
#include "game/scene/Aerostat.h"

#include "game/scene/Box2dAdaptation.h"
#include "game/scene/IntroScene.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Timeline.h"

#include <cmath>

namespace {

// The intro's own scale: x = 330 pixels becomes 1.65 metres, and the bob of 0.05 metres is 10
// pixels.
const float kAerostatPixelsPerMetre = 200.0f;
// rocks by 2 degrees, bobs by 10 pixels
const float kRockRadians = 0.034906585f;
const float kBobMetres = 0.05f;

b2Body* createIntroBody(b2World* world, b2BodyType type, float xPixels, float yPixels)
{
    b2BodyDef def;
    def.type = type;
    def.position.Set(xPixels / kAerostatPixelsPerMetre, yPixels / kAerostatPixelsPerMetre);
    def.gravityScale = 1.0f;
    def.allowSleep = true;
    def.awake = true;
    def.enabled = true;
    return createBodyChecked(world, def);
}

void addPart(BaseElement* view, ResourceId quad)
{
    Image* image = Image::createWithQuad(quad);
    Image::setElementPositionWithQuadOffset(image, quad);
    view->addChild(image);
}

} // namespace

Aerostat* Aerostat::create(b2World* world)
{
    auto* aerostat = new Aerostat();
    aerostat->initWith(world);
    aerostat->autorelease();
    return aerostat;
}

Aerostat* Aerostat::initWith(b2World* bodyWorld)
{
    initWithWorld(bodyWorld, 0);
    m_time = 0.0f;
    const float margin = IntroScene::verticalMargin();
    setBody(createIntroBody(world, b2_kinematicBody, 330.0f, 57.0f - margin));
    m_hook.attach(this, createIntroBody(world, b2_dynamicBody, 265.0f, 552.0f - margin));

    BaseElement* view = BaseElement::create();
    // Added from back to front: these parts lie behind the spiders, the front ropes and basket_1
    // over them.
    for (ResourceId quad : {IMG_GAME_INTRO_SCENE_baloon_ropes_back, IMG_GAME_INTRO_SCENE_baloon_ropes_back_2,
                            IMG_GAME_INTRO_SCENE_baloon, IMG_GAME_INTRO_SCENE_rope_2, IMG_GAME_INTRO_SCENE_basket_2})
        addPart(view, quad);
    if (BaseElement* spiders = FlashAnimation::createCopyOfResource(FL_GAME_INTRO_SPIDERS, true)) {
        const Vector basket = Image::getQuadOffset(IMG_GAME_INTRO_SCENE_basket_1);
        // Used only to measure the basket for placing the spiders; it is not added to the view.
        Image* basketPicture = Image::createWithQuad(IMG_GAME_INTRO_SCENE_basket_1);
        spiders->setPosition(basket.x + basketPicture->width * 0.5f + 47.0f, basket.y + basketPicture->height * 0.5f + 95.0f);
        spiders->playTimelineWithLoopType(0, Timeline::TIMELINE_REPLAY);
        view->addChild(spiders);
    }
    for (ResourceId quad : {IMG_GAME_INTRO_SCENE_baloon_ropes_front, IMG_GAME_INTRO_SCENE_baloon_ropes_front_2,
                            IMG_GAME_INTRO_SCENE_basket_1})
        addPart(view, quad);
    setView(view);
    view->setPosition(-600.0f, -100.0f);

    if (body) {
        m_basePosition = body->GetPosition();
        m_baseAngle = body->GetAngle();
    }
    return this;
}

void Aerostat::update(float delta)
{
    // Computed from the rest pose and not from the last one, so errors do not add up. At time 0
    // the balloon is at its base height with the full 2 degree tilt; a bob takes about 3.1
    // seconds, a rock about 5.2.
    m_time += delta;
    if (body)
        setTransformChecked(body, b2Vec2(m_basePosition.x, m_basePosition.y + kBobMetres * std::sin(2.0f * m_time)),
                            m_baseAngle + kRockRadians * std::cos(1.2f * m_time));
    SingleBodyObject::update(delta);
}

void Aerostat::dealloc()
{
    // The hook goes first, while the world pointer is still in place for it.
    m_hook.destroy(world);
    SingleBodyObject::dealloc();
}
