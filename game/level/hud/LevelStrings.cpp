/*
 * Looks an index up in the `STR_MENU` table and swaps a null result for an empty string, so
 * callers need no null check.
 */
#include "game/level/hud/LevelStrings.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/TextResources.h"

ZString* levelString(int32_t index)
{
    ZString* text = TextResources::findString(ResourceId(STR_MENU, index));
    return text ? text : ZString::createWithUtf8("");
}
