/*
 * Records object states and input events of a level into a journal, and loads an earlier journal
 * for hints. initWith starts the loading, from the bundle or through downloads, and acceptJournal
 * checks the bytes from either source. While recording, update adds snapshots and the touch and
 * record methods add events; finishRecording uploads a won run, asking first when a journal had
 * been loaded. Loaded and recorded data share m_journal, so starting a recording discards the
 * loaded one. Recorder and objects point at each other, and whichever goes first clears the link.
 */
#include "game/scene/LwRecorder.h"

#include "game/devtools/ZNetMapLoader.h"
#include "game/elements/Fruit.h"
#include "game/elements/Rope.h"
#include "game/elements/Star.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelEditorCredentials.h"
#include "game/scene/LevelNeighbours.h"
#include "game/scene/RecordableObject.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "nxbuild_generated/RecordLw.pb.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/IFileSystem.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Loader.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/ui/Popup.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

// Without this the recorder's list would keep a dangling pointer, which update would read at the
// next recorded step.
RecordableObject::~RecordableObject()
{
    if (recorder)
        recorder->unregisterObject(this);
}

namespace {

const char* const kReplayFolder = "replays/lightweight/";
const char* const kEditorFolder = "mok2/";
const char* const kUploadScript = "save_replay_lw.php";

ZString* text(const std::string& value)
{
    return ZString::createWithStdString(value);
}

std::shared_ptr<LevelEditorCredentials> credentials()
{
    return NX3::Services::instance()->get<LevelEditorCredentials>();
}

std::string currentMapName(const GameScene* scene)
{
    return scene ? scene->mapName : std::string();
}

// Far beyond any level's metres, turns and speeds; the world's step would overflow on such values.
constexpr float kLargestStateValue = 1e6f;

bool isUsable(const RecordLw::PhysicalState& state)
{
    const float values[] = {state.x(), state.y(), state.angle(), state.linearvelocityx(), state.linearvelocityy(),
                            state.angularvelocity()};
    return std::all_of(std::begin(values), std::end(values),
                       [](float value) { return std::isfinite(value) && std::fabs(value) <= kLargestStateValue; });
}

bool isUsable(const RecordLw::ObjectState& object)
{
    // One unusable part drops the whole object, so no half-restored object reaches the world.
    return isUsable(object.state()) &&
           std::all_of(object.parts().begin(), object.parts().end(), [](const auto& part) { return isUsable(part); });
}

// A state the world cannot take is dropped from its snapshot; the count of those dropped.
int32_t dropUnusableStates(RecordLw::Journal& journal)
{
    int32_t dropped = 0;
    for (RecordLw::Snapshot& snapshot : *journal.mutable_snapshots()) {
        auto* objects = snapshot.mutable_objects();
        // the usable ones move forward in their order, and the rest go in one cut: deleting each
        // where it stands would shift the ones behind it every time
        int kept = 0;
        for (int i = 0; i < objects->size(); ++i) {
            // With A, B, C and B unusable, C is swapped into B's place, giving A, C, B; kept is
            // then 2 and the cut removes one entry.
            if (isUsable(objects->Get(i)))
                objects->SwapElements(kept++, i);
        }
        dropped += objects->size() - kept;
        objects->DeleteSubrange(kept, objects->size() - kept);
    }
    return dropped;
}

/// The bundle's journal, or null: most levels ship none, so an absent one is quiet.
ZData* readShippedJournal(const std::string& path)
{
    ResourceMgr* resources = NX::Application::instance()->getResourceMgr();
    const std::shared_ptr<NX3::IFileSystem> files = NX3::Services::instance()->get<NX3::IFileSystem>();
    if (!resources || !files || !files->fileExists(NX3::FileSystemLocation::Assets, path))
        return nullptr;
    return resources->readBundleFile(text(path));
}

} // namespace

LwRecorder* LwRecorder::create(GameScene* scene, ZString* levelSignature)
{
    auto* recorder = new LwRecorder();
    recorder->initWith(scene, levelSignature);
    recorder->autorelease();
    return recorder;
}

