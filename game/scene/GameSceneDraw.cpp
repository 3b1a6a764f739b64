#include "game/scene/GameScene.h"

#include "game/effects/BungeeBatch.h"
#include "game/effects/FingerTraceSystem.h"
#include "game/effects/WaterDrawer.h"
#include "game/elements/BalloonPower.h"
#include "game/elements/Curtains.h"
#include "game/elements/Grab.h"
#include "game/elements/MovableBodyObject.h"
#include "game/elements/Pin.h"
#include "game/elements/Teleport.h"
#include "game/elements/Thrower.h"
#include "game/elements/Water.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelNeighbours.h"
#include "game/widgets/TouchableHint.h"
#include "nxkit/ui/AnimationsPool.h"
#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/FramebufferTexture2D.h"
#include "nxkit/ui/GLState.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TransformStack.h"

namespace {

/// Every element of the list that the scene shows, in list order: an element that left the scene, or was
/// never added (the tutorial fingers of the challenge modes), is not drawn.
template <class Element, class Draw>
void drawEach(const BaseElement* scene, ZArray<BaseElement>* list, Draw draw)
{
    for (int32_t i = 0; list && i < list->count(); ++i) {
        BaseElement* element = list->objectAtIndex(i);
        if (element && element->visible && element->parent == scene)
            draw(static_cast<Element*>(element));
    }
}

void drawShown(BaseElement* element)
{
    if (element && element->visible)
        element->draw();
}

/// The draws in one batch: the quads of a run of one atlas go out in one call.
template <class Draw>
void batched(Draw draw)
{
    beginDrawBatch();
    draw();
    flushDrawBatch();
}

bool developerPreference(const char* key)
{
    return LevelNeighbours::isDebugEnabled() && LevelNeighbours::getBooleanPreference(key);
}

// the developer's switch that leaves out the background, so that the shapes drawn under it show
bool lowRendering()
{
    return developerPreference("LOW_RENDERING");
}

} // namespace

void GameScene::draw()
{
    preDraw();
    // a mask drawn before the level must not cut what the level draws
    GLState::current()->clearStencilIfMarked();
    if (m_world)
        m_world->DebugDraw();
    beginWaterTexture();
    if (!lowRendering())
        drawBackground();
    if (developerPreference("STRATOSHPERE_RENDER"))
        drawStratosphereLine();
    drawShown(m_particleLayers[1]);
    batched([this] { drawShown(m_particleLayers[2]); });
    if (m_water)
        m_water->drawPass(false);
    if (m_teleport)
        m_teleport->drawBack();
    batched([this] { drawGrabs(Grab::PART_BACKING); });
    drawList(STATIC_POLYGONS);
    drawUnderLoads();
    drawLoads();
    drawWaterFront();
    drawOverlays();
    // what preDraw pushed, without the ordinary child pass
    restoreTransform();
    TransformStack::instance.popColor();
    restoreBlendingMode();
}

void GameScene::drawList(ObjectList list)
{
    drawEach<BaseElement>(this, m_lists[list], [](BaseElement* element) { element->draw(); });
}

void GameScene::drawLists(std::initializer_list<ObjectList> lists)
{
    for (ObjectList list : lists)
        drawList(list);
}

void GameScene::drawGrabs(int32_t part)
{
    drawEach<Grab>(this, m_lists[GRABS], [part](Grab* grab) { grab->drawPart(part); });
}

void GameScene::beginWaterTexture()
{
    // a paused scene keeps the refraction it last drew
    m_renderingWater = false;
    if (!m_water || !updateable)
        return;
    // made at the first draw, where a GL context is sure to exist, and again when the screen was resized
    if (m_waterTexture && (m_waterTexture->width != static_cast<uint32_t>(ScreenSizeMgr::availableWidth) ||
                           m_waterTexture->height != static_cast<uint32_t>(ScreenSizeMgr::availableHeight)))
        zReleaseAndSet(m_waterTexture, static_cast<FramebufferTexture2D*>(nullptr));
    if (!m_waterTexture)
        m_waterTexture = (new FramebufferTexture2D())->initWithScreenSize();
    if (m_waterTexture && m_waterTexture->valid) {
        m_waterTexture->beginRender(true);
        m_renderingWater = true;
    }
}

