/*
 * Builds the hook's picture in one of several random looks and draws it in separate passes, so
 * that other things can be drawn between its layers. initWith stacks four children in a fixed
 * order, and both the knot lookup and the visibility table in drawPart depend on that order. When
 * the base class notices that the rope is cut it calls onRopeCut, which starts the knot's fade.
 */
#include "game/elements/Grab.h"

#include "game/effects/GameSceneDecorator.h"
#include "game/effects/LevelEffects.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelValues.h"
#include "game/shell/GameRandom.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"

#include <cmath>

namespace {

const int32_t kKnotIndex = 2;
const float kKnotFadeTime = 1.0f;

Image* centredImage(int32_t quad)
{
    Image* image = Image::createWithQuad(ResourceId(IMG_HOOK, quad));
    image->setAnchorAndParentAnchor(BaseElement::CENTER);
    return image;
}

} // namespace

Grab* Grab::create(GameScene* scene, ZDictionary* attributes)
{
    auto* grab = new Grab();
    grab->initWith(scene, attributes);
    grab->autorelease();
    return grab;
}

Grab* Grab::initWith(GameScene* owner, ZDictionary* attributes)
{
    GrabGeneric::initWith(owner, attributes);
    ZString* id = descriptionString(attributes, "target_id");
    targetId = id ? id : ZString::createWithCString("candy");
    // Kept until dealloc, which gives the reference back; this also covers the default string made
    // here.
    targetId->retain();
    targetX = levelTargetOffset(attributes, "target_x") * 2.0f;
    targetY = levelTargetOffset(attributes, "target_y") * 2.0f;

    look = static_cast<int32_t>(GameRandom::below(LOOK_COUNT));
    const int32_t environment = owner->getDecorator() ? owner->getDecorator()->getEnvironment() : 0;
    BaseElement* look_ = BaseElement::create();
    look_->addChild(createEnvironmentHookImage(environment, 1.0f));
    // Child 0 is the environment's backing, and children 1 to 3 are the look's three quads. Look 2
    // uses quads 6, 7 and 8, so child kKnotIndex is quad 7.
    for (int32_t part = 0; part < 3; ++part)
        look_->addChild(centredImage(3 * look + part));
    // the knot fades out over a second once the rope is cut
    Timeline* fade = Timeline::createWithMaxKeyFrames(2);
    fade->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    fade->addKeyFrame(
        KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 0.0f, KeyFrame::FRAME_TRANSITION_EASE_OUT, kKnotFadeTime));
    // This is the knot's first timeline, hence index 0 in onRopeCut.
    look_->getChild(kKnotIndex)->addTimeline(fade);
    setView(look_);
    return this;
}

void Grab::dealloc()
{
    if (targetId)
        targetId->release();
    targetId = nullptr;
    GrabGeneric::dealloc();
}

BaseElement* Grab::getKnot() const
{
    return view ? view->getChild(kKnotIndex) : nullptr;
}

void Grab::onRopeCut()
{
    if (BaseElement* knot = getKnot())
        knot->playTimeline(0);
}

void Grab::draw()
{
    drawPart(PART_BOTTOM);
    drawPart(PART_KNOT_AND_TOP);
}

// Shows the children that belong to the part and hides the rest, then draws. The flags keep the
// state of the last pass. The range check protects the table index.
void Grab::drawPart(int32_t part)
{
    if (!view || part < PART_BACKING || part > PART_KNOT_AND_TOP)
        return;
    const bool shown[3][4] = {{!covered, false, false, false}, {false, true, false, false}, {false, false, true, true}};
    for (int32_t i = 0; i < 4; ++i) {
        if (BaseElement* child = view->getChild(i))
            child->visible = shown[part][i];
    }
    // Calls the base draw directly; Grab's own draw would come back here and recurse without end.
    BaseElement::draw();
}
