/*
 * Holds two video frequencies read from XML, passes a received node on to a callback, and decides
 * when a refresh is due. The values start at their defaults and are replaced together on each
 * update.
 */
#include "game/video/BannerServerVideoConfig.h"

#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

namespace {

/// A direct child's positive number, else the default.
int32_t positiveParameter(XMLNode* root, const char* name, int32_t fallback)
{
    XMLNode* child = root ? root->findChild(ZString::createWithUtf8(name), false) : nullptr;
    // A missing child, missing text or zero all end as 0 or less, and so give the default.
    const int32_t value = child && child->text ? child->text->intValue() : 0;
    return value > 0 ? value : fallback;
}

} // namespace

BannerServerVideoConfig* BannerServerVideoConfig::init()
{
    if (!ZObject::init())
        return nullptr;
    videoConfigRequestFrequency = kDefaultRequestFrequency;
    videoCartoonFrequency = kDefaultCartoonFrequency;
    return this;
}

void BannerServerVideoConfig::updateWithXMLNode(XMLNode* root)
{
    // A parameter absent from the new node returns to its default and does not keep the value from
    // an earlier update.
    videoConfigRequestFrequency
        = positiveParameter(root, "bms_game_parameter_video_config_request_frequency", kDefaultRequestFrequency);
    videoCartoonFrequency = positiveParameter(root, "bms_game_parameter_videocartoon_frequency", kDefaultCartoonFrequency);
}

void Mok2BannerSystemListener::cacheWithXMLNode(XMLNode* root)
{
    if (callback)
        callback(root);
}

bool VideoConfigRefresher::refreshIfDue(double now, int32_t minutes)
{
    // Times are in seconds and the limit must be exceeded: with 10 minutes, 600 seconds is not yet
    // due but 601 is.
    if (now - lastRefresh <= static_cast<double>(minutes) * 60.0)
        return false;
    // Moved only when a refresh is due, so frequent calls in between do not postpone it.
    lastRefresh = now;
    return true;
}
