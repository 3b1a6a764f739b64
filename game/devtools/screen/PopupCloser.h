#pragma once

#include "nxkit/ui/PopupDelegate.h"

#include <cstdint>
#include <vector>

class ResourceMgr;

/// The delegate of every popup the showcase shows: any of its buttons closes it. It also keeps the textures the
/// showcase's popups draw from, which the debug screen does not load, loaded while the showcase is open.
class PopupCloser : public PopupDelegate {
public:
    struct Entry {
        int64_t resource = 0;
        /// Loaded by the last `loadResources`, so the next `unloadResources` unloads it.
        bool loadedHere = false;
    };

    /// Created on first use and never freed.
    static PopupCloser* instance();

    /// Closes the popup as its close button would.
    void popupCustomButtonPressed(Popup* popup, int32_t buttonId) override;

    /// Loads, at once, the resources that are not loaded and marks them; nothing without a manager.
    void loadResources(ResourceMgr* manager);
    /// Unloads the marked resources; the marks stay until the next `loadResources`.
    void unloadResources(ResourceMgr* manager);

    const std::vector<Entry>& getEntries() const { return entries; }

private:
    PopupCloser();

    std::vector<Entry> entries;
};
