/*
 * Switches developer mode by the last parsed configuration. The one shared object holds the
 * answer, and each parse starts again from off, so a null root or a missing element also turns it
 * off.
 */
#include "game/devtools/sections/SecretDebugServerConfig.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

SecretDebugServerConfig& SecretDebugServerConfig::instance()
{
    static SecretDebugServerConfig config;
    return config;
}

void SecretDebugServerConfig::parse(XMLNode* root)
{
    enabled = false;
    if (!root)
        return;
    // only the element's presence counts, not its attributes or text
    enabled = root->findChild(ZString::createWithUtf8("tacos_and_burritos"), true) != nullptr;
    NX3::log(NX3::LogLevel::Debug, "SecretDebugServerConfig", enabled ? "Tacos delivery." : "No tacos for me :(");
}