// The same names serve for the bundle, the download and the upload, so an uploaded replay is found
// again by the next request. A mode other than 1 and 2 takes the plain name.
std::string LwRecorder::replayFileName(const std::string& mapName, int32_t gameMode)
{
    if (gameMode == 1)
        return mapName + ".fruit_challenge.rep.lw";
    if (gameMode == 2)
        return mapName + ".challenge.rep.lw";
    return mapName + ".rep.lw";
}

std::string LwRecorder::replayBundlePath(const std::string& mapName, int32_t gameMode)
{
    return kReplayFolder + replayFileName(mapName, gameMode);
}

// Empty when no editor address is set; both the download and the upload then stop before touching
// the network.
std::string LwRecorder::editorBaseAddress()
{
    const std::string& editor = ZNetMapLoader::getEditorAddress();
    return editor.empty() ? std::string() : editor + kEditorFolder;
}

LwRecorder* LwRecorder::initWith(GameScene* scene, ZString* levelSignature)
{
    BaseElement::init();
    m_scene = scene;
    m_stepCounter = 0;
    m_recording = false;
    m_journal = std::make_unique<RecordLw::Journal>();
    zReleaseAndSet(m_levelSignature, levelSignature);
    if (m_levelSignature)
        m_levelSignature->retain();
    // a recorder made for a bare registry (no level) has nothing to load
    if (scene && levelSignature)
        loadReplay();
    return this;
}

void LwRecorder::dealloc()
{
    // a download or a question that outlives the recorder must not reach it
    detachLoaders();
    detachQuestion();
    // objects that outlive the recorder must not point at it
    for (RecordableObject* object : m_objects) {
        // Slots of objects that unregistered earlier hold null.
        if (object) {
            object->recorder = nullptr;
            object->recorderIndex = -1;
        }
    }
    m_objects.clear();
    zReleaseAndSet(m_levelSignature, static_cast<ZString*>(nullptr));
    m_journal.reset();
    BaseElement::dealloc();
}

void LwRecorder::detachLoaders()
{
    for (const Download& download : m_loaders) {
        // The delegate is cleared before the release, because the loader may live on with other
        // owners and would otherwise call back into a freed recorder.
        download.loader->delegate = nullptr;
        download.loader->release();
    }
    m_loaders.clear();
}

void LwRecorder::detachQuestion()
{
    if (!m_question)
        return;
    m_question->delegate = nullptr;
    m_question->release();
    m_question = nullptr;
}

void LwRecorder::loadReplay()
{
    m_loaded = false;
    m_refused = false;
    const std::string mapName = currentMapName(m_scene);
    const int32_t current = GameState::instance()->getGameMode();
    if (!LevelNeighbours::isDebugEnabled()) {
        // With the debug switch off only the current mode's shipped journal is read, and the
        // availability of the modes is left alone.
        if (ZData* data = readShippedJournal(replayBundlePath(mapName, current)))
            acceptJournal(data->bytes, static_cast<size_t>(data->length));
        return;
    }
    // the other modes first, the current one last: the mode handled last decides
    std::vector<int32_t> modes;
    // With mode 1 current the order is 0, 2, 1.
    for (int32_t mode = 0; mode <= 2; ++mode) {
        if (mode != current)
            modes.push_back(mode);
    }
    modes.push_back(current);
    // Levels mode 1 can still use the editor when local levels are not preferred and the network
    // is reachable; the other levels modes use it regardless.
    const bool fromEditor = LevelNeighbours::levelsMode() != 1 ||
                            (!LevelNeighbours::getBooleanPreference("USE_LOCAL_LEVELS") && ZNative::isInternetReachable());
    for (int32_t mode : modes) {
        if (fromEditor) {
            requestFromEditor(replayFileName(mapName, mode));
        } else if (ZData* data = readShippedJournal(replayBundlePath(mapName, mode))) {
            acceptJournal(data->bytes, static_cast<size_t>(data->length));
        }
        m_availability[mode] = m_loaded;
    }
}

