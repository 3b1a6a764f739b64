/*
 * Shows a whole texture or one quad of it as a node of the element tree. The factories turn a
 * resource id into a texture, run initWithTexture and autorelease the result. drawnQuad selects
 * what draw shows, with −1 meaning the whole texture, and choosing a quad also resizes the element
 * unless usingOriginalSize is on. The image holds one reference to its texture from init until
 * dealloc, and a copy takes its own reference to the same texture.
 */
#include "nxkit/ui/Image.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ActionData.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Texture2D.h"

namespace {

// A miss is logged and handed on as null; the factories still return an element, one with no
// picture of its own.
Texture2D* resourceTexture(int64_t resource)
{
    Texture2D* texture = ImageResources::findTexture(resource);
    if (!texture)
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "No texture for resource %1", resource);
    return texture;
}

int32_t quadIndex(ResourceId quad)
{
    return static_cast<int32_t>(quad.value & 0xFFFF);
}

} // namespace

Image* Image::alloc()
{
    return new Image();
}

Image* Image::createWithTexture(Texture2D* texture)
{
    Image* image = alloc();
    image->initWithTexture(texture);
    image->autorelease();
    return image;
}

Image* Image::createWithQuad(ResourceId quad)
{
    Texture2D* texture = resourceTexture(quad.getResource());
    Image* image = createWithTexture(texture);
    image->setDrawQuad(quad);
    // setDrawQuad copes with a null texture, but the blend lookup dereferences it.
    if (texture)
        image->blendingMode = static_cast<int8_t>(texture->getQuadBlendMode(quadIndex(quad)));
    return image;
}

Image* Image::createWithResource(int64_t resource)
{
    return createWithTexture(resourceTexture(resource));
}

Image* Image::createFromXml(const XMLNode* node)
{
    if (!node) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Image made from no XML node");
        return createWithTexture(nullptr);
    }
    const int64_t resource = node->getIntAttribute(ZString::createWithCString("src"), 0);
    Image* image = createWithTexture(resourceTexture(resource));
    ZString* quadName = ZString::createWithCString("quadToDraw");
    // Without the attribute, the choice made at init stands: quad 0, or the full image when the
    // texture has no quads.
    if (node->hasAttribute(quadName))
        image->setDrawQuad(ResourceId(resource, node->getIntAttribute(quadName, 0)));
    return image;
}

BaseElement* Image::createMirroredPair(ResourceId quad)
{
    BaseElement* pair = BaseElement::create();
    Image* left = createWithQuad(quad);
    // The two halves meet on the parent's vertical centre line, the right one flipped, so a quad
    // 40 wide gives a pair 80 wide.
    left->setAnchors(RIGHT | TOP, HCENTER | TOP);
    Image* right = createWithQuad(quad);
    right->setAnchors(LEFT | TOP, HCENTER | TOP);
    right->scaleX = -1.0f;
    pair->setSize(left->width * 2.0f, left->height);
    pair->addChild(left);
    pair->addChild(right);
    return pair;
}

BaseElement* Image::createFourfoldMirror(ResourceId quad)
{
    struct Quarter {
        int8_t anchor = 0;
        float scaleX = 0.0f;
        float scaleY = 0.0f;
    };
    // The unflipped quad is the top-left quarter, its bottom-right corner at the parent's centre;
    // the others are its mirror images around that point.
    static const Quarter kQuarters[] = {
        {RIGHT | BOTTOM, 1.0f, 1.0f},
        {LEFT | BOTTOM, -1.0f, 1.0f},
        {RIGHT | TOP, 1.0f, -1.0f},
        {LEFT | TOP, -1.0f, -1.0f},
    };
    BaseElement* parent = BaseElement::create();
    for (const Quarter& quarter : kQuarters) {
        Image* image = createWithQuad(quad);
        image->setAnchors(quarter.anchor, CENTER);
        image->setScale(quarter.scaleX, quarter.scaleY);
        parent->addChild(image);
    }
    // Needs the children in place, as the size comes from their bounds.
    parent->setSizeToChildrenBounds();
    return parent;
}

// The two sizes are not mixed: if either untrimmed dimension is 0, both values come from the
// content size.
Vector Image::untrimmedSizeOf(const Texture2D* texture)
{
    if (texture->untrimmedWidth != 0.0f && texture->untrimmedHeight != 0.0f)
        return Vector{texture->untrimmedWidth, texture->untrimmedHeight};
    return Vector{texture->contentWidth, texture->contentHeight};
}

