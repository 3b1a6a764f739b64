/*
 * Gathers this device's progress from the achievements and the chunks, merges it with the cloud's
 * copy and applies a merged result through the same objects. A change in the cloud only sets a
 * preference flag and keeps the counters entry; promptMergeIfNeeded later reads that flag and
 * either synchronizes without asking or opens the popup, whose answer arrives in
 * onPopupButtonPressed. restoreLostProgress restores without a question when the saved preferences
 * were lost. The counters travel apart from the progress, in this device's own entry.
 */
#include "game/online/Mok2CloudAccessor.h"

#include "game/map/GatesNode.h"
#include "game/online/CloudEvents.h"
#include "game/online/CloudValues.h"
#include "game/online/Mok2CustomizationCloudData.h"
#include "game/online/Mok2GatesChestsCloudData.h"
#include "game/online/Mok2GubboPositionCloudData.h"
#include "game/online/Mok2ProgressCloudData.h"
#include "game/online/Mok2TutorialsCloudData.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/CloudStorage.h"

namespace {

constexpr int32_t kRestoreButton = 1;

void openRestorePopup(PopupDelegate* delegate)
{
    Mok2Popup* popup = PopupFactory::createCloudProgressPopup();
    popup->delegate = delegate;
    popup->show();
}

void openMessagePopup(int32_t kind)
{
    PopupFactory::createCloudRestoreResultPopup(kind != 0)->show();
}

/// The cloud's value as the preferences store it; null for a kind they do not keep.
NX3::PropertyValue storedForm(ZObject* value)
{
    // A Real number stays a double, so 1.5 is not cut to 1; other kinds are kept as whole numbers.
    if (const auto* number = dynamic_cast<const ZNumber*>(value))
        return number->kind == ZValuable::Real ? NX3::PropertyValue(number->doubleValue())
                                               : NX3::PropertyValue(number->longValue());
    if (const auto* text = dynamic_cast<const ZString*>(value))
        return NX3::PropertyValue(text->getUtf8String());
    return {};
}

} // namespace

Mok2CloudAccessor* Mok2CloudAccessor::instance()
{
    static Mok2CloudAccessor* accessor = [] {
        auto* made = new Mok2CloudAccessor();
        made->init();
        return made;
    }();
    // Tested on every call, not just the first, so the accessor registers again if the framework's
    // instance has been cleared since.
    if (!CloudAccessor::hasInstance()) {
        CloudAccessor::setInstance(accessor, readPrefsBool(PREFS_IS_FIRST_LAUNCH));
        // Removed before it is added, so that registering again does not leave the accessor listed
        // twice and push the counters twice for one change.
        PurchaseHelper::removeAmountChangedDelegate(accessor);
        PurchaseHelper::addAmountChangedDelegate(accessor);
    }
    return accessor;
}

ZNumber* Mok2CloudAccessor::mergeLevelStatus(ZObject* a, ZObject* b)
{
    return ZNumber::numberWithLongLong(Mok2ProgressCloudData::mergeStatus(CloudValues::intOf(a), CloudValues::intOf(b)));
}

ZNumber* Mok2CloudAccessor::mergeBoolValues(ZObject* a, ZObject* b)
{
    return ZNumber::numberWithInt(CloudValues::intOf(a) != 0 || CloudValues::intOf(b) != 0 ? 1 : 0);
}

Mok2CloudAccessor::Mok2CloudAccessor()
{
    chunks.push_back(std::make_unique<Mok2ProgressCloudData>());
    chunks.push_back(std::make_unique<Mok2TutorialsCloudData>());
    // The two optional makers are consulted only here, so they must be set before the accessor is
    // constructed; one set later adds no chunk.
    if (makeRateMeChunk)
        chunks.push_back(makeRateMeChunk());
    chunks.push_back(std::make_unique<Mok2GatesChestsCloudData>());
    chunks.push_back(std::make_unique<Mok2GubboPositionCloudData>());
    chunks.push_back(std::make_unique<Mok2CustomizationCloudData>());
    if (makeExtraLevelsChunk)
        chunks.push_back(makeExtraLevelsChunk());
    // A handler set before construction is kept; the default only fills an empty one.
    if (!showRestorePopup)
        showRestorePopup = openRestorePopup;
    if (!showMessagePopup)
        showMessagePopup = openMessagePopup;
    // gate openings restored from the cloud are no new openings for the analytics
    GatesNode::applyingCloudData = [this] { return applying; };
}

Mok2CloudAccessor::~Mok2CloudAccessor()
{
    // The constructor's function captured this object, so it is replaced before the object goes
    // away.
    GatesNode::applyingCloudData = [] { return false; };
    PurchaseHelper::removeAmountChangedDelegate(this);
    if (CloudAccessor::getInstance() == this)
        CloudAccessor::setInstance(nullptr, false);
    if (pendingSuperpowers)
        pendingSuperpowers->release();
}

