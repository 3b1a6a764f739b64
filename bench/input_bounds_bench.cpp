// Outside input of the framework at its bound against a sixteenth of it (bench/BoundsBench.h), time and
// heap. Goals: at most 24x, linear with room for a busy machine; a dictionary of 65,536 keys no longer
// fits the caches a sixteenth of it does, so its goal is 64x, a quarter of the square's. Preferences and
// the cloud store decode a file of nulls (the cheapest value a file can hold), a dictionary takes string
// keys, JSON reads an array of zeros, a zip pack writes its entries, the banner feeder reads a reply of
// banners, an element file builds its children and a PNG picture is decoded at the texture size limit.
#include "nxkit/core/PropertyCodec.h"
#include "nxkit/core/ReadJsonText.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/core/ZipExtractor.h"

#include "nxkit/bms/DefaultConfiguration.h"
#include "nxkit/core/Services.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ElementFactory.h"
#include "nxkit/ui/Inflater.h"
#include "nxkit/ui/PngDecoder.h"
#include "nxkit/ui/TextureLimits.h"
#include "nxbuild_generated/element_serialization.pb.h"

#include "bench/BoundsBench.h"
#include "tests/core/TestZip.h"
#include "tests/ui/TestPng.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string propertyFileOfNulls(size_t count)
{
    std::string bytes;
    NX3::PropertyCodec::encode({{"a", NX3::PropertyValue(NX3::PropertyValue::Array(count))}}, bytes);
    return bytes;
}

void BM_PreferencesOfNulls(benchmark::State& state)
{
    const std::string bytes = propertyFileOfNulls(NX3::PropertyLimits().maxValues * state.range(0) / kShare - 2);
    for (auto _ : state) {
        NX3::PropertyValue::Dictionary root;
        const size_t before = untimedHeapInUse(state);
        benchmark::DoNotOptimize(NX3::PropertyCodec::decode(bytes, root));
        noteHeap("BM_PreferencesOfNulls", state, before, bytes.size());
    }
}

void BM_DictionaryOfStringKeys(benchmark::State& state)
{
    // the cloud store's bound of values
    const int64_t keys = 65536 * state.range(0) / kShare;
    std::vector<std::string> names;
    for (int64_t i = 0; i < keys; ++i)
        names.push_back("PREFS_LEVEL_STATUS__" + std::to_string(i));
    for (auto _ : state) {
        const size_t before = untimedHeapInUse(state);
        ZDictionary* dictionary = ZDictionary::create();
        for (const std::string& name : names)
            dictionary->setObjectForKey(ZString::createWithStdString(name), ZString::createWithStdString(name));
        noteHeap("BM_DictionaryOfStringKeys", state, before, static_cast<size_t>(keys) * names.back().size());
        ZAutoreleasePool::drain();
    }
}

void BM_JsonOfZeros(benchmark::State& state)
{
    const size_t count = NX3::JsonTextLimits::kMaxValues * static_cast<size_t>(state.range(0)) / kShare - 1;
    std::string text = "[0";
    for (size_t i = 1; i < count; ++i)
        text += ",0";
    text += "]";
    for (auto _ : state) {
        Json::Value root;
        std::string errors;
        const size_t before = untimedHeapInUse(state);
        benchmark::DoNotOptimize(NX3::readJsonText(Json::CharReaderBuilder(), text, root, errors));
        noteHeap("BM_JsonOfZeros", state, before, text.size());
    }
}