Image* Image::initWithTexture(Texture2D* newTexture)
{
    if (!BaseElement::init())
        return this;
    // Retaining before the release below keeps the texture alive when the image is given the one
    // it already holds.
    if (newTexture)
        newTexture->retain();
    if (texture)
        texture->release();
    texture = newTexture;
    // Cleared before the quad is chosen, since setDrawQuad leaves the size alone while this is
    // set.
    usingOriginalSize = false;
    if (!texture) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Image made without a texture");
        return this;
    }
    if (texture->quadCapacity == 0)
        setDrawFullImage();
    else
        setDrawQuad(ResourceId(texture->resource, 0));
    return this;
}

Image* Image::initWithTextureOf(const Image* source)
{
    // A textureless source skips initWithTexture, which would log an error for each copy.
    if (source->texture)
        return initWithTexture(source->texture);
    // a particle system copies its textureless prototype hundreds of times a burst
    BaseElement::init();
    usingOriginalSize = false;
    return this;
}

void Image::setDrawFullImage()
{
    drawnQuad = ResourceId();
    if (texture)
        setSize(texture->contentWidth, texture->contentHeight);
}

void Image::setDrawQuad(ResourceId quad)
{
    // Remembered even when the size is left alone, so the next draw shows the new quad.
    drawnQuad = quad;
    if (usingOriginalSize || !texture)
        return;
    const Vector size = texture->getQuadSize(quadIndex(quad));
    setSize(size.x, size.y);
}

void Image::useOriginalSize()
{
    // From here on setDrawQuad no longer resizes, so switching between trimmed quads keeps the
    // element's size steady.
    usingOriginalSize = true;
    if (!texture)
        return;
    const Vector size = untrimmedSizeOf(texture);
    setSize(size.x, size.y);
}

void Image::drawQuad(ResourceId quad)
{
    const int32_t n = quadIndex(quad);
    float x = drawX;
    float y = drawY;
    // Puts a trimmed quad back at its place in the untrimmed picture: with drawX 100 and an offset
    // of 6 it is drawn at 106.
    if (usingOriginalSize && texture->hasQuad(n)) {
        x += texture->quadOffsets[n].x;
        y += texture->quadOffsets[n].y;
    }
    texture->drawQuadAtPoint(n, useMaskShader, x, y);
}

void Image::draw()
{
    preDraw();
    // Zero alpha skips only this image's picture; preDraw and postDraw still run as a pair.
    if (texture && color.a != 0.0f) {
        if (drawnQuad.value != -1)
            drawQuad(drawnQuad);
        else
            texture->drawAtPoint(useMaskShader, drawX, drawY);
    }
    postDraw();
}

bool Image::handleAction(const ActionData* data)
{
    if (BaseElement::handleAction(data))
        return true;
    if (!data || data->kind != ActionData::AC_SDQ)
        return false;
    // value0 is the resource and value1 the quad. The texture stays the same, so only the quad
    // index affects what is drawn.
    setDrawQuad(ResourceId(ActionData::toIndex(data->value0), ActionData::toIndex(data->value1)));
    return true;
}

ResourceId Image::getResourceId()
{
    return resourceId.value != -1 ? resourceId : drawnQuad;
}

void Image::copyImagePropertiesTo(Image* other, bool copyChildren, bool copyTimelines, bool timelineArgument)
{
    // Set directly, not through setDrawQuad, so no size is worked out from the quad here.
    other->drawnQuad = drawnQuad;
    other->usingOriginalSize = usingOriginalSize;
    copyPropertiesTo(this, other, copyChildren, copyTimelines, timelineArgument);
}

BaseElement* Image::copy(bool copyChildren, bool copyTimelines, bool timelineArgument)
{
    // alloc makes a plain Image, so a subclass that must keep its type when copied needs its own
    // override.
    Image* other = alloc()->initWithTextureOf(this);
    other->autorelease();
    copyImagePropertiesTo(other, copyChildren, copyTimelines, timelineArgument);
    return other;
}

BaseElement* Image::setUseMaskShaderRecursive(bool useMask)
{
    useMaskShader = useMask;
    return BaseElement::setUseMaskShaderRecursive(useMask);
}

void Image::dealloc()
{
    if (texture) {
        texture->release();
        texture = nullptr;
    }
    BaseElement::dealloc();
}
