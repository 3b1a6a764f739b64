#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/core/Vector.h"
#include "nxkit/ui/BaseElement.h"

class Texture2D;
class XMLNode;

/// Shows a texture: the whole picture or one quad of an atlas. Also the home
/// of the quad geometry, which places elements by the offsets quads keep
/// inside their untrimmed picture.
///
/// Where the members are defined: Image.cpp holds the element,
/// ImageQuadGeometry.cpp the static quad geometry functions.
class Image : public BaseElement {
public:
    /// Constructed, count 1, resource −1 and draw quad −1; not initialised, not autoreleased.
    static Image* alloc();
    static Image* createWithTexture(Texture2D* texture);
    /// Draws the quad in its texture's blend mode.
    static Image* createWithQuad(ResourceId quad);
    static Image* createWithResource(int64_t resource);
    /// Attributes "src" (resource number) and "quadToDraw".
    static Image* createFromXml(const XMLNode* node);
    /// Twice as wide as the quad: the quad, then its mirror image on the right.
    static BaseElement* createMirroredPair(ResourceId quad);
    /// The quad in the top-left quarter and mirrored into the other three.
    static BaseElement* createFourfoldMirror(ResourceId quad);

    void dealloc() override;
    const char* className() const override { return "Image"; }
    void draw() override;
    /// Adds the resource action (kind 12): draw quad value0 << 16 | value1.
    bool handleAction(const ActionData* data) override;
    /// The element's resource id unless it is −1, else the draw quad.
    ResourceId getResourceId() override;
    /// Same texture, draw quad and original-size flag; the mask shader is not copied.
    BaseElement* copy(bool copyChildren, bool copyTimelines, bool timelineArgument) override;
    BaseElement* setUseMaskShaderRecursive(bool useMask) override;

    /// Retains the texture; shows quad 0 when it has quads, else the whole picture.
    virtual Image* initWithTexture(Texture2D* newTexture);
    /// The source's texture for a copy; a missing one was logged when the source was made.
    Image* initWithTextureOf(const Image* source);
    /// Draw quad −1; the texture's content size.
    virtual void setDrawFullImage();
    /// The quad's size, unless the image keeps the untrimmed size.
    virtual void setDrawQuad(ResourceId quad);
    /// The untrimmed picture's size; quads are drawn at their offset inside it.
    virtual void useOriginalSize();
    virtual void drawQuad(ResourceId quad);

    /// Draw quad and original-size flag, then the element properties.
    void copyImagePropertiesTo(Image* other, bool copyChildren, bool copyTimelines, bool timelineArgument);

    // Quad geometry, in design units. Values come from the loaded texture of
    // the id's resource, else from the resource's file layout.

    /// The untrimmed picture size of the resource.
    static Vector getTextureSize(int64_t resource);
    static Vector getQuadSize(ResourceId quad);
    /// The quad's top-left corner inside the untrimmed picture.
    static Vector getQuadOffset(ResourceId quad);
    /// Offset plus w (RIGHT), ceil(w/2) (HCENTER), h (BOTTOM), ceil(h/2) (VCENTER).
    static Vector getQuadPoint(ResourceId quad, int8_t alignment);
    static Vector getQuadCenter(ResourceId quad);
    static Vector getRelativeQuadCenter(ResourceId base, ResourceId quad);
    static Vector getRelativeQuadOffset(ResourceId a, ResourceId b);
    /// Point of b minus point of a; −1 stands for the other's whole picture.
    static Vector getRelativeQuadOffsetAligned(ResourceId a, int8_t alignmentA, ResourceId b, int8_t alignmentB);
    static void setElementPositionWithQuadCenter(BaseElement* element, ResourceId quad);
    static void setElementPositionWithQuadOffset(BaseElement* element, ResourceId quad);
    static void setElementPositionWithRelativeQuadCenter(BaseElement* element, ResourceId base, ResourceId quad);
    static void setElementPositionWithRelativeQuadOffset(BaseElement* element, ResourceId a, ResourceId b);
    static void setElementPositionWithRelativeQuadOffsetAligned(BaseElement* element, ResourceId a, int8_t alignmentA,
                                                                ResourceId b, int8_t alignmentB);
    static void setElementPositionAligned(BaseElement* element, ResourceId a, int8_t alignmentA, ResourceId b,
                                          int8_t alignmentB, bool setAnchors);

    /// Retained.
    Texture2D* texture = nullptr;
    bool usingOriginalSize = false;
    /// Draws through the alpha-test variant of the textured shader.
    bool useMaskShader = false;
    /// −1 draws the whole texture.
    ResourceId drawnQuad;

    /// The untrimmed size, or the content size of a texture that has none.
    static Vector untrimmedSizeOf(const Texture2D* texture);

protected:
    Image() = default;
};
