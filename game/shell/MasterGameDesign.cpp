/*
 * Keeps one shared store of design parameters, filled from an XML document. Creating the instance
 * builds the loaders and starts the load; the loader reports back through the delegate callback,
 * which either rebuilds the store or falls back to the bundle once. Readers get copies of the
 * entries, so changes go back through the setter.
 */
#include "game/shell/MasterGameDesign.h"

#include "game/shell/FeatureSwitches.h"
#include "game/shell/PreferenceKeys.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

namespace {

ZString* constantString(const char* text)
{
    // The extra retain is never released: these strings sit in static variables and must outlive
    // the autorelease pool.
    ZString* s = ZString::createWithUtf8(text);
    s->retain();
    return s;
}

ZMapLoader* newMapLoader(XMLDomLoaderDelegate* delegate)
{
    static ZString* const folder = constantString("mok2");
    return (new ZMapLoader())->init(folder, delegate);
}

} // namespace

MasterGameDesign* MasterGameDesign::instance()
{
    static MasterGameDesign* const design = (new MasterGameDesign())->init();
    return design;
}

ZString* MasterGameDesign::getDocumentName()
{
    static ZString* const name = constantString("!_MasterGameDesignDocument.xml");
    return name;
}

MasterGameDesign* MasterGameDesign::init()
{
    ZObject::init();
    parameters = new ZDictionary();
    bundleLoader = newMapLoader(this);
    // Looked at only here, so the server function must be installed before the first use of the
    // instance; later installation creates no loader.
    if (editorServer) {
        serverLoader = newMapLoader(this);
        serverLoader->setLocation(editorServer());
    }
    load();
    return this;
}

void MasterGameDesign::dealloc()
{
    zReleaseHeld(parameters);
    zReleaseHeld(bundleLoader);
    zReleaseHeld(serverLoader);
    ZObject::dealloc();
}

void MasterGameDesign::load()
{
    // Reset before any loader runs, because the branch without a server calls the callback
    // directly, and that failure needs its retry.
    retries = 0;
    // the editor's server only with development behaviour on, and then only when local levels are not asked for
    const bool useBundle = !isDebugEnabled() ||
                           (Preferences::instance && Preferences::instance->getBooleanForKey(USE_LOCAL_LEVELS, false));
    if (useBundle)
        bundleLoader->loadMapNamed(getDocumentName());
    else if (serverLoader)
        serverLoader->loadMapNamed(getDocumentName());
    else
        xmlLoaded(nullptr, getDocumentName(), false);
}

ZDictionary* MasterGameDesign::getParameters(const ZString* id) const
{
    auto* stored = dynamic_cast<ZDictionary*>(parameters->objectForKey(id));
    return stored ? ZDictionary::createWithDictionary(stored) : nullptr;
}

void MasterGameDesign::setParameters(const ZDictionary* entry, ZString* id)
{
    if (entry && id)
        parameters->setObjectForKey(ZDictionary::createWithDictionary(entry), id);
}

void MasterGameDesign::xmlLoaded(XMLNode* root, ZString*, bool success)
{
    if (root && success) {
        parse(root);
        return;
    }
    // The first failure finds 0 and tries the bundle, even if the bundle itself failed; the second
    // finds 1 and stops, which prevents an endless loop.
    if (retries++ == 0)
        bundleLoader->loadMapNamed(getDocumentName());
}

void MasterGameDesign::parse(XMLNode* root)
{
    static ZString* const shapeTypeKey = constantString("shapeType");
    static ZString* const idKey = constantString("id");
    // Entries stored through the setter go too, so a reload leaves only what the document holds.
    parameters->removeAllObjects();
    ZArray<XMLNode>* groups = root->getChildren();
    for (int32_t g = 0; g < groups->count(); ++g) {
        ZArray<XMLNode>* elements = groups->objectAtIndex(g)->getChildren();
        for (int32_t e = 0; e < elements->count(); ++e) {
            XMLNode* element = elements->objectAtIndex(e);
            ZDictionary* attributes = element->getAttributes();
            // moved to the end, as a fresh entry, even when the document wrote it
            attributes->removeObjectForKey(shapeTypeKey);
            attributes->setObjectForKey(element->name, shapeTypeKey);
            auto* id = dynamic_cast<ZString*>(attributes->objectForKey(idKey));
            // Elements without an id are skipped; when two share one, the later replaces the
            // earlier.
            if (id && id->length() > 0)
                parameters->setObjectForKey(attributes, id);
        }
    }
}
