/*
 * Runs the playable intro on a world of its own, built in initIntro from a balloon, a rope and the
 * character. Touches become swipe segments and trace points in the finger traces and are then
 * passed to the children. Each update brings the elements up to date, scrolls the background and
 * advances the physics by one fixed step. When the character has fallen far enough it calls
 * finish, which passes the news to the delegate. Several heights depend on verticalMargin, so that
 * the picture also suits screens taller than the design area.
 */
#include "game/scene/IntroScene.h"

#include "game/effects/FingerTraceSystem.h"
#include "game/elements/Rope.h"
#include "game/elements/TutorialFinger.h"
#include "game/scene/Aerostat.h"
#include "game/scene/IntroGubbo.h"
#include "game/shell/MenuStrings.h"
#include "game/widgets/ParallaxElementMover.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/AnimationsPool.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ParticlesSystem.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>
#include <initializer_list>

namespace {

const float kIntroSceneDesignWidth = 640.0f;
const float kIntroSceneDesignHeight = 960.0f;
const float kIntroScenePixelsPerMetre = 200.0f;
const int32_t kStringUnderLogo = 101;

// Attributes travel as text: 290 becomes "290.000000", which the character reads back as a float.
ZString* number(float value)
{
    return ZString::createWithStdString(std::to_string(value));
}

Image* picture(ResourceId quad, int8_t alignment)
{
    Image* image = Image::createWithQuad(quad);
    image->setAnchorAndParentAnchor(alignment);
    return image;
}

struct Cloud {
    ResourceId quad;
    float x = 0.0f;
    float y = 0.0f;
};

} // namespace

IntroScene* IntroScene::create()
{
    auto* scene = new IntroScene();
    scene->init();
    scene->autorelease();
    return scene;
}

// A visible top at -88 gives 88; a top at 0 or below the design edge gives 0, so the margin is not
// negative.
float IntroScene::verticalMargin()
{
    return std::max(0.0f, -ScreenSizeMgr::getScreenTopLeft().y);
}

IntroScene* IntroScene::init()
{
    // the level's own set-up is not wanted: the intro builds its world itself
    BaseElement::init();
    introDelegate = nullptr;
    setStep(STEP);
    setSize(kIntroSceneDesignWidth, kIntroSceneDesignHeight);
    flags |= FLAG_ALL_TOUCHES;
    initIntro();
    return this;
}

void IntroScene::initIntro()
{
    const float margin = verticalMargin();
    adoptWorld(new b2World(b2Vec2(0.0f, 10.0f)));
    addBackground();

    m_aerostat = Aerostat::create(getWorld());
    addBodyOwner(m_aerostat);
    const b2Vec2 hook = kIntroScenePixelsPerMetre * m_aerostat->getHookBody()->GetPosition();
    // With no margin the rope is 200 long. The character starts 90 right of and 200 below the
    // balloon's hook, and its own hook 15 left of and 45 above that, so the ends are 75 and 155
    // apart, about 172 in a straight line: the rope starts slack.
    const float ropeLength = 1.5f * margin + 200.0f;
    ZDictionary* attributes = ZDictionary::create();
    attributes->setObjectForKey(number(hook.x + 90.0f), ZString::createWithCString("x"));
    attributes->setObjectForKey(number(hook.y + ropeLength), ZString::createWithCString("y"));
    m_character = IntroGubbo::create(this, attributes);

    m_rope = Rope::create(this, m_aerostat->getHookBody(), m_character->getHookBody(), ropeLength, b2Vec2_zero,
                          b2Vec2_zero);
    addChild(m_rope);
    addChild(m_aerostat);
    addChild(m_character);
    addToList(ROPES, m_rope);

    m_traces = FingerTraceSystem::create(this);
    // The traces are not added as a child, so the scene holds its own reference, released in
    // dealloc, and updates and draws them itself.
    m_traces->retain();
    m_animations = AnimationsPool::create();
    m_animations->init();
    addChild(m_animations);
    // the pool's creation count is the scene's: the tree holds its own
    m_animations->release();

    ZDictionary* fingerAttributes = ZDictionary::create();
    fingerAttributes->setObjectForKey(ZString::createWithCString("130"), ZString::createWithCString("x"));
    fingerAttributes->setObjectForKey(number(312.0f + 0.2f * margin), ZString::createWithCString("y"));
    fingerAttributes->setObjectForKey(number(FINGER_DELAY), ZString::createWithCString("delay"));
    fingerAttributes->setObjectForKey(ZString::createWithCString("0"), ZString::createWithCString("angle"));
    m_finger = TutorialFinger::alloc();
    m_finger->initWith(nullptr, fingerAttributes, true);
    addChild(m_finger);
    m_finger->release();

    addLogo();
}