ZDictionary* Mok2CloudAccessor::collectLocal()
{
    return collectLocalDataAlong(nullptr);
}

ZDictionary* Mok2CloudAccessor::collectLocalDataAlong(ZDictionary* cloud)
{
    // the chunks' keys never overlap
    ZDictionary* local = achievements.collect(cloud);
    for (const auto& chunk : chunks)
        CloudValues::appendAll(local, chunk->collect());
    return local;
}

ZDictionary* Mok2CloudAccessor::mergeKnown(ZDictionary* local, ZDictionary* cloud)
{
    ZDictionary* merged = achievements.merge(local, cloud);
    for (const auto& chunk : chunks)
        CloudValues::appendAll(merged, chunk->merge(local, cloud));
    return merged;
}

ZDictionary* Mok2CloudAccessor::mergeData(ZDictionary* local, ZDictionary* cloud)
{
    return mergeWithFlag(local, cloud, false);
}

ZDictionary* Mok2CloudAccessor::mergeDataFlagged(ZDictionary* local, ZDictionary* cloud)
{
    return mergeWithFlag(local, cloud, true);
}

ZDictionary* Mok2CloudAccessor::mergeWithFlag(ZDictionary* local, ZDictionary* cloud, bool)
{
    // With one side missing there is nothing to merge, and the result is a copy of the other side,
    // not that dictionary itself.
    if (!local || !cloud)
        return CloudValues::copyOf(local ? local : cloud);
    // the merged entries, then what the cloud carries that this version does not
    // enumerate, then keys only this device has
    ZDictionary* merged = mergeKnown(local, cloud);
    const CloudValues::Index known(merged);
    const CloudValues::Index cloudKeys(cloud);
    ZDictionary* carried = ZDictionary::create();
    auto carry = [&](ZDictionary* side, const CloudValues::Index* skipped) {
        for (ZDictionaryEntry* entry = side->tail(); entry; entry = entry->previous) {
            const auto* key = dynamic_cast<ZString*>(entry->key);
            const std::string text = key ? key->getUtf8String() : std::string();
            if (key && entry->value && !known.has(text) && !(skipped && skipped->has(text)))
                CloudValues::append(carried, text, entry->value);
        }
    };
    // With A merged, B and C in the cloud and C and D here, the first pass carries B and C, and
    // the second only D. The cloud's value thus wins for a key that no chunk merges.
    carry(cloud, nullptr);
    carry(local, &cloudKeys);
    CloudValues::appendAll(merged, carried);
    return merged;
}

void Mok2CloudAccessor::applyData(ZDictionary* data)
{
    if (data) {
        // Set around the whole apply, because GatesNode asks for it through the function installed
        // in the constructor while the chunks write their values.
        applying = true;
        achievements.apply(data);
        for (const auto& chunk : chunks)
            chunk->apply(data);
        levelSelectNeedsRefresh = true;
        packSelectNeedsRefresh = true;
        applying = false;
    }
    // Runs for null data too, so preferences changed before the call are flushed either way.
    flushPrefs();
}

void Mok2CloudAccessor::restoreSuperpowers()
{
    restoreFrom(CloudStorage::readDeviceData());
}

void Mok2CloudAccessor::restoreFrom(ZDictionary* entry)
{
    if (superpowers.canRestore(entry))
        superpowers.restore(entry);
}

void Mok2CloudAccessor::showCloudMessage(int32_t kind)
{
    if (showMessagePopup)
        showMessagePopup(kind);
}

bool Mok2CloudAccessor::isEnabled()
{
    return CloudAccessor::isStorageEnabled();
}

void Mok2CloudAccessor::pushSuperpowers()
{
    // Both a counter change and the framework's storeDeviceData end here, so this one test keeps
    // the entry unwritten while cloud save is off.
    if (isEnabled())
        superpowers.push();
}

void Mok2CloudAccessor::onAmountChanged(ZString*, int32_t)
{
    pushSuperpowers();
}

void Mok2CloudAccessor::markCloudChanged()
{
    writePrefsBool(CloudAccessor::notificationKey(), true, true);
}

void Mok2CloudAccessor::checkAvailability(const std::function<void(bool)>& callback)
{
    CloudAccessor::requestAccess(callback);
}

void Mok2CloudAccessor::onCloudDataChanged()
{
    if (!isEnabled())
        return;
    ZDictionary* entry = CloudStorage::readDeviceData();
    // Kept until the popup is answered, long after this call, so it needs its own reference. It is
    // taken before the old entry is released, in case both are the same object.
    if (entry)
        entry->retain();
    if (pendingSuperpowers)
        pendingSuperpowers->release();
    // The newest change replaces the held entry even when it is null, so an older entry is not
    // restored after a later change.
    pendingSuperpowers = entry;
    markCloudChanged();
}

