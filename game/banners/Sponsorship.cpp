/*
 * Turns a feeder element into a sponsorship record and notes in preferences when the campaign's
 * pack has changed. The element is checked before anything is created or stored, so a rejected one
 * leaves the preferences untouched. The record holds its own references to its texts and gives
 * them up in `dealloc`.
 */
#include "game/banners/Sponsorship.h"

#include "game/banners/BannerFiles.h"
#include "game/banners/BaseBanner.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

namespace {

const char kSponsorshipActivePackKey[] = "PREFS_ACTIVE_SPONSORSHIP_PACK";
const char kPendingPackKey[] = "PREFS_PENDING_REMOVING_SPONSORSHIP_PACK";

/// The child's text, retained; null without one.
ZString* retainedChildText(XMLNode* node, const char* name)
{
    XMLNode* child = node->findChild(ZString::createWithCString(name), false);
    if (!child || !child->text)
        return nullptr;
    ZString* copy = ZString::createCopy(child->text);
    // The record outlives the current autorelease pool, so it needs a reference of its own, which
    // `dealloc` releases.
    copy->retain();
    return copy;
}

} // namespace

Sponsorship* Sponsorship::initWithXMLNode(XMLNode* node)
{
    if (!node || !node->name || node->name->getUtf8String() != "banner")
        return nullptr;
    ZString* type = node->getAttribute(ZString::createWithCString("type"), nullptr);
    if (!type || type->getUtf8String() != "sponsorship" || !node->hasAttribute(ZString::createWithCString("pack_id")))
        return nullptr;
    auto* record = new Sponsorship();
    record->init();
    record->autorelease();
    record->id = node->getIntAttribute(ZString::createWithCString("id"), 0);
    record->packId = node->getIntAttribute(ZString::createWithCString("pack_id"), 0);
    record->videoId = node->getLongLongAttribute(ZString::createWithCString("video_id"), 0);
    record->url = retainedChildText(node, "url");
    record->additionalInfo = retainedChildText(node, "additional_info");
    record->texts = readBannerTexts(node);
    record->texts->retain();

    const int32_t active = bannerPrefInt(kSponsorshipActivePackKey, 0);
    // With pack 7 active, a record for pack 9 stores 7 as pending removal and 9 as active. The old
    // id has to be saved before it is overwritten. Reading the same campaign again changes
    // nothing, so the active pack isn't queued for deletion.
    if (record->packId != active) {
        setBannerPrefInt(kPendingPackKey, active);
        setBannerPrefInt(kSponsorshipActivePackKey, record->packId);
    }
    return record;
}

void Sponsorship::dealloc()
{
    for (ZObject* owned : {static_cast<ZObject*>(url), static_cast<ZObject*>(additionalInfo),
             static_cast<ZObject*>(texts)}) {
        // The link and the additional info are null when the element had no such child.
        if (owned)
            owned->release();
    }
    ZObject::dealloc();
}
