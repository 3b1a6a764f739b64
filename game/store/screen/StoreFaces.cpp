/*
 * Small helpers shared by the store's cards and frames for building artwork, filling in text,
 * placing elements and playing sounds. Most of them replace a missing resource with an empty
 * object or do nothing, so callers can chain them without a check at each step.
 */
#include "game/store/screen/StoreFaces.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/FlashAnimation.h"

FlashAnimation* createStoreFace(std::initializer_list<int32_t> clips)
{
    if (FlashAnimation* face = createAnimationParts(FL_STORE_F2P, clips))
        return face;
    return FlashAnimation::create();
}

BaseElement* findFacePart(BaseElement* face, const char* name)
{
    // A null face gives null, so the result of one lookup can be passed straight to the next.
    return face ? face->getChildWithName(ZString::createWithUtf8(name)) : nullptr;
}

ZString* storeText(int32_t id)
{
    ZString* text = TextResources::findString(ResourceId(STR_MENU, id));
    return text ? text : ZString::createWithUtf8("");
}

std::string storeTextWith(int32_t id, const std::string& value)
{
    std::string text = storeText(id)->getUtf8String();
    // Only the first marker is replaced, and text without one comes back unchanged: "+%1%" with
    // "50" becomes "+50%".
    const size_t at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

RichText* createStoreLabel(const std::string& text, uint32_t rgb, float maxWidth, float maxHeight)
{
    TextLabelBuilder builder(text);
    builder.setColorRGB(rgb).setMaxSize(Vector{maxWidth, maxHeight}).setOption();
    return builder.build();
}

void centreFace(BaseElement* face)
{
    // The anchors are set first because the draw position is calculated from them.
    face->setAnchorAndParentAnchor(BaseElement::CENTER);
    face->calculateDrawPosition(false);
}

void playStoreSound(int64_t sound)
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(sound);
}

void addCentered(BaseElement* parent, BaseElement* child)
{
    child->setAnchorAndParentAnchor(BaseElement::CENTER);
    parent->addChild(child);
}
