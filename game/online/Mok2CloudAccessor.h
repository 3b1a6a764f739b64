#pragma once

#include "game/online/Mok2CloudAchievements.h"
#include "game/online/Mok2CloudDataChunk.h"
#include "game/online/Mok2Superpowers.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/platform/ios/CloudAccessor.h"
#include "nxkit/ui/PopupDelegate.h"

#include <functional>
#include <memory>
#include <vector>

class Popup;
class ZNumber;
class ZObject;

/// The product's cloud save: the local progress gathered from the chunks and the
/// achievements, merged with "GAME_PROGRESS" key by key, and the restore prompt.
/// A merge starts from the cloud dictionary, so keys no chunk knows (other
/// versions, nodes of a map not loaded) are carried, never dropped. Main thread.
class Mok2CloudAccessor : public CloudAccessor,
                          public PopupDelegate,
                          public PurchaseHelper::PurchaseAmountChangedDelegate {
public:
    /// The accessor of the process, made on first use. Registers it with the
    /// framework when no accessor is registered yet, switching cloud save on at
    /// the first launch.
    static Mok2CloudAccessor* instance();

    /// The status merge; missing or non-number values count as 0.
    static ZNumber* mergeLevelStatus(ZObject* a, ZObject* b);
    /// The logical or of two values read as bools (missing: false).
    static ZNumber* mergeBoolValues(ZObject* a, ZObject* b);

    Mok2CloudAccessor();
    ~Mok2CloudAccessor() override;
    const char* className() const override { return "Mok2CloudAccessor"; }

    /// At a resting point: asks the player when the cloud changed and differs
    /// from here; true when a popup was opened.
    bool promptMergeIfNeeded();
    /// At start-up: when no generation of the saved preferences could be read,
    /// the progress of the cloud copy comes back without asking (true then), and with
    /// it every other key the copy holds.
    bool restoreLostProgress();

    /// Achievement entries, then every chunk's, as one dictionary.
    ZDictionary* collectLocal();
    /// This device's data, with its stored progress of every achievement `cloud` holds (null: the registered ones).
    ZDictionary* collectLocalDataAlong(ZDictionary* cloud);
    /// mergeWithFlag with the flag off.
    ZDictionary* mergeData(ZDictionary* local, ZDictionary* cloud);
    /// The flag changes nothing in this product.
    ZDictionary* mergeWithFlag(ZDictionary* local, ZDictionary* cloud, bool flag);
    void applyData(ZDictionary* data) override;
    /// Restores from this device's counters entry when the restore test passes.
    void restoreSuperpowers();
    void showCloudMessage(int32_t kind);
    bool isEnabled() override;
    /// When enabled, writes this device's counters entry.
    void pushSuperpowers();
    /// Sets "PREFS_CLOUD_NOTIFICATION", saved at once.
    void markCloudChanged();
    /// Access is always granted here: answers true before returning.
    void checkAvailability(const std::function<void(bool)>& callback);
    /// mergeWithFlag with the flag on.
    ZDictionary* mergeDataFlagged(ZDictionary* local, ZDictionary* cloud);
    /// The store changed from outside: keeps this device's counters entry for
    /// a restore and marks the change for the next resting point.
    void onCloudDataChanged();
    /// The restore popup's answer: 1 restores, anything else switches cloud save off.
    void onPopupButtonPressed(Popup* popup, int32_t button);

    // The same operations under the names the framework calls them by.
    ZDictionary* collectLocalData() override { return collectLocal(); }
    ZDictionary* merge(ZDictionary* local, ZDictionary* cloud) override { return mergeData(local, cloud); }
    ZDictionary* mergeWithOption(ZDictionary* local, ZDictionary* cloud, bool flag) override
    {
        return mergeWithFlag(local, cloud, flag);
    }
    void afterCloudWrite() override { restoreSuperpowers(); }
    void showCloudPopup(int32_t kind) override { showCloudMessage(kind); }
    void storeDeviceData() override { pushSuperpowers(); }
    void setNotificationPending() override { markCloudChanged(); }
    void requestAccess(const std::function<void(bool)>& callback) override { checkAvailability(callback); }
    ZDictionary* mergeWithOptionSet(ZDictionary* local, ZDictionary* cloud) override
    {
        return mergeDataFlagged(local, cloud);
    }
    void cloudStorageChanged() override { onCloudDataChanged(); }
    void popupCustomButtonPressed(Popup* popup, int32_t buttonId) override { onPopupButtonPressed(popup, buttonId); }

    /// Every counter change reaches this device's cloud entry while cloud save is on.
    void onAmountChanged(ZString* itemId, int32_t amount) override;

    /// Only the entries the achievements and chunks produce, without carried keys.
    ZDictionary* mergeKnown(ZDictionary* local, ZDictionary* cloud);

    /// Opens the restore popup with the accessor as delegate; replaced by scripts and tests.
    static inline std::function<void(PopupDelegate*)> showRestorePopup;
    /// Opens the cloud message popup of a kind; replaced by scripts and tests.
    static inline std::function<void(int32_t kind)> showMessagePopup;
    /// Make the rate-me and extra-levels chunks, whose modules sit above this library; their registrations set them.
    static inline std::function<std::unique_ptr<Mok2CloudDataChunk>()> makeRateMeChunk;
    static inline std::function<std::unique_ptr<Mok2CloudDataChunk>()> makeExtraLevelsChunk;

    bool levelSelectNeedsRefresh = false;
    bool packSelectNeedsRefresh = false;
    bool applying = false;

private:
    std::vector<std::unique_ptr<Mok2CloudDataChunk>> chunks;
    Mok2CloudAchievements achievements;
    Mok2Superpowers superpowers;
    ZDictionary* pendingSuperpowers = nullptr;

    /// Restores the counters from an entry that passes the restore test.
    void restoreFrom(ZDictionary* entry);
    /// Writes the keys of the cloud copy that no chunk applies into the preferences, as the copy holds them.
    void restoreUnappliedKeys(ZDictionary* cloud);
};
