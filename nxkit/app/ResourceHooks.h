#pragma once

class ResourceMgr;

/// Points the lower layers' resource lookups (image quads and textures,
/// texture reload paths, fonts and strings of text elements, prototypes of
/// element files) at this manager. Main thread.
void installResourceHooks(ResourceMgr* manager);
/// Clears the lookups when they point at this manager; nothing otherwise.
void uninstallResourceHooks(ResourceMgr* manager);
/// The manager the lookups point at, or null.
ResourceMgr* hookedResourceMgr();
