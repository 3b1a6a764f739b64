// Cloud dictionaries from another device, as JSON with values of every kind
// (numbers, texts, nested lists and dictionaries, huge lists), merged with this
// device's progress and applied, then merged with themselves. The feature modules'
// chunks (rate-me, extra levels) take part.
#include "game/features/extralevels/Manager.h"
#include "game/features/extralevels/CloudDataChunk.h"
#include "game/features/rateme/CloudData.h"
#include "game/map/MapStructure.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/shell/Mok2Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"

#include <json/json.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// One node of each kind the map text uses, chained through "children": level 1-1, cartoon, gates,
// chest, then level 1-2, which ends the chain.
constexpr char kMap[] = "<mapSelect><nodes><level id=\"1-1\" children=\"cartoon_1\"/><cartoon id=\"cartoon_1\" "
                        "children=\"gates_1\"/><gates id=\"gates_1\" medals=\"1\" children=\"chest_1\"/><chest "
                        "id=\"chest_1\" children=\"1-2\"/><level id=\"1-2\"/></nodes></mapSelect>";

// Rebuilds a JSON value as the matching Z object, calling itself for the items of lists and
// dictionaries. A JSON null, or a container nested too deep, gives nullptr, which the callers must
// handle.
ZObject* objectOf(const Json::Value& value, int depth)
{
    if (value.isBool())
        return ZNumber::numberWithInt(value.asBool() ? 1 : 0);
    // Asked before isNumeric(), which is also true for whole numbers, so these stay exact instead
    // of passing through a double. A whole-valued real counts too: 2.0 becomes the integer 2,
    // while 2.5 falls through to the double.
    if (value.isInt64())
        return ZNumber::numberWithLongLong(value.asInt64());
    if (value.isNumeric())
        return ZNumber::numberWithDouble(value.asDouble());
    if (value.isString())
        return ZString::createWithStdString(value.asString());
    // Bounds the recursion for containers only, as plain values have already returned. The root is
    // depth 0, so nine nested lists convert, and a tenth, at depth 9, is dropped.
    if (depth > 8)
        return nullptr;
    if (value.isArray()) {
        ZArray<ZObject>* list = ZArray<ZObject>::create();
        for (const Json::Value& item : value) {
            // An item without an object is skipped, not stored as null, so [1, null, 2] becomes a
            // list of two and later items move up.
            if (ZObject* object = objectOf(item, depth + 1))
                list->addObject(object);
        }
        return list;
    }
    if (value.isObject()) {
        ZDictionary* dictionary = ZDictionary::create();
        for (const std::string& name : value.getMemberNames()) {
            if (ZObject* object = objectOf(value[name], depth + 1))
                dictionary->setObjectForKey(object, ZString::createWithStdString(name));
        }
        return dictionary;
    }
    return nullptr;
}

// Builds what the merge works on: preferences, a loaded map, the extra-levels service and the two
// chunk factories, all in place before the accessor is initialised.
Mok2CloudAccessor* setUp()
{
    (new Mok2Preferences())->init();
    auto* document = new XMLDocument();
    document->init();
    const std::string map = kMap;
    document->parseData(ZData::createWithBytes(map.data(), static_cast<int32_t>(map.size())));
    MapStructure::instance()->xmlLoaded(document->root, ZString::createWithUtf8("fuzz map"), document->root != nullptr);
    document->release();
    NX3::Services::instance()->set<mok2::extralevels::Manager>(std::make_shared<mok2::extralevels::Manager>());
    Mok2CloudAccessor::makeRateMeChunk = [] { return std::make_unique<mok2::rateme::CloudData>(); };
    Mok2CloudAccessor::makeExtraLevelsChunk = [] { return std::make_unique<mok2::extralevels::CloudDataChunk>(); };
    auto* accessor = new Mok2CloudAccessor();
    accessor->init();
    return accessor;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built by the first input and kept for the whole run, so progress applied by one input is
    // still there for the next.
    static Mok2CloudAccessor* accessor = setUp();
    Json::Value root;
    Json::CharReaderBuilder builder;
    // Past this nesting the JSON reader throws instead of returning false, so the catch below
    // treats such a text like any other unreadable one.
    builder["stackLimit"] = 64;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const char* text = reinterpret_cast<const char*>(data);
    try {
        if (!reader->parse(text, text + size, &root, nullptr))
            return 0;
    } catch (const std::exception&) {
        return 0;
    }
    // Only a JSON object at the top becomes a dictionary; a list, a plain value or null ends the
    // run here.
    auto* cloud = dynamic_cast<ZDictionary*>(objectOf(root, 0));
    if (!cloud)
        return 0;
    ZDictionary* local = accessor->collectLocalData();
    ZDictionary* merged = accessor->merge(local, cloud);
    // nothing of either side may be lost
    for (ZDictionaryEntry* entry = cloud->head(); entry; entry = entry->next) {
        // Looks for the key alone: the merge may choose either side's value, but may not drop an
        // entry the cloud had.
        if (!merged->objectForKey(entry->key))
            std::abort();
    }
    accessor->applyData(merged);
    accessor->merge(cloud, cloud);
    // Collects again after applyData, so this merge starts from the progress just applied and not
    // from the earlier `local`.
    accessor->mergeKnown(accessor->collectLocalData(), cloud);
    // Comes last, because the dictionaries above are in use up to the final merge.
    ZAutoreleasePool::drain();
    return 0;
}
