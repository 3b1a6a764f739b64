#pragma once

#include "nxkit/platform/ios/LoaderDelegate.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/PopupDelegate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Fruit;
class GameScene;
class Loader;
class Popup;
class RecordableObject;
class Rope;
class Star;
class ZString;
namespace RecordLw {
class Event;
class Journal;
class Snapshot;
} // namespace RecordLw

/// The level's replay recorder: records how a level was solved as a journal
/// of snapshots and timed events, and loads the journal that belongs to the
/// level so that the scene can play it back. The registry of recordable
/// objects never shifts its slots. Not placed in the element tree; the scene
/// updates it after every world step and hands it its touches.
class LwRecorder : public BaseElement, public LoaderDelegate, public PopupDelegate {
public:
    /// The version this build writes and accepts.
    static constexpr int32_t JOURNAL_VERSION = 2;
    static constexpr const char* UPLOAD_FIELD = "replay";
    static constexpr const char* OVERRIDE_QUESTION = "Do you wan't override existing replay for current level?";

    /// Loads the level's replay at once (bundle) or later (editor server).
    static LwRecorder* create(GameScene* scene, ZString* levelSignature = nullptr);
    /// The journal's file name of a map in a game mode: map name and suffix.
    static std::string replayFileName(const std::string& mapName, int32_t gameMode);
    /// "replays/lightweight/" + the file name.
    static std::string replayBundlePath(const std::string& mapName, int32_t gameMode);
    /// The level-editor base address (https, ending in "/editor/mok2/"); empty while the server is off.
    static std::string editorBaseAddress();

    LwRecorder* initWith(GameScene* scene, ZString* levelSignature = nullptr);
    const char* className() const override { return "LwRecorder"; }
    void dealloc() override;

    /// Once per fixed world step: counts it and, while recording, saves the
    /// objects that changed.
    void update(float delta) override;
    /// They never consume the touch.
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;

    void recordElementTouch(float x, float y);
    void recordCutSegment(float x1, float y1, float x2, float y2);
    /// Waits for the next element touch, cut segment or the end of the recording.
    void recordRopeCut(Rope* rope, int32_t link, float x, float y);
    void recordStarCollected(Star* star);
    void recordFruitCollected(Fruit* fruit);

    void startRecording(bool everyStep);
    /// A win signs the journal and uploads it, asking first when a replay was loaded.
    void finishRecording(bool won);
    bool isRecording() const { return m_recording; }
    bool isReplayLoaded() const { return m_loaded; }
    /// A journal came but was refused (logged): damaged, cut short, too large or of another level version.
    bool isReplayRefused() const { return m_refused; }
    /// Far above the longest recorded solution.
    static constexpr size_t kMaxJournalBytes = 4 * 1024 * 1024;
    std::map<int32_t, bool> getReplayAvailability() const { return m_availability; }
    std::vector<RecordLw::Event> copyEvents() const;
    std::vector<RecordLw::Snapshot> copySnapshots() const;
    const RecordLw::Journal& getJournal() const { return *m_journal; }
    /// Parses and checks a journal (signature, version); false leaves the replay not loaded.
    bool acceptJournal(const void* bytes, size_t size);

    /// Appends the object and gives it this recorder and the next index.
    void registerObject(RecordableObject* object);
    /// Clears the object's link and index and leaves its slot empty.
    void unregisterObject(RecordableObject* object);
    /// The object in a slot; null for an empty slot or an index outside the list.
    RecordableObject* objectAtIndex(int32_t index) const;
    /// Whether the object is registered here, at the index it carries.
    bool isRegistered(const RecordableObject* object) const;
    int32_t getObjectCount() const { return static_cast<int32_t>(m_objects.size()); }

    int32_t getStepCounter() const { return m_stepCounter; }
    /// Raised by the scene and by objects whose state position alone does not
    /// tell; the next recorded step saves every object with its velocities.
    void requestFullSnapshot() { m_fullSnapshotRequested = true; }
    bool isFullSnapshotRequested() const { return m_fullSnapshotRequested; }

    /// Downloads of journals still running, and the overwrite question (null when none).
    int32_t getPendingDownloads() const { return static_cast<int32_t>(m_loaders.size()); }
    Popup* getOpenQuestion() const { return m_question; }

    void loaderWillFinish(Loader* loader) override;
    void loaderFinished(ZData* data, ZString* url, bool success) override;
    /// Button 1 of the overwrite question uploads; any button closes it.
    void popupCustomButtonPressed(Popup* popup, int32_t buttonId) override;
    void popupDismissed(Popup* popup) override;

private:
    void loadReplay();
    void requestFromEditor(const std::string& fileName);
    void addEvent(int32_t type, float x, float y);
    void writePendingEvents();
    void upload();
    void detachLoaders();
    void detachQuestion();

    GameScene* m_scene = nullptr;
    ZString* m_levelSignature = nullptr;
    int32_t m_everyStep = 0;
    bool m_recording = false;
    bool m_loaded = false;
    bool m_refused = false;
    std::map<int32_t, bool> m_availability;
    bool m_fullSnapshotRequested = false;
    int32_t m_stepCounter = 0;
    std::unique_ptr<RecordLw::Journal> m_journal;
    std::vector<RecordableObject*> m_objects;
    std::vector<RecordLw::Event> m_pendingEvents;
    struct Download {
        Loader* loader = nullptr;
        /// Request order: an answer never overrides that of a later request, whenever it arrives.
        int32_t order = 0;
    };
    /// Retained while they run; their delegate is cleared when the recorder goes.
    std::vector<Download> m_loaders;
    int32_t m_requests = 0;
    int32_t m_finishing = -1;
    int32_t m_applied = -1;
    /// Retained while the overwrite question is open.
    Popup* m_question = nullptr;
};