void GameScene::drawBackground()
{
    if (!m_background || !m_background->visible)
        return;
    // the background covers the screen: nothing under it to blend with
    GLState::current()->setBlendEnabled(false);
    if (m_water && m_waterDrawer && !m_renderingWater)
        m_waterDrawer->drawElement(m_background, m_water->getSurfaceLevel() + WATER_REFRACTION_OFFSET);
    else
        m_background->draw();
    GLState::current()->setBlendEnabled(true);
}

void GameScene::drawUnderLoads()
{
    batched([this] {
        for (ObjectList kind : {HELICOPTERS, STARS})
            drawEach<MovableBodyObject>(this, m_lists[kind], [](MovableBodyObject* moving) { moving->drawPath(); });
    });
    batched([this] { drawGrabs(Grab::PART_BOTTOM); });
    if (m_ropeBatch)
        m_ropeBatch->draw();
    // the batch draws the ropes themselves; a rope's own children are the flashes of its cut
    drawList(ROPES);
    batched([this] { drawGrabs(Grab::PART_KNOT_AND_TOP); });
    batched([this] { drawLists({BALLOON_GENERATORS, BALLOONS}); });
    batched([this] {
        drawList(HELICOPTERS);
        drawEach<Thrower>(this, m_lists[THROWERS], [](Thrower* thrower) { thrower->drawPass(0); });
    });
    batched([this] {
        drawEach<Pin>(this, m_lists[PINS], [](Pin* pin) { pin->drawWorldPinImageA(); });
        drawList(DYNAMIC_POLYGONS);
        drawEach<Pin>(this, m_lists[PINS], [](Pin* pin) { pin->drawWorldPinImageB(); });
    });
    batched([this] { drawList(PINS); });
}

void GameScene::drawLoads()
{
    drawList(GUBBOS);
    if (m_teleport)
        m_teleport->drawFront();
    drawList(CANDIES);
    batched([this] { drawList(SNAILS); });
    batched([this] { drawList(FIREBALLS); });
    batched([this] { drawLists({FROGS, GREMLINS, BOOKAS}); });
    batched([this] { drawEach<Thrower>(this, m_lists[THROWERS], [](Thrower* thrower) { thrower->drawPass(1); }); });
    batched([this] { drawLists({PUMPS, TRIGGERS}); });
    batched([this] { drawLists({MAGNETS, STARS, CLOVERS, BOMBS}); });
    if (GameState::instance()->getGameMode() == 1)
        batched([this] { drawList(FRUITS); });
    if (m_powerUpMode != POWER_UP_HINT)
        batched([this] { drawList(TUTORIAL_FINGERS); });
    if (m_world && LevelNeighbours::isDebugEnabled())
        m_polygonReadout.draw(*m_world);
}

void GameScene::drawWaterFront()
{
    if (!m_water)
        return;
    m_water->drawPass(true);
    if (!m_renderingWater)
        return;
    m_waterTexture->endRender();
    m_renderingWater = false;
    if (!m_waterDrawer)
        return;
    // the texture replaces the screen: its alpha, worn down by the blended layers, must not show through
    GLState::current()->setBlendEnabled(false);
    m_waterDrawer->drawTexture(m_waterTexture, m_water->getSurfaceLevel() + WATER_REFRACTION_OFFSET);
    GLState::current()->setBlendEnabled(true);
}

void GameScene::drawOverlays()
{
    for (int32_t i = 0; m_powerUpHints && i < m_powerUpHints->count(); ++i)
        drawShown(m_powerUpHints->objectAtIndex(i));
    drawShown(m_fingerTraces);
    drawShown(m_curtains);
    drawShown(m_tapHint);
    drawShown(m_particleLayers[0]);
}