void LwRecorder::requestFromEditor(const std::string& fileName)
{
    const std::string base = editorBaseAddress();
    const std::string encoded = ZNetMapLoader::encodeMapName(fileName);
    if (base.empty() || encoded.empty())
        return;
    auto* loader = new Loader();
    loader->init();
    loader->delegate = this;
    loader->async = true;
    // Listed before the load starts, so that loaderWillFinish finds the entry however early it is
    // called. The growing number records the order of asking, which loaderFinished compares.
    m_loaders.push_back({loader, m_requests++});
    const std::string url = base + kReplayFolder + encoded;
    if (std::shared_ptr<LevelEditorCredentials> login = credentials())
        loader->loadWithBasicAuth(text(url), text(login->user), text(login->password));
    else
        loader->load(text(url));
}

// Has to run before loaderFinished, which is not told the loader and learns the request's number
// through m_finishing. The list's reference passes to the autorelease pool, so the loader stays
// alive while it delivers its answer.
void LwRecorder::loaderWillFinish(Loader* loader)
{
    // done with it: the answer comes next, and nothing else will
    auto found = std::find_if(m_loaders.begin(), m_loaders.end(),
                              [loader](const Download& download) { return download.loader == loader; });
    if (found == m_loaders.end())
        return;
    m_finishing = found->order;
    m_loaders.erase(found);
    loader->autorelease();
}

void LwRecorder::loaderFinished(ZData* data, ZString*, bool success)
{
    // the answers arrive in any order; the mode asked for last decides
    if (m_finishing < m_applied)
        return;
    m_applied = m_finishing;
    // A failed download also clears m_refused: a journal that could not be fetched is not one that
    // was turned down.
    if (!success || !data) {
        m_loaded = false;
        m_refused = false;
        return;
    }
    acceptJournal(data->bytes, static_cast<size_t>(data->length));
}

bool LwRecorder::acceptJournal(const void* bytes, size_t size)
{
    m_loaded = false;
    // Set in advance, so that each early return below leaves the journal marked as refused; it is
    // cleared once the signature and version match.
    m_refused = true;
    RecordLw::Journal journal;
    // The size is tested first, before the cast to int and the parse. Parsing goes into a local,
    // so partly read data does not land in m_journal.
    if (!bytes || size > kMaxJournalBytes || !journal.ParseFromArray(bytes, static_cast<int>(size))) {
        NX3::log(NX3::LogLevel::Warning, "Replay", "The hint journal of %1 bytes is damaged, cut short or larger than %2 bytes; no hints",
                 std::to_string(size), std::to_string(kMaxJournalBytes));
        return false;
    }
    // the signature is ASCII hex; compared byte for byte
    const std::string expected = m_levelSignature ? m_levelSignature->getUtf8String() : std::string();
    if (journal.signature() != expected || journal.version() != JOURNAL_VERSION) {
        NX3::log(NX3::LogLevel::Warning, "Replay", "The hint journal was recorded for another version of the level; no hints");
        m_journal->Clear();
        return false;
    }
    m_refused = false;
    // Filtered before the copy, so m_journal receives only states within range.
    if (const int32_t dropped = dropUnusableStates(journal))
        NX3::log(NX3::LogLevel::Warning, "Replay", "%1 object states of the journal dropped: values out of range",
                 std::to_string(dropped));
    *m_journal = journal;
    m_loaded = true;
    return true;
}

void LwRecorder::update(float)
{
    // Counts whether or not a recording runs, and startRecording leaves it alone, so frames are
    // numbered from initWith. Events take their frame from the same counter.
    ++m_stepCounter;
    if (!m_recording) {
        m_fullSnapshotRequested = false;
        return;
    }
    RecordLw::Snapshot* snapshot = nullptr;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        RecordableObject* object = m_objects[i];
        if (!object || !object->isRecordable())
            continue;
        // An object is saved when it changed, when a full snapshot was asked for, or when each
        // step is to be recorded.
        if (!object->hasChangedSince(m_stepCounter) && !m_fullSnapshotRequested && m_everyStep != 1)
            continue;
        // Created with the first object to be saved, so a step in which nothing changed adds no
        // empty snapshot.
        if (!snapshot) {
            snapshot = m_journal->add_snapshots();
            snapshot->set_frame(m_stepCounter);
        }
        RecordLw::ObjectState* state = snapshot->add_objects();
        object->saveState(state, m_stepCounter);
        // The registry slot, not the position within the snapshot: if only slots 0 and 3 are
        // saved, they stand at positions 0 and 1 with indices 0 and 3. Set after saveState, so it
        // is the value that stays.
        state->set_index(static_cast<int32_t>(i));
    }
    // A request for a full snapshot holds for one step.
    m_fullSnapshotRequested = false;
}

