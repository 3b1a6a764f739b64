/*
 * Looks up one menu string through the running application's resource manager, and gives a newly
 * made empty string when the manager or the text is null.
 */
#include "game/shell/MenuStrings.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/ZString.h"

ZString* menuString(int32_t index)
{
    ResourceMgr* resources = NX::Application::instance()->getResourceMgr();
    ZString* text = resources ? resources->getString(ResourceId(STR_MENU, index)) : nullptr;
    return text ? text : ZString::createWithUtf8("");
}
