// A payload signed with the catalogue's key, through the digest-verified loader into the
// store catalogue parser and a data provider built from it: whatever the XML, reading,
// building, a check of the sales and the offers count never fail, and no count is negative.
#include "SignedFile.h"
#include "game/shell/HashedXMLDomLoader.h"
#include "game/store/StoreF2pDefaultDataProvider.h"
#include "game/store/StoreF2pXmlParser.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Hands a verified root to the parser, as the parser's own load does.
class Reader : public XMLDomLoaderDelegate {
public:
    explicit Reader(StoreF2pXmlParser& parser) : parser(parser) { }
    void xmlLoaded(XMLNode* root, ZString*, bool success) override
    {
        if (root && success)
            parser.read(root);
    }
    StoreF2pXmlParser& parser;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto parser = std::make_shared<StoreF2pXmlParser>();
    Reader reader(*parser);
    HashedXMLDomLoader* loader = (new HashedXMLDomLoader())->initWithPasswordGenerator(parser.get());
    loader->xmlDelegate = &reader;
    const std::string file = signedFile(parser->generatePassword()->getUtf8String(),
                                        std::string(reinterpret_cast<const char*>(data), size));
    loader->dataLoaded(ZData::createWithBytes(file.data(), static_cast<int32_t>(file.size())),
                       ZString::createWithUtf8("store.xml"), true);
    loader->release();
    {
        StoreF2pDefaultDataProvider provider(parser);
        provider.getManager().onUpdateTick(1.0f);
        if (provider.getSpecialOffersCount() < 0) {
            std::fprintf(stderr, "a negative offers count\n");
            std::abort();
        }
        for (int32_t index = -1; index <= 7; ++index)
            provider.getCategory(index);
        for (const auto& product : provider.getPowerupProducts())
            product->getBonusCount();
    }
    ZAutoreleasePool::drain();
    return 0;
}