// Does not test m_recording; the callers do.
void LwRecorder::addEvent(int32_t type, float x, float y)
{
    RecordLw::Event* event = m_journal->add_events();
    event->set_frame(m_stepCounter);
    event->set_type(static_cast<RecordLw::Event::Type>(type));
    event->set_x(x);
    event->set_y(y);
}

bool LwRecorder::onTouchDown(const NX::Touch& touch)
{
    if (m_recording)
        addEvent(RecordLw::Event::touchDown, touch.x, touch.y);
    return false;
}

bool LwRecorder::onTouchMove(const NX::Touch& touch)
{
    if (m_recording)
        addEvent(RecordLw::Event::touchMove, touch.x, touch.y);
    return false;
}

bool LwRecorder::onTouchUp(const NX::Touch& touch)
{
    if (m_recording)
        addEvent(RecordLw::Event::touchUp, touch.x, touch.y);
    return false;
}

void LwRecorder::recordElementTouch(float x, float y)
{
    if (!m_recording)
        return;
    addEvent(RecordLw::Event::elementTouch, x, y);
    // The rope cuts held back so far follow the touch in the journal.
    writePendingEvents();
}

void LwRecorder::recordCutSegment(float x1, float y1, float x2, float y2)
{
    if (!m_recording)
        return;
    // A segment is stored as its midpoint and its angle: from (0, 0) to (10, 10) gives (5, 5) and
    // about 0.785 radians. Its length is not kept.
    addEvent(RecordLw::Event::cutSegment, (x1 + x2) * 0.5f, (y1 + y2) * 0.5f);
    // The last event is the one just added; this has to happen before the pending cuts are
    // appended behind it.
    m_journal->mutable_events(m_journal->events_size() - 1)->set_angle(std::atan2(y2 - y1, x2 - x1));
    writePendingEvents();
}

// Held in m_pendingEvents instead of the journal, so that the cut is written after the touch or
// segment recorded as its cause. It keeps the frame in which it happened. A rope that is not
// registered has no index to be named by and is skipped.
void LwRecorder::recordRopeCut(Rope* rope, int32_t link, float x, float y)
{
    if (!m_recording || !isRegistered(rope))
        return;
    RecordLw::Event event;
    event.set_frame(m_stepCounter);
    event.set_type(RecordLw::Event::ropeCut);
    event.set_x(x);
    event.set_y(y);
    event.set_objectindex(rope->recorderIndex);
    event.set_linkindex(link);
    m_pendingEvents.push_back(event);
}

void LwRecorder::recordStarCollected(Star* star)
{
    // Collected stars go straight into the journal, without waiting for an input event as rope
    // cuts do.
    if (!m_recording || !isRegistered(star))
        return;
    RecordLw::Event* event = m_journal->add_events();
    event->set_frame(m_stepCounter);
    event->set_type(RecordLw::Event::starCollected);
    event->set_objectindex(star->recorderIndex);
}

void LwRecorder::recordFruitCollected(Fruit* fruit)
{
    if (!m_recording || !isRegistered(fruit))
        return;
    RecordLw::Event* event = m_journal->add_events();
    event->set_frame(m_stepCounter);
    event->set_type(RecordLw::Event::fruitCollected);
    event->set_objectindex(fruit->recorderIndex);
}

void LwRecorder::writePendingEvents()
{
    for (const RecordLw::Event& event : m_pendingEvents)
        *m_journal->add_events() = event;
    m_pendingEvents.clear();
}

void LwRecorder::startRecording(bool everyStep)
{
    // This also wipes a loaded journal, but m_loaded stays as it was, and finishRecording relies
    // on it later.
    m_journal->Clear();
    m_pendingEvents.clear();
    m_recording = true;
    m_fullSnapshotRequested = false;
    m_everyStep = everyStep ? 1 : 0;
}