void IntroScene::addBackground()
{
    const float margin = verticalMargin();
    m_parallax = ParallaxElementMover::create();
    m_parallax->setSize(kIntroSceneDesignWidth, kIntroSceneDesignHeight);
    m_parallax->anchor = LEFT | TOP;
    m_parallax->parentAnchor = LEFT | TOP;
    addChild(m_parallax);

    Image* sky = picture(IMG_GAME_INTRO_BGR_bgr_sky, CENTER);
    const Vector topLeft = ScreenSizeMgr::getScreenTopLeft();
    const Vector bottomRight = ScreenSizeMgr::getScreenBottomRight();
    if (sky->width > 0.0f && sky->height > 0.0f)
        sky->setScale((bottomRight.x - topLeft.x) / sky->width, (bottomRight.y - topLeft.y) / sky->height);
    m_parallax->addLayer(sky, 0.0f, 0.0f);

    Image* farForest = picture(IMG_GAME_INTRO_BGR_forest_2, LEFT | BOTTOM);
    farForest->setScale(2.0f);
    // Bottom alignment refers to the design area, so adding the margin moves the forest down
    // towards the visible edge.
    farForest->setPosition(100.0f, margin - 80.0f);
    m_parallax->addLayer(farForest, 0.8f, 250.0f);

    Image* nearForest = picture(IMG_GAME_INTRO_BGR_forest_1, LEFT | BOTTOM);
    nearForest->setPosition(-20.0f, margin);
    Image* nearForestEnd = Image::createWithQuad(IMG_GAME_INTRO_BGR_forest_11);
    Image::setElementPositionWithRelativeQuadOffset(nearForestEnd, IMG_GAME_INTRO_BGR_forest_1,
                                                    IMG_GAME_INTRO_BGR_forest_11);
    nearForest->addChild(nearForestEnd);
    // The second picture is a child and does not widen its parent, so the layer's width is
    // extended to reach its right edge.
    nearForest->width = std::max(nearForest->width, nearForestEnd->x + nearForestEnd->width);
    m_parallax->addLayer(nearForest, 2.2f, 20.0f);

    BaseElement* clouds = BaseElement::create();
    clouds->x = -400.0f;
    const Cloud kClouds[] = {{IMG_GAME_INTRO_BGR_cloud_3, 0.0f, 200.0f},  {IMG_GAME_INTRO_BGR_cloud_6, 260.0f, 300.0f},
                             {IMG_GAME_INTRO_BGR_cloud_5, 105.0f, 390.0f}, {IMG_GAME_INTRO_BGR_cloud_2, 240.0f, 475.0f},
                             {IMG_GAME_INTRO_BGR_cloud_4, 540.0f, margin}, {IMG_GAME_INTRO_BGR_cloud_1, 890.0f, 390.0f},
                             {IMG_GAME_INTRO_BGR_cloud_1, 590.0f, 490.0f}};
    // The container gets its width from its clouds: the farthest right edge is taken, with the
    // scale of 3 counted in. A picture 100 wide at x 890 reaches 1190.
    float cloudsWidth = 0.0f;
    for (const Cloud& cloud : kClouds) {
        Image* image = Image::createWithQuad(cloud.quad);
        image->setScale(3.0f);
        image->setPosition(cloud.x, cloud.y);
        clouds->addChild(image);
        cloudsWidth = std::max(cloudsWidth, cloud.x + image->width * 3.0f);
    }
    clouds->width = cloudsWidth;
    m_parallax->addLayer(clouds, 0.35f, 120.0f);
}