bool Mok2CloudAccessor::promptMergeIfNeeded()
{
    // While cloud save is off the flag stays set, so the change is still noticed once it is
    // switched on.
    if (!readPrefsBool(CloudAccessor::notificationKey()) || !isEnabled())
        return false;
    // Cleared before the comparison, so one change is handled once; the next resting point does
    // nothing until the flag is set again.
    writePrefsBool(CloudAccessor::notificationKey(), false, true);
    ZDictionary* cloud = CloudStorage::readProgress();
    // the achievements the cloud holds are compared with this device's stored progress of them, registered yet
    // in this run or not: otherwise each one not registered yet would look like progress to restore
    ZDictionary* local = collectLocalDataAlong(cloud);
    // keys carried from the cloud are no difference the player could restore
    if (!cloud || CloudValues::sameEntries(mergeKnown(local, cloud), local)) {
        // Nothing to gain from the cloud. For a key merged by mergeBoolValues, 1 here and 0 there
        // gives 1, equal to the local value, and ends here; 0 here and 1 there gives 1, a
        // difference that goes on to the question.
        CloudAccessor::synchronize(this, false);
        return false;
    }
    // Set when the popup is answered, not when it is opened. After an answer, later differences
    // are synchronized without asking again.
    if (readPrefsBool(CloudAccessor::notificationShowedKey())) {
        CloudAccessor::synchronize(this, true);
        return false;
    }
    showRestorePopup(this);
    return true;
}

bool Mok2CloudAccessor::restoreLostProgress()
{
    if (!NX3::PropertyStore::standard()->lostSavedValues() || !isEnabled() || !CloudStorage::readProgress())
        return false;
    // the player cannot have chosen between this device and the cloud: this device holds nothing any more
    NX3::log(NX3::LogLevel::Warning, "Cloud", "No saved preferences could be read; restoring the progress from the cloud copy");
    // Read before synchronize runs, so the remaining keys are restored from the copy as it was
    // read at this point.
    ZDictionary* cloud = CloudStorage::readProgress();
    writePrefsBool(PREFS_PLAY_INTRO, false);
    CloudAccessor::synchronize(this, true);
    // Must follow synchronize: it leaves out the keys the chunks and achievements collect,
    // counting on those to be restored already.
    restoreUnappliedKeys(cloud);
    return true;
}

void Mok2CloudAccessor::restoreUnappliedKeys(ZDictionary* cloud)
{
    Preferences* preferences = Preferences::instance;
    if (!cloud || !preferences)
        return;
    // the win counters, the age, energy: this device lost them all, so the copy's values stand
    const CloudValues::Index applied(collectLocalDataAlong(cloud));
    const std::shared_ptr<NX3::PropertyStore> store = NX3::PropertyStore::standard();
    for (ZDictionaryEntry* entry = cloud->tail(); entry; entry = entry->previous) {
        auto* key = dynamic_cast<ZString*>(entry->key);
        NX3::PropertyValue value = storedForm(entry->value);
        // Skips keys that are no strings, values of a kind the preferences do not keep, and keys
        // the chunks or achievements own, whose merged values must not be overwritten by the raw
        // copy.
        if (!key || value.isNull() || applied.has(key->getUtf8String()))
            continue;
        // the cache holds this run's defaults, typed by whoever read them: dropped, the next read takes the copy's
        preferences->removeKey(key, false);
        store->set(key->getUtf8String(), std::move(value));
    }
    flushPrefs();
}

void Mok2CloudAccessor::onPopupButtonPressed(Popup* popup, int32_t buttonId)
{
    if (popup)
        popup->hide();
    writePrefsBool(CloudAccessor::notificationShowedKey(), true);
    // Declining leaves the held counters entry alone; it stays until the next cloud change or the
    // destructor.
    if (buttonId != kRestoreButton) {
        writePrefsBool(CloudAccessor::storageOnKey(), false, true);
        return;
    }
    // Switched on before synchronize and the counters push below, since cloud save may have been
    // off until this answer.
    writePrefsBool(CloudAccessor::storageOnKey(), true);
    writePrefsBool(PREFS_PLAY_INTRO, false);
    CloudAccessor::synchronize(this, true);
    // Posted after the synchronize call, so that listeners do not refresh before the restore has
    // been started.
    NX3::getEventBus()->post(mok2::cloud::events::ProgressRestored{});
    if (pendingSuperpowers) {
        restoreFrom(pendingSuperpowers);
        // the entry written back is what this device holds now, so counters
        // earned here while cloud save was off are not overwritten
        superpowers.push();
        // Released and cleared together, so a second answer does not restore the same entry again
        // and the destructor does not release it twice.
        pendingSuperpowers->release();
        pendingSuperpowers = nullptr;
    }
}
