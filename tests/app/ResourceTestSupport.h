#pragma once

// A mini bundle written at test time into this binary's own folder, its
// definition table, and a fixture that installs what the resource manager
// needs: an application with three languages, preferences and a file system
// whose assets are the bundle.

#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceInfo.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/ResourceMgrDelegate.h"
#include "nxkit/core/IFileSystem.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxbuild_generated/element_serialization.pb.h"
#include "tests/ui/TestPng.h"
#include "tests/ui/TestTextureFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace MiniBundle {

// resource numbers of the table
inline constexpr int64_t IMG_LOGO = 1001;      // PNG atlas, classes 2 and 5
inline constexpr int64_t IMG_SOLID = 1002;     // raw zlib picture, class 0
inline constexpr int64_t STR_MENU = 1003;      // strings.xml
inline constexpr int64_t FNT_SMALL = 1004;     // prerendered font over a raw texture
inline constexpr int64_t BIN_README = 1005;    // data
inline constexpr int64_t BIN_MISSING = 1006;   // data whose file is not there
inline constexpr int64_t BIN_EMPTY = 1007;     // data whose file is empty
inline constexpr int64_t FL_MISSING = 1008;    // element file that is not there
inline constexpr int64_t STR_MISSING = 1009;   // strings file that is not there
inline constexpr int64_t FNT_SET = 1010;       // DejaVu font set
inline constexpr int64_t TTF_DEJAVU = 1011;    // the font file of the set
inline constexpr int64_t FL_MENU = 1012;       // serialized element file
inline constexpr int64_t FL_MENU_XML = 1013;   // XML element file
inline constexpr int64_t FL_BROKEN = 1014;     // XML element file whose bytes are no XML

inline const char* const kStringsXml =
    "<strings locales=\"en,ru\">"
    "<s><en>Play</en><ru>Igrat</ru></s>"
    "<s><en>Settings</en></s>"
    "<s><ru>Tolko</ru></s>"
    "</strings>";

inline const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline std::string folder()
{
    const char* home = std::getenv("NXKIT_HOME");
    return (std::filesystem::path(home ? home : "/tmp") / "bundle").string();
}

/// Written aside and renamed into place: test processes running at the same
/// time share the folder and must never read a half-written file.
inline void write(const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(folder());
    const std::string path = folder() + "/" + name;
    const std::string aside = path + ".part" + std::to_string(getpid());
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::rename(aside, path);
}

inline std::vector<uint8_t> bytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

/// A PNG of one colour, RGBA.
inline std::vector<uint8_t> solidPng(uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b)
{
    TestPng png;
    png.width = width;
    png.height = height;
    png.colorType = 6;
    for (uint32_t i = 0; i < width * height; ++i)
        png.samples.insert(png.samples.end(), {r, g, b, 255});
    return encodeTestPng(png);
}

/// A zlib raw RGBA8888 file of one colour.
inline std::vector<uint8_t> solidRaw(uint16_t width, uint16_t height, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> pixels;
    for (uint32_t i = 0; i < uint32_t{width} * height; ++i)
        pixels.insert(pixels.end(), {r, g, b, 255});
    const std::vector<uint8_t> packed = zlibCompress(pixels, 9);
    return rawPixelFile(0x07, width, height, 0, static_cast<uint32_t>(pixels.size()), packed,
                        static_cast<uint32_t>(packed.size()));
}

/// A root with two children, named "first" and "second".
inline std::vector<uint8_t> serializedMenu()
{
    ElementSerialization::BaseElement root;
    root.set_name("root");
    root.set_width(10.0f);
    root.add_children()->set_name("first");
    root.add_children()->set_name("second");
    return bytesOf(root.SerializeAsString());
}

/// Writes every file of the table but the missing ones.
inline void writeFiles()
{
    write("logo_640_960.png", solidPng(8, 4, 255, 0, 0));
    write("logo_1536_2048.png", solidPng(16, 8, 0, 0, 255));
    write("solid.raw", solidRaw(4, 4, 0, 255, 0));
    write("strings.xml", bytesOf(kStringsXml));
    write("font_small_640_960.raw", solidRaw(12, 4, 255, 255, 255));
    write("readme.html", bytesOf("<p>hello</p>"));
    write("empty.html", {});
    write("menu.pb", serializedMenu());
    write("broken.xml", {0xFF, 0xFF, 0xFF, 0xFF});
    write("menu.xml", bytesOf("<BaseElement><BaseElement/><Text font=\"1004\" string=\"65732608\"/><BaseElement/></BaseElement>"));
    std::ifstream font(kDejaVuSans, std::ios::binary);
    write("DejaVuSans.ttf", std::vector<uint8_t>(std::istreambuf_iterator<char>(font), {}));
}

