/*
 * Connects the static lookup hooks of the image, text and element layers to one `ResourceMgr`, so
 * those layers need not know the manager. Installing stores lambdas that capture the manager as a
 * plain pointer, and uninstalling sets them to null again, which has to happen before the manager
 * is destroyed; its `dealloc` does so. Most lookups see just what is already loaded, while the
 * `texture` hook loads on demand and the layout and path hooks work from the table alone.
 */
#include "nxkit/app/ResourceHooks.h"

#include "nxkit/app/NX2FontResourceWrapper.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ElementFactoryHooks.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Texture2D.h"

namespace {

// Not retained: it tells which manager the hooks belong to.
ResourceMgr* hooked = nullptr;

bool textureLayout(ResourceMgr* manager, int64_t resource, QuadLayout& layout)
{
    const ResourceInfo info = manager->getResourceInfo(resource);
    const auto* texture = static_cast<const TextureInfo*>(info.data);
    // `data` has a different type for each kind, so the cast pointer is not read until the kind is
    // checked. On false the caller's layout is left untouched.
    if (info.kind != ResourceKind::Texture || !texture)
        return false;
    const auto [sx, sy] = manager->getScale(info);
    const int32_t count = texture->quadCount > 0 ? texture->quadCount : 0;
    layout.quadRects.clear();
    layout.quadOffsets.clear();
    // Both lists get one entry per quad even if the record lacks one of the arrays; the helpers
    // then return empty values, so the indexes stay aligned.
    for (int32_t part = 0; part < count; ++part) {
        layout.quadRects.push_back(ResourceMgr::getQuadFromInfo(texture, part, sx, sy));
        layout.quadOffsets.push_back(ResourceMgr::getQuadOffsetFromInfo(texture, part, sx, sy));
    }
    // Stays negative for single pictures: -1 at scale 2 gives -0.5, where a loaded texture holds
    // 0.
    layout.untrimmedSize = ResourceMgr::getTextureSizeFromInfo(texture, sx, sy);
    return true;
}

std::string filePath(ResourceMgr* manager, int64_t resource)
{
    // An unknown number has a null file name, which `getBundlePath` passes on as null.
    const ZString* path = manager->getBundlePath(manager->getFileName(resource));
    return path ? path->getUtf8String() : std::string();
}

} // namespace

void installResourceHooks(ResourceMgr* manager)
{
    hooked = manager;
    ImageResources::loadedTexture = [manager](int64_t resource) {
        return dynamic_cast<Texture2D*>(manager->getResource(resource));
    };
    ImageResources::texture = [manager](int64_t resource) {
        ZObject* object = manager->getResource(resource);
        // Loads with immediate upload when nothing is stored. A resource of another kind gives
        // null through the cast.
        return dynamic_cast<Texture2D*>(object ? object : manager->loadResource(resource, true));
    };
    ImageResources::fileLayout = [manager](int64_t resource, QuadLayout& layout) {
        return textureLayout(manager, resource, layout);
    };
    Texture2D::resourceFilePath = [manager](int64_t resource) { return filePath(manager, resource); };
    TextResources::fontResource = [manager](int64_t resource) -> std::shared_ptr<NX3::IFontResource> {
        auto* wrapper = dynamic_cast<NX2FontResourceWrapper*>(manager->getResource(resource));
        return wrapper ? wrapper->getFontResource() : nullptr;
    };
    TextResources::string = [manager](ResourceId id) { return manager->getString(id); };
    ElementFactoryHooks::loadedElement = [manager](int64_t resource) {
        // `getResource` builds the tree first if the element file is still stored packed.
        return dynamic_cast<BaseElement*>(manager->getResource(resource));
    };
    // "Text" nodes of XML element files read their font and string through this manager
    ElementFactoryHooks::textFromXml = [](const XMLNode* node) -> BaseElement* { return Text::createFromXml(node); };
}

ResourceMgr* hookedResourceMgr()
{
    return hooked;
}

void uninstallResourceHooks(ResourceMgr* manager)
{
    // If manager B was installed after A, the later `dealloc` of A must leave B's hooks in place.
    if (hooked != manager)
        return;
    hooked = nullptr;
    ImageResources::loadedTexture = nullptr;
    ImageResources::texture = nullptr;
    ImageResources::fileLayout = nullptr;
    Texture2D::resourceFilePath = nullptr;
    TextResources::fontResource = nullptr;
    TextResources::string = nullptr;
    ElementFactoryHooks::loadedElement = nullptr;
    ElementFactoryHooks::textFromXml = nullptr;
}
