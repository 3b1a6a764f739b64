// Bytes as a hint journal for one of the sample levels (the first byte picks
// the level, the rest is the journal): signed for that level, it is played in
// the scene for ten seconds, each hint followed where it asks, so whatever a
// journal names reaches the level's objects only as they accept it.
#include "game/scene/GameScene.h"
#include "game/scene/HintPlayback.h"
#include "game/scene/LwRecorder.h"
#include "game/shell/MasterGameDesign.h"
#include "game/widgets/TouchableHint.h"
#include "nxbuild_generated/RecordLw.pb.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// new levels go at the end: a seed's first byte keeps its level
const char* const kLevels[] = {"starter.xml",       "three_ropes.xml",          "gadget_pump.xml", "gadget_snail.xml",
                               "gadget_balloon.xml", "star_path.xml",            "fruit_challenge.xml",
                               "gadget_gremlin.xml", "helicopter_open_path.xml", "gadget_frog.xml", "gadget_water.xml",
                               "gadget_clover.xml",  "gadget_teleport.xml"};

std::string readMap(const std::string& name)
{
    std::ifstream in(std::string(NX_SOURCE_DIR) + "/assets/maps/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

XMLDocument* parse(const std::string& text)
{
    auto* document = new XMLDocument();
    document->init();
    document->autorelease();
    document->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
    return document;
}

void touch(GameScene* scene, float x, float y, bool down)
{
    NX::Touch t;
    t.id = 0;
    t.x = x;
    t.y = y;
    if (down)
        scene->onTouchDown(t);
    else
        scene->onTouchUp(t);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        XMLDocument* design = parse(readMap("!_MasterGameDesignDocument.xml"));
        MasterGameDesign::instance()->xmlLoaded(design->root, MasterGameDesign::getDocumentName(), true);
        return true;
    }();
    (void)ready;
    if (size < 1)
        return 0;
    RecordLw::Journal journal;
    if (!journal.ParseFromArray(data + 1, static_cast<int>(size - 1)))
        return 0;
    const std::string xml = readMap(kLevels[data[0] % (sizeof(kLevels) / sizeof(kLevels[0]))]);
    XMLDocument* document = parse(xml);
    if (!document->root)
        return 0;
    GameScene* scene = GameScene::create();
    scene->retain();
    scene->loadLevel(document->root);
    journal.set_signature(GameScene::levelSignature(document->root)->getUtf8String());
    journal.set_version(LwRecorder::JOURNAL_VERSION);
    const std::string bytes = journal.SerializeAsString();
    if (scene->getRecorder()->acceptJournal(bytes.data(), bytes.size())) {
        scene->startReplay();
        for (int i = 0; i < 600 && scene->isReplayPlaying(); ++i) {
            // a hint is followed where it stands; every third one is missed instead
            if (TouchableHint* hint = scene->getPlayback()->isWaitingForTap() ? scene->getTapHint() : nullptr) {
                // the hint goes once it is followed
                const float x = i % 3 == 0 ? 0.0f : hint->x;
                const float y = hint->y;
                touch(scene, x, y, true);
                touch(scene, x, y, false);
            }
            scene->update(1.0f / 60.0f);
            ZAutoreleasePool::drain();
        }
    }
    scene->release();
    ZAutoreleasePool::drain();
    return 0;
}
