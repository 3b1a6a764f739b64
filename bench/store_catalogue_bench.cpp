// Each opening of the store reads, verifies and parses the catalogue and builds a data
// provider on the main thread: here 100 products and 300 texts in 10 languages, from a
// signed file on disk, as a share of the 16.7 ms frame budget. The goal is at most one budget, for the opening
// frame to take no more than two.
#include "SignedFile.h"
#include "game/shell/HashedXMLDomLoader.h"
#include "game/store/StoreF2pDefaultDataProvider.h"
#include "game/store/StoreF2pXmlParser.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"

#include "bench/CatalogueReader.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Writes a signed catalogue to a temporary file and times one complete opening of it. catalogue()
// builds the XML, BM_OpenStoreData saves it once and loads it anew in each iteration, and main
// reports the time as a share of the frame budget. The counts checked after loading follow from
// the loops that write the XML, so the two have to change together.
const char* const kLanguages[] = {"en", "de", "fr", "es", "nl", "ja", "it", "br", "tr", "ru"};

std::string catalogue()
{
    std::string xml = "<catalogue>\n<strings>\n";
    // The categories below refer to these names, up to TEXT_69 for the last hat (10 + 59), so each
    // reference has its text.
    for (int i = 0; i < 300; ++i) {
        xml += "<text name=\"TEXT_" + std::to_string(i) + "\">";
        for (const char* language : kLanguages)
            xml += std::string("<") + language + ">A short store line about ropes and candy, number " + std::to_string(i)
                + "</" + language + ">";
        xml += "</text>\n";
    }
    xml += "</strings>\n<sales><s action=\"coins2\" uniqueId=\"1\" count=\"600\" timestampStart=\"0\" "
           "timestampFinish=\"4102444800\"/></sales>\n<category type=\"0\" name=\"TEXT_0\">";
    for (int i = 0; i < 10; ++i)
        xml += "<p action=\"coins" + std::to_string(i) + "\" count=\"" + std::to_string(100 * (i + 1)) + "\" icon=\"28\"/>";
    xml += "</category>\n<category type=\"3\" name=\"TEXT_1\">";
    for (int i = 1; i <= 10; ++i)
        xml += "<p action=\"hints" + std::to_string(i) + "\" count=\"" + std::to_string(3 * i) + "\" cost=\"" + std::to_string(80 * i) + "\"/>";
    xml += "</category>\n<category type=\"2\" name=\"TEXT_2\"><sub name=\"TEXT_3\" subtype=\"1\">";
    for (int i = 0; i < 20; ++i)
        xml += "<p action=\"balloons" + std::to_string(i) + "\" count=\"5\" cost=\"100\"/>";
    xml += "</sub></category>\n<category type=\"4\" name=\"TEXT_4\"><sub name=\"TEXT_5\" subtype=\"4\">";
    // These 60 hats, with 10 coin, 10 hint and 20 balloon products, make up the 100.
    for (int i = 0; i < 60; ++i)
        xml += "<p action=\"hat" + std::to_string(i) + "\" cost=\"150\" description=\"TEXT_" + std::to_string(10 + i) + "\"/>";
    return xml + "</sub></category>\n</catalogue>\n";
}

void BM_OpenStoreData(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "store_catalogue_bench.xml").string();
    {
        // The password comes from a separate parser, so the loop relies on each StoreF2pXmlParser
        // generating the same one. The temporary stream closes as the statement ends, which
        // flushes the file before it is read.
        StoreF2pXmlParser keySource;
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << signedFile(keySource.generatePassword()->getUtf8String(), catalogue());
    }
    ZString* file = ZString::createWithStdString(path);
    // Each iteration drains the autorelease pool, so the path needs a reference of its own until
    // the release after the loop.
    file->retain();
    for (auto _ : state) {
        auto parser = std::make_shared<StoreF2pXmlParser>();
        CatalogueReader reader(*parser);
        HashedXMLDomLoader* loader = (new HashedXMLDomLoader())->initWithPasswordGenerator(parser.get());
        loader->xmlDelegate = &reader;
        loader->loadFile(file);
        loader->release();
        StoreF2pDefaultDataProvider provider(parser);
        // A failed load could end early and pass for a fast one, so it is reported as an error;
        // the break still reaches the cleanup.
        if (provider.getCustomizationProducts().size() != 60 || parser->getStrings().size() != 300) {
            state.SkipWithError("the catalogue did not load");
            break;
        }
        benchmark::DoNotOptimize(provider.getSpecialOffersCount());
        ZAutoreleasePool::drain(ZAutoreleasePool::shared());
    }
    file->release();
    std::filesystem::remove(path);
}
BENCHMARK(BM_OpenStoreData)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    printFrameGoal(reporter, "BM_OpenStoreData", "store data for 100 products, 300 texts in 10 languages", 1.0);
    return 0;
}
