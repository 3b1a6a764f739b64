// Outside input of the game at its bound against a sixteenth of it (bench/BoundsBench.h), time and heap;
// goals at most 24x, linear with room for a busy machine (a journal of 4 MiB builds some 20 MB of objects,
// past the caches a sixteenth of it fits in, so its goal is 64x, a quarter of the square's). The video feeder reads a reply of videos and a
// playlist naming them, the store reads a signed catalogue of hint products up to the XML element bound,
// and a hint journal of 4 MiB is checked, half its object states out of range and dropped.
#include "SignedFile.h"
#include "game/scene/LwRecorder.h"
#include "game/shell/HashedXMLDomLoader.h"
#include "game/store/StoreF2pXmlParser.h"
#include "game/video/BmsPlaylistsInfoParser.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XmlBounds.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxbuild_generated/RecordLw.pb.h"

#include "bench/BoundsBench.h"
#include "bench/CatalogueReader.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void BM_VideoFeederReply(benchmark::State& state)
{
    // the item bound (4096): videos and one playlist naming as many of them as a playlist may hold
    const int64_t videos = 4095 * state.range(0) / kShare;
    std::string xml = "<feeder>";
    for (int64_t i = 0; i < videos; ++i) {
        const std::string n = std::to_string(i);
        xml += "<video id=\"ep" + n + "\" image_id=\"img" + n + "\" video_id=\"vid" + n + "\"><text><en>Episode " + n
            + " of the rope and candy cartoons</en></text></video>";
    }
    xml += "<playlist id=\"featured\" type=\"featured\" weight=\"100\"><videos>";
    for (int64_t i = 0; i < std::min<int64_t>(videos, 1024); ++i)
        xml += "<v weight=\"" + std::to_string(i % 101) + "\">ep" + std::to_string(i) + "</v>";
    xml += "</videos></playlist></feeder>";
    ZData* reply = ZData::createWithBytes(xml.data(), static_cast<int32_t>(xml.size()));
    reply->retain();
    for (auto _ : state) {
        const size_t before = untimedHeapInUse(state);
        const Playlists playlists = BmsPlaylistsInfoParser().parse(reply);
        noteHeap("BM_VideoFeederReply", state, before, xml.size());
        benchmark::DoNotOptimize(playlists.size());
        ZAutoreleasePool::drain();
    }
    reply->release();
}

/// Hint products up to `sixteenths` of the XML element bound, with the catalogue's own three elements.
std::string catalogueXml(int64_t sixteenths)
{
    const int64_t products = (NX3::XmlBounds::MaxElements - 3) * sixteenths / kShare;
    std::string xml = "<catalogue><category type=\"3\" name=\"TEXT_1\">";
    for (int64_t i = 0; i < products; ++i)
        xml += "<p action=\"hints" + std::to_string(i) + "\" count=\"3\" cost=\"80\"/>";
    return xml + "</category><strings/></catalogue>";
}

void BM_StoreCatalogue(benchmark::State& state)
{
    const std::string file = signedFile(StoreF2pXmlParser().generatePassword()->getUtf8String(), catalogueXml(state.range(0)));
    ZData* bytes = ZData::createWithBytes(file.data(), static_cast<int32_t>(file.size()));
    bytes->retain();
    for (auto _ : state) {
        auto parser = std::make_shared<StoreF2pXmlParser>();
        CatalogueReader reader(*parser);
        HashedXMLDomLoader* loader = (new HashedXMLDomLoader())->initWithPasswordGenerator(parser.get());
        loader->xmlDelegate = &reader;
        const size_t before = untimedHeapInUse(state);
        loader->dataLoaded(bytes, ZString::createWithUtf8("store.xml"), true);
        noteHeap("BM_StoreCatalogue", state, before, file.size());
        loader->release();
        ZAutoreleasePool::drain();
    }
    bytes->release();
}

// The catalogue's XML through the XML reader alone: what the store's read costs beyond it.
void BM_CatalogueXml(benchmark::State& state)
{
    const std::string xml = catalogueXml(state.range(0));
    ZData* bytes = ZData::createWithBytes(xml.data(), static_cast<int32_t>(xml.size()));
    bytes->retain();
    for (auto _ : state) {
        auto* document = new XMLDocument();
        document->init();
        const size_t before = untimedHeapInUse(state);
        benchmark::DoNotOptimize(document->parseData(bytes));
        noteHeap("BM_CatalogueXml", state, before, xml.size());
        document->release();
        ZAutoreleasePool::drain();
    }
    bytes->release();
}

void BM_HintJournal(benchmark::State& state)
{
    // objects of one snapshot up to the journal's 4 MiB, every second one beyond the world's values
    RecordLw::Journal journal;
    journal.set_signature("");
    journal.set_version(LwRecorder::JOURNAL_VERSION);
    RecordLw::Snapshot* snapshot = journal.add_snapshots();
    snapshot->set_frame(1);
    const auto fill = [](RecordLw::ObjectState& object, int32_t index) {
        object.set_index(index);
        object.mutable_state()->set_x(index % 2 == 0 ? 1.0f : 1e9f);
        object.mutable_state()->set_y(2.0f);
    };
    // counted from the largest object and its field's own tag and length, not measured again per object
    RecordLw::ObjectState largest;
    fill(largest, 1 << 30);
    const size_t objects = (LwRecorder::kMaxJournalBytes - 64) / (largest.ByteSizeLong() + 2) * state.range(0) / kShare;
    for (size_t i = 0; i < objects; ++i)
        fill(*snapshot->add_objects(), static_cast<int32_t>(i));
    const std::string serialized = journal.SerializeAsString();
    for (auto _ : state) {
        LwRecorder* recorder = LwRecorder::create(nullptr);
        const size_t before = untimedHeapInUse(state);
        benchmark::DoNotOptimize(recorder->acceptJournal(serialized.data(), serialized.size()));
        noteHeap("BM_HintJournal", state, before, serialized.size());
        ZAutoreleasePool::drain();
    }
}

} // namespace

int main(int argc, char** argv)
{
    return runBoundReaders(argc, argv,
                           {{"BM_VideoFeederReply", BM_VideoFeederReply, 24.0},
                            {"BM_CatalogueXml", BM_CatalogueXml, 24.0},
                            {"BM_StoreCatalogue", BM_StoreCatalogue, 24.0, "BM_CatalogueXml", 2.0},
                            {"BM_HintJournal", BM_HintJournal, 64.0}});
}