void LwRecorder::finishRecording(bool won)
{
    if (!m_recording)
        return;
    // Cuts that no touch or segment followed would otherwise be lost.
    writePendingEvents();
    m_recording = false;
    if (!won)
        return;
    // Signature and version are the two values acceptJournal compares, so without them the
    // uploaded journal would be refused when loaded.
    m_journal->set_signature(m_levelSignature ? m_levelSignature->getUtf8String() : std::string());
    m_journal->set_version(JOURNAL_VERSION);
    // With no journal loaded there is nothing to replace, and the upload goes ahead without a
    // question.
    if (!m_loaded) {
        upload();
        return;
    }
    // An earlier question still open loses its delegate, so its buttons no longer reach this
    // recorder.
    detachQuestion();
    m_question = PopupFactory::createQuestionPopup(ZString::createWithUtf8(OVERRIDE_QUESTION));
    if (!m_question)
        return;
    // The recorder's own reference, given back in detachQuestion.
    m_question->retain();
    m_question->delegate = this;
    m_question->show();
}

void LwRecorder::popupCustomButtonPressed(Popup* popup, int32_t buttonId)
{
    // Button 1 confirms the upload; any other button just closes the popup.
    if (buttonId == 1)
        upload();
    if (popup)
        popup->hide();
}

void LwRecorder::popupDismissed(Popup* popup)
{
    // Compared so that the dismissal of another popup does not drop the question now open.
    if (popup == m_question)
        detachQuestion();
}

void LwRecorder::upload()
{
    const std::string base = editorBaseAddress();
    const std::string fileName = replayFileName(currentMapName(m_scene), GameState::instance()->getGameMode());
    // The file name is sent unencoded, but one that cannot be encoded is not uploaded, since
    // requestFromEditor could not ask for it.
    if (base.empty() || ZNetMapLoader::encodeMapName(fileName).empty())
        return;
    std::string bytes;
    if (!m_journal->SerializeToString(&bytes))
        return;
    ZData* data = ZData::createWithBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    std::shared_ptr<LevelEditorCredentials> login = credentials();
    Loader::uploadAuthorized(text(base + kUploadScript), text(UPLOAD_FIELD), text(fileName), data,
                             login ? text(login->user) : nullptr, login ? text(login->password) : nullptr, false);
}

// Returns copies, so a later load or recording does not alter what the caller holds.
std::vector<RecordLw::Event> LwRecorder::copyEvents() const
{
    return {m_journal->events().begin(), m_journal->events().end()};
}

std::vector<RecordLw::Snapshot> LwRecorder::copySnapshots() const
{
    return {m_journal->snapshots().begin(), m_journal->snapshots().end()};
}

void LwRecorder::registerObject(RecordableObject* object)
{
    if (!object || object->recorder)
        return;
    object->recorder = this;
    // Journals refer to objects by this slot number, so objects must be registered in the same
    // order when recording and when playing back.
    object->recorderIndex = static_cast<int32_t>(m_objects.size());
    m_objects.push_back(object);
}

void LwRecorder::unregisterObject(RecordableObject* object)
{
    if (!isRegistered(object))
        return;
    // The slot is emptied, not erased, so the others keep their numbers: with slot 1 of three
    // gone, the last object is still 2.
    m_objects[static_cast<size_t>(object->recorderIndex)] = nullptr;
    object->recorder = nullptr;
    object->recorderIndex = -1;
}

// Null stands both for an index out of range and for an emptied slot.
RecordableObject* LwRecorder::objectAtIndex(int32_t index) const
{
    if (index < 0 || index >= getObjectCount())
        return nullptr;
    return m_objects[static_cast<size_t>(index)];
}

bool LwRecorder::isRegistered(const RecordableObject* object) const
{
    // The link is checked from both sides: the object names this recorder, and its slot holds that
    // same object. An index of -1 finds null and fails.
    return object && object->recorder == this && objectAtIndex(object->recorderIndex) == object;
}