/// The definition table; its names and records live as long as the object.
class Table {
public:
    Table()
    {
        logo[0] = {name("logo_640_960.png"), ResourceKind::Texture, 2, &logoSmall};
        logo[1] = {name("logo_1536_2048.png"), ResourceKind::Texture, 5, &logoLarge};
        solid = {name("solid.raw"), ResourceKind::Texture, 0, &solidInfo};
        strings = {name("strings.xml"), ResourceKind::Strings, 0, nullptr};
        font = {name("font_small_640_960.raw"), ResourceKind::PrerenderedFont, 2, &fontInfo};
        readme = {name("readme.html"), ResourceKind::DataFile, 0, nullptr};
        missing = {name("missing.html"), ResourceKind::DataFile, 0, nullptr};
        empty = {name("empty.html"), ResourceKind::DataFile, 0, nullptr};
        element = {name("missing_menu.pb"), ResourceKind::ElementFile, 2, &serializedFlag};
        missingStrings = {name("missing_strings.xml"), ResourceKind::Strings, 0, nullptr};
        fontSet = {nullptr, ResourceKind::FontSet, 0, &fontSetInfo};
        dejaVu = {name("DejaVuSans.ttf"), ResourceKind::DataFile, 0, nullptr};
        menu = {name("menu.pb"), ResourceKind::ElementFile, 2, &serializedFlag};
        menuXml = {name("menu.xml"), ResourceKind::ElementFile, 2, &xmlFlag};
        broken = {name("broken.xml"), ResourceKind::ElementFile, 2, &xmlFlag};
        fontInfo.characters = name("AVTo");
        fontInfo.kerning = name("-3,AV");
        fontSetInfo.fontFiles.push_back(FontFileInfo{TTF_DEJAVU, 0, 20.0f, 0, nullptr, {}});
        map = {
            {IMG_LOGO, {logo, 2}},          {IMG_SOLID, {&solid, 1}},    {STR_MENU, {&strings, 1}},
            {FNT_SMALL, {&font, 1}},        {BIN_README, {&readme, 1}},  {BIN_MISSING, {&missing, 1}},
            {BIN_EMPTY, {&empty, 1}},       {FL_MISSING, {&element, 1}}, {STR_MISSING, {&missingStrings, 1}},
            {FNT_SET, {&fontSet, 1}},       {TTF_DEJAVU, {&dejaVu, 1}},  {FL_MENU, {&menu, 1}},
            {FL_MENU_XML, {&menuXml, 1}},   {FL_BROKEN, {&broken, 1}},
        };
    }
    ~Table()
    {
        for (ZString* s : names)
            s->release();
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    ZString* name(const char* text)
    {
        ZString* s = ZString::createWithUtf8(text);
        s->retain();
        names.push_back(s);
        return s;
    }

    // two quads on an 8 x 4 canvas, in the pixels of each file
    const float smallQuads[8] = {0, 0, 4, 4, 4, 0, 4, 2};
    const float smallOffsets[4] = {1, 1, 5, 1};
    const float largeQuads[8] = {0, 0, 8, 8, 8, 0, 8, 4};
    const float largeOffsets[4] = {2, 2, 10, 2};
    const float glyphQuads[16] = {0, 0, 3, 4, 3, 0, 3, 4, 6, 0, 3, 4, 9, 0, 3, 4};
    TextureInfo logoSmall{-1, -1, 0, 0, 1, 1, 10.0f, 6.0f, 2, smallQuads, smallOffsets, nullptr, nullptr};
    TextureInfo logoLarge{-1, -1, 0, 0, 1, 1, 20.0f, 12.0f, 2, largeQuads, largeOffsets, nullptr, nullptr};
    TextureInfo solidInfo{-1, -1, 0, 4, 1, 0, -1.0f, -1.0f, 0, nullptr, nullptr, nullptr, nullptr};
    PrerenderedFontInfo fontInfo{-1, -1, 0, 4, 1, 1.0f, 2.0f, -20.0f, 10.0f, 4, glyphQuads, nullptr, nullptr};
    FontSetInfo fontSetInfo;
    uint8_t serializedFlag = 0;
    uint8_t xmlFlag = 1;

    ResourceInfo logo[2];
    ResourceInfo solid, strings, font, readme, missing, empty, element, missingStrings, fontSet, dejaVu, menu, menuXml,
        broken;
    ResourceTable map;

private:
    std::vector<ZString*> names;
};

} // namespace MiniBundle

/// The product's language list of the tests: English first.
class LanguagesApplication : public NX::Application {
public:
    std::vector<std::string> getSupportedLanguages() override { return {"en", "de", "ru"}; }
};

/// Records a loading sequence's callbacks; safe on the loader thread.
class RecordingDelegate : public ResourceMgrDelegate {
public:
    void onResourceLoaded(int64_t resource) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        loaded.push_back(resource);
    }
    void onAllResourcesLoaded() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++completions;
        done.notify_all();
    }
    bool hasCompleted()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return completions > 0;
    }
    /// Blocks until the sequence reported completion.
    void waitForCompletion()
    {
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [this] { return completions > 0; });
    }

    std::mutex mutex;
    std::condition_variable done;
    std::vector<int64_t> loaded;
    int completions = 0;
};

class ResourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        MiniBundle::writeFiles();
        NX3::Services::instance()->releaseAll();
        setenv("NXKIT_ASSETS", MiniBundle::folder().c_str(), 1);
        NX3::Services::instance()->set<NX3::IFileSystem>(std::make_shared<NX3::LinuxFileSystem>());
        application = new LanguagesApplication();
        preferences = (new Preferences())->init();
        setLocale("en");
        manager = newManager();
    }

    void TearDown() override
    {
        if (manager)
            manager->release();
        ZAutoreleasePool::drain();
        preferences->release();
        delete application;
        NX3::Services::instance()->releaseAll();
        unsetenv("NXKIT_ASSETS");
    }

    /// A manager of the mini table at class 2 with the fallback [5], scale 2 for class 5.
    ResourceMgr* newManager()
    {
        auto* made = (new ResourceMgr())->init();
        configure(made);
        return made;
    }

    void configure(ResourceMgr* made)
    {
        made->setResourceTable(table.map);
        made->scaleTable[5] = 2.0f;
        made->currentClass = 2;
        const int32_t fallback[] = {5};
        made->setFallbackClasses(fallback, 1);
    }

    static void setLocale(const char* code)
    {
        Preferences::instance->setStringForKey(ZString::createWithUtf8(code), Preferences::localeKey(), false);
    }

    MiniBundle::Table table;
    LanguagesApplication* application = nullptr;
    Preferences* preferences = nullptr;
    ResourceMgr* manager = nullptr;
};