void IntroScene::addLogo()
{
    Image* logo = picture(IMG_GAME_INTRO_SCENE_Logo_MOK2, HCENTER | TOP);
    logo->y += verticalMargin();
    addChild(logo);
    m_logo = logo;
    // waits above the screen, drops at 2.5 s, overshoots and settles 10 pixels under the top edge
    const float h = logo->height;
    // The margin is taken off again in the keys. With y at 88 the start key -h - 88 leaves the
    // logo's lower edge right at the visible top, -88, and the last key, -78, is 10 below it. The
    // key times add up: the drop ends at 2.8 s, the settling at 2.9 s.
    const float y = logo->y;
    Timeline* drop = Timeline::createWithMaxKeyFrames(4);
    drop->addKeyFrame(KeyFrame::makePosition(0.0f, -h - y, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    drop->addKeyFrame(KeyFrame::makePosition(0.0f, -h - y, KeyFrame::FRAME_TRANSITION_LINEAR, LOGO_DROP_AT));
    drop->addKeyFrame(KeyFrame::makePosition(0.0f, 30.0f - y, KeyFrame::FRAME_TRANSITION_EASE_OUT, 0.3f));
    drop->addKeyFrame(KeyFrame::makePosition(0.0f, 10.0f - y, KeyFrame::FRAME_TRANSITION_EASE_IN_OUT, 0.1f));
    logo->addTimelineAndPlay(drop);

    TextLabelBuilder builder(menuString(kStringUnderLogo));
    RichText* line = builder.setMaxSize(Vector{0.9f * kIntroSceneDesignWidth, 0.0f}).build();
    if (!line)
        return;
    line->setAnchorAndParentAnchor(CENTER);
    line->setPosition(0.0f, 35.0f);
    logo->addChild(line);
    m_logoText = line;
    // pops up once the logo has settled
    const float sx = line->scaleX;
    const float sy = line->scaleY;
    Timeline* pop = Timeline::createWithMaxKeyFrames(5);
    pop->addKeyFrame(KeyFrame::makeScale(sx, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, TEXT_POP_AT));
    pop->addKeyFrame(KeyFrame::makeScale(sx, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    pop->addKeyFrame(KeyFrame::makeScale(sx, sy + 0.55f, KeyFrame::FRAME_TRANSITION_EASE_IN, 0.04f));
    pop->addKeyFrame(KeyFrame::makeScale(sx, sy - 0.2f, KeyFrame::FRAME_TRANSITION_EASE_IN, 0.07f));
    pop->addKeyFrame(KeyFrame::makeScale(sx, sy, KeyFrame::FRAME_TRANSITION_EASE_IN, 0.05f));
    line->setScale(sx, 0.0f);
    line->addTimelineAndPlay(pop);
}

void IntroScene::dealloc()
{
    zReleaseAndSet(m_traces, static_cast<FingerTraceSystem*>(nullptr));
    // elements still pooled elsewhere must not reach into the world once it is gone
    releaseAdoptedWorld();
    removeAllChildren();
    m_aerostat = nullptr;
    m_character = nullptr;
    m_rope = nullptr;
    m_finger = nullptr;
    // not the level's release: there is no level
    BaseElement::dealloc();
}

// A particle effect such as the drops ends with its particles, other elements with their
// timelines, so the pool is made the delegate of both kinds.
void IntroScene::addIntroAnimation(BaseElement* element, bool linkDelegate)
{
    m_animations->addChild(element);
    if (!linkDelegate)
        return;
    if (auto* particles = dynamic_cast<ParticlesSystem*>(element))
        particles->delegate = m_animations;
    for (int32_t i = 0; i < element->timelinesCount(); ++i) {
        if (Timeline* timeline = element->getTimeline(i))
            timeline->delegate = m_animations;
    }
}

// Reached from the character's update, possibly while the scene's own update is still running, so
// the delegate must not free the scene at once.
void IntroScene::finish()
{
    if (introDelegate)
        introDelegate->introFinished();
}

void IntroScene::update(float delta)
{
    BaseElement::update(delta);
    m_parallax->move(-1.0f);
    // The step ignores delta: 60 updates a second advance the world by 1.002 s, while fewer
    // updates slow the fall down. 15 and 30 are the velocity and position iterations.
    getWorld()->Step(STEP, 15, 30);
    m_traces->update(STEP);
    dropHintAfterCut();
}

// The exact comparison with 0 works because the scale is set to just that value until the pop
// begins.
void IntroScene::dropHintAfterCut()
{
    // the line under the logo asks for the cut: a player quicker than its pop never sees it after the deed
    if (m_logoText && m_logoText->visible && m_logoText->scaleY == 0.0f && m_rope->isCut())
        m_logoText->visible = false;
}

void IntroScene::draw()
{
    BaseElement::draw();
    m_traces->draw();
    m_animations->draw();
}

bool IntroScene::onTouchDown(const NX::Touch& touch)
{
    // The id indexes m_touchPoints, so ids outside the array are refused before it is used. The
    // stored point is where the first swipe segment will start.
    if (touch.id < 0 || touch.id >= FINGER_COUNT)
        return false;
    m_touchPoints[touch.id] = b2Vec2(touch.x, touch.y);
    m_traces->addPoint(touch.id, m_touchPoints[touch.id]);
    dispatchTouchToChildren(&BaseElement::onTouchDown, touch);
    return true;
}

bool IntroScene::onTouchMove(const NX::Touch& touch)
{
    if (touch.id < 0 || touch.id >= FINGER_COUNT)
        return false;
    const b2Vec2 to(touch.x, touch.y);
    // Each segment runs from the last known point: down at (100, 300) and a move to (160, 310)
    // give one segment between them, and the next starts at (160, 310).
    m_traces->addSwipeSegment(touch.id, m_touchPoints[touch.id], to);
    m_traces->addPoint(touch.id, to);
    m_touchPoints[touch.id] = to;
    dispatchTouchToChildren(&BaseElement::onTouchMove, touch);
    return true;
}

bool IntroScene::onTouchUp(const NX::Touch& touch)
{
    if (touch.id < 0 || touch.id >= FINGER_COUNT)
        return false;
    m_traces->endTrace(touch.id);
    dispatchTouchToChildren(&BaseElement::onTouchUp, touch);
    return true;
}