void BM_ZipOfManyEntries(benchmark::State& state)
{
    // a sixteenth of the entry bound at the large end: writing 65,536 files would time the disk
    const int64_t entries = 4096 * state.range(0) / kShare;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("nxkit-bounds-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::vector<TestZipEntry> listed;
    for (int64_t i = 0; i < entries; ++i)
        listed.push_back({"e/" + std::to_string(i), "entry " + std::to_string(i), true});
    const std::string archive = (folder / "pack.zip").string();
    writeTestZip(archive, listed);
    for (auto _ : state) {
        NX3::ZipExtractor zip(archive);
        const size_t before = untimedHeapInUse(state);
        benchmark::DoNotOptimize(zip.extractAll((folder / "out").string()));
        noteHeap("BM_ZipOfManyEntries", state, before, std::filesystem::file_size(archive));
        state.PauseTiming();
        std::filesystem::remove_all(folder / "out");
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}

void BM_BannerFeederReply(benchmark::State& state)
{
    // the banner bound (256), each banner as the feeder writes one
    const int64_t banners = 256 * state.range(0) / kShare;
    std::string reply = "<remotedata>";
    for (int64_t i = 0; i < banners; ++i) {
        const std::string n = std::to_string(i);
        reply += "<banner id=\"b" + n + "\" type=\"interstitial\" image_id=\"img" + n + "\" weight=\"3\" locations=\"map,menu\">"
            "<url>https://feeder.example.test/go/" + n + "</url><text><en>Swing the candy, banner " + n + "</en></text></banner>";
    }
    reply += "</remotedata>";
    const auto services = NX3::Services::instance();
    for (auto _ : state) {
        NX3::Bms::DefaultConfiguration configuration(services);
        const size_t before = untimedHeapInUse(state);
        configuration.update(reply);
        noteHeap("BM_BannerFeederReply", state, before, reply.size());
        benchmark::DoNotOptimize(configuration.banners().size());
    }
}

void BM_ElementFileOfManyChildren(benchmark::State& state)
{
    // the element bound (16,384), the root one of them
    const int64_t children = 16384 * state.range(0) / kShare - 1;
    ElementSerialization::BaseElement message;
    message.set_name("root");
    for (int64_t i = 0; i < children; ++i)
        message.add_children()->set_name("child" + std::to_string(i));
    const std::string bytes = message.SerializeAsString();
    ZData* data = ZData::createWithBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    data->retain();
    for (auto _ : state) {
        const size_t before = untimedHeapInUse(state);
        BaseElement* element = ElementFactory::create()->createElementFromData(data);
        noteHeap("BM_ElementFileOfManyChildren", state, before, static_cast<size_t>(data->length));
        benchmark::DoNotOptimize(element);
        ZAutoreleasePool::drain();
    }
    data->release();
}

void BM_PngAtTheTextureLimit(benchmark::State& state)
{
    // a side of the limit at the bound, a quarter of it (a sixteenth of the pixels) at the share
    const uint32_t side = TextureLimits::maxDimension() / (state.range(0) == kShare ? 1 : 4);
    const std::vector<uint8_t> png = encodeTestPng(patternPng(6, 8, side, side));
    const auto inflater = std::make_unique<Inflater>();
    for (auto _ : state) {
        const size_t before = untimedHeapInUse(state);
        const std::unique_ptr<DecodedImage> image = decodePng(*inflater, png.data(), png.size());
        noteHeap("BM_PngAtTheTextureLimit", state, before, png.size());
        benchmark::DoNotOptimize(image.get());
    }
}

} // namespace

int main(int argc, char** argv)
{
    return runBoundReaders(argc, argv,
                           {{"BM_PreferencesOfNulls", BM_PreferencesOfNulls, 24.0},
                            {"BM_DictionaryOfStringKeys", BM_DictionaryOfStringKeys, 64.0},
                            {"BM_JsonOfZeros", BM_JsonOfZeros, 24.0},
                            {"BM_ZipOfManyEntries", BM_ZipOfManyEntries, 24.0},
                            {"BM_BannerFeederReply", BM_BannerFeederReply, 24.0},
                            {"BM_ElementFileOfManyChildren", BM_ElementFileOfManyChildren, 24.0},
                            {"BM_PngAtTheTextureLimit", BM_PngAtTheTextureLimit, 24.0}});
}
