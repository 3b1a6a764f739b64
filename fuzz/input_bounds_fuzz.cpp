// Small inputs that grow into large ones, so a run reaches the readers' bounds without multi-megabyte
// inputs. Byte 0 picks the reader, bytes 1 and 2 a repeat count (up to 65,535), bytes 3 and 4 the lengths
// of a head and a fragment that follow; the input is the head, the fragment repeated, then the rest. Each
// reader must stay within its bounds: what it holds is checked against them, and nothing may crash.
#include "PropertyFileBytes.h"
#include "nxkit/core/PropertyCodec.h"
#include "nxkit/core/ReadJsonText.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5 || size > 4096)
        return 0;
    const size_t repeat = static_cast<size_t>(data[1]) | static_cast<size_t>(data[2]) << 8;
    const std::string rest(reinterpret_cast<const char*>(data + 5), size - 5);
    const std::string head = rest.substr(0, data[3]);
    const std::string fragment = rest.substr(head.size(), data[4]);
    const std::string tail = rest.substr(head.size() + fragment.size());
    // capped just past the largest bound
    const size_t total = std::min(fragment.size() * repeat, NX3::JsonTextLimits::kMaxBytes + 16);
    std::string grown = head;
    grown.reserve(head.size() + total + tail.size());
    for (size_t added = 0; !fragment.empty() && added + fragment.size() <= total; added += fragment.size())
        grown += fragment;
    grown += tail;
    switch (data[0] % 3) {
    case 0:
        decodeProperties(grown);
        break;
    case 1:
        readJson(grown);
        break;
    default:
        fillDictionary(fragment, std::min<size_t>(repeat, 1024) * 16);
        break;
    }
    return 0;
}
