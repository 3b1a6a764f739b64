// Bytes as a recipe for a level at the bounds a level file may reach, which the byte-level target
// cannot write in the sizes it takes: each four bytes name an element kind, how many of it (up to
// past the element bound), and which of a table of plain and hostile values its numbers take. The
// level is built with the sample game design, loaded and stepped a second with a swipe, so every
// bound (elements, rope links, balloons, outline points and smoothing, numbers) is met and passed.
#include "SceneSwipe.h"
#include "game/scene/GameScene.h"
#include "game/shell/MasterGameDesign.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// just past the element bound, so a recipe may pass it but never builds a huge text
constexpr uint32_t kMaxElements = GameScene::MAX_LEVEL_ELEMENTS + 10;
constexpr uint32_t kMaxOutlinePoints = 1100;

const char* const kValues[] = {"0",    "1",     "25",   "160",    "1000",       "1e9",         "-3",
                               "nan",  "inf",   "-inf", "1e308",  "2000000000", "-2147483648", "0.5",
                               "1e-40", "-1000", "12",  "100",    "4000",       "99999"};
constexpr uint32_t kValueCount = sizeof kValues / sizeof kValues[0];

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

XMLNode* parse(XMLDocument* document, const std::string& text)
{
    document->init();
    document->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
    return document->root;
}

void loadSampleDesign()
{
    auto* document = new XMLDocument();
    MasterGameDesign::instance()->xmlLoaded(
        parse(document, readFile(NX_SOURCE_DIR "/assets/maps/!_MasterGameDesignDocument.xml")),
        MasterGameDesign::getDocumentName(), true);
    document->release();
}

std::string attribute(const char* key, const char* value)
{
    return std::string(" ") + key + "=\"" + value + "\"";
}

std::string outline(uint32_t points, const char* value)
{
    std::string text;
    for (uint32_t i = 1; i <= points; ++i)
        text += std::to_string((i * 37) % 200) + "," + (i % 7 == 0 ? value : std::to_string((i * 53) % 300)) + ",";
    text += "0,0";
    return text;
}

// One element of the recipe's kind with its numbers from the value.
std::string element(uint8_t kind, const char* value, uint32_t count)
{
    switch (kind % 8) {
    case 0: return "<rope_instance body1_id=\"anchor\" body2_id=\"candy\"" + attribute("length", value) + "/>";
    case 1: return "<grab x=\"100\" y=\"40\" length=\"30\"" + attribute("balloons", value) + "/>";
    case 2: return "<balloonGenerator x=\"100\" y=\"400\" balloons=\"12\"" + attribute("rope_length", value) + "/>";
    case 3:
        return "<polygon x=\"60\" y=\"300\" body_type=\"static\"" + attribute("smoothFactor", value) +
               attribute("polygon", outline(count % kMaxOutlinePoints, value).c_str()) + "/>";
    case 4: return "<star x=\"60\" y=\"300\" path=\"0,0,40,0\"" + attribute("speed", value) + "/>";
    case 5: return "<candy" + attribute("x", value) + attribute("y", value) + "/>";
    case 6:
        return "<rectangle x=\"60\" y=\"300\" width=\"30\" height=\"10\" body_type=\"dynamic\" density=\"1\"" +
               attribute("linearDamping", value) + attribute("angularDamping", value) + attribute("gravityScale", value) +
               "/>";
    default: return "<circle x=\"200\" y=\"200\" body_type=\"dynamic\" density=\"1\"" + attribute("radius", value) + "/>";
    }
}

std::string levelOf(const uint8_t* data, size_t size)
{
    std::string xml = R"(<map><layer name="Objects"><circle id="anchor" x="160" y="50" radius="6" body_type="static"/>
        <candy id="candy" x="160" y="100"/>)";
    uint32_t elements = 0;
    for (size_t i = 0; i + 4 <= size && elements < kMaxElements; i += 4) {
        const uint32_t count = (uint32_t(data[i + 1]) << 8 | data[i + 2]) % (kMaxElements + 1);
        const char* value = kValues[data[i + 3] % kValueCount];
        // an outline's count is its points: it stays one element
        const uint32_t copies = data[i] % 8 == 3 ? 1 : count;
        for (uint32_t k = 0; k < copies && elements < kMaxElements; ++k, ++elements)
            xml += element(data[i], value, count);
    }
    return xml + "</layer></map>";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (loadSampleDesign(), true);
    (void)ready;
    if (size > 4096)
        return 0;
    auto* document = new XMLDocument();
    GameScene* scene = GameScene::create();
    scene->retain();
    if (scene->loadLevel(parse(document, levelOf(data, size)))) {
        for (int i = 0; i < 60; ++i) {
            swipeAcrossAt(scene, i, 10);
            scene->update(1.0f / 60.0f);
            ZAutoreleasePool::drain();
        }
    }
    scene->release();
    document->release();
    ZAutoreleasePool::drain();
    return 0;
}
