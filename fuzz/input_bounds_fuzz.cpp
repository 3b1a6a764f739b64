// Inputs grown past the readers' bounds (GrownInput.h): property files, JSON, a dictionary and XML read by
// both XML readers. Each reader must stay within its bounds: what it holds is checked against them, and
// nothing may crash.
#include "GrownInput.h"
#include "PropertyFileBytes.h"
#include "nxkit/core/LoadXmlDocument.h"
#include "nxkit/core/MemoryInputStream.h"
#include "nxkit/core/PropertyCodec.h"
#include "nxkit/core/ReadJsonText.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/XmlBounds.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

size_t valuesIn(const NX3::PropertyValue& value)
{
    size_t count = 1;
    if (const auto* items = value.arrayValue()) {
        for (const NX3::PropertyValue& item : *items)
            count += valuesIn(item);
    } else if (const auto* members = value.dictionaryValue()) {
        for (const auto& member : *members)
            count += valuesIn(member.second);
    }
    return count;
}

void decodeProperties(const std::string& payload)
{
    NX3::PropertyValue::Dictionary root;
    std::string reason;
    if (!NX3::PropertyCodec::decode(propertyFileAround(payload), root, reason))
        return;
    if (valuesIn(NX3::PropertyValue(root)) > NX3::PropertyLimits().maxValues)
        std::abort();
}

void readJson(const std::string& text)
{
    Json::Value root;
    std::string errors;
    if (NX3::readJsonText(Json::CharReaderBuilder(), text, root, errors) && text.size() > NX3::JsonTextLimits::kMaxBytes)
        std::abort();
}

// The fragment with a counter as keys: the dictionary must hold each distinct text once (bytes that are no
// UTF-8 may read as one text) and find the last one set.
void fillDictionary(const std::string& stem, size_t keys)
{
    ZDictionary* dictionary = ZDictionary::create();
    std::set<std::u32string> texts;
    ZString* last = nullptr;
    for (size_t i = 0; i < keys; ++i) {
        const std::string bytes = stem + std::to_string(i);
        last = ZString::createWithUtf8(bytes.data(), static_cast<int32_t>(bytes.size()));
        texts.insert(last->getText());
        dictionary->setObjectForKey(ZString::createWithStdString(stem), last);
    }
    if (static_cast<size_t>(dictionary->count()) != texts.size() || (last && !dictionary->objectForKey(ZString::createWithString(last))))
        std::abort();
    ZAutoreleasePool::drain();
}

/// The elements of a tree and how deep it goes, walked without recursion.
struct TreeShape {
    size_t elements = 0;
    size_t depth = 0;
};

TreeShape shapeOf(const XMLNode* root)
{
    TreeShape shape;
    std::vector<std::pair<const XMLNode*, size_t>> open = {{root, 1}};
    while (!open.empty()) {
        const auto [node, depth] = open.back();
        open.pop_back();
        ++shape.elements;
        shape.depth = std::max(shape.depth, depth);
        for (int32_t i = 0; node->children && i < node->children->count(); ++i)
            open.emplace_back(node->children->objectAtIndex(i), depth + 1);
    }
    return shape;
}

void readTinyXml(const std::string& text)
{
    auto* document = new XMLDocument();
    document->init();
    if (document->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())))) {
        const TreeShape shape = shapeOf(document->root);
        if (text.size() > NX3::XmlBounds::MaxBytes || shape.elements > static_cast<size_t>(NX3::XmlBounds::MaxElements)
            || shape.depth > static_cast<size_t>(NX3::XmlBounds::MaxDepth))
            std::abort();
    }
    document->release();
    ZAutoreleasePool::drain();
}

void readPugiXml(const std::string& text)
{
    pugi::xml_document document;
    if (!NX3::loadXmlDocument(std::make_shared<NX3::MemoryInputStream>(text.data(), text.size()), document))
        return;
    const size_t elements = document.select_nodes("//*").size();
    if (text.size() > NX3::XmlBounds::MaxBytes || elements > static_cast<size_t>(NX3::XmlBounds::MaxElements))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // capped just past the largest bound
    const auto input = growInput(data, size, std::max<size_t>(NX3::JsonTextLimits::kMaxBytes, NX3::XmlBounds::MaxBytes) + 16);
    if (!input)
        return 0;
    switch (input->pick % 5) {
    case 0:
        decodeProperties(input->grown);
        break;
    case 1:
        readJson(input->grown);
        break;
    case 2:
        fillDictionary(input->fragment, std::min<size_t>(input->repeat, 1024) * 16);
        break;
    case 3:
        readTinyXml(input->grown);
        break;
    default:
        readPugiXml(input->grown);
        break;
    }
    return 0;
}
