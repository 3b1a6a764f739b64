// Bytes through the digest-verified loader twice: as a whole file (the header checks) and
// as a payload the harness signs with the loader's key, so mutations reach the parser.
#include "SignedFile.h"
#include "game/shell/HashedXMLDomLoader.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/XMLDomLoaderDelegate.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Runs each input through one HashedXMLDomLoader twice, first as the raw file and then signed with
// kKey. The Owner is both the loader's password source and its delegate: it hands out the key that
// signedFile also gets, and records each report for load and the entry point to check. Loader and
// Owner live for the process, so their state carries over from input to input.
const char* const kKey = "fuzz-key";

class Owner : public HashedXMLDomLoader::PasswordGenerator, public XMLDomLoaderDelegate {
public:
    ZString* generatePassword() override { return ZString::createWithUtf8(kKey); }
    void xmlLoaded(XMLNode* root, ZString*, bool success) override
    {
        ++calls;
        if (root && !success) {
            std::fprintf(stderr, "a root arrived with a failed load\n");
            std::abort();
        }
        lastSuccess = success;
    }
    int calls = 0;
    bool lastSuccess = false;
};

void load(HashedXMLDomLoader* loader, Owner& owner, const std::string& file)
{
    // Compared as a difference because calls keeps growing over all inputs. The report must come
    // before dataLoaded returns: none, a late one or a second one aborts.
    const int before = owner.calls;
    loader->dataLoaded(ZData::createWithBytes(file.data(), static_cast<int32_t>(file.size())),
                       ZString::createWithUtf8("fuzz.xml"), true);
    if (owner.calls != before + 1) {
        std::fprintf(stderr, "one load, %d reports\n", owner.calls - before);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // TinyXML recurses once per nesting level
    if (size > 64 * 1024)
        return 0;
    static Owner owner;
    static HashedXMLDomLoader* const loader = [] {
        auto* made = (new HashedXMLDomLoader())->initWithPasswordGenerator(&owner);
        made->xmlDelegate = &owner;
        return made;
    }();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    load(loader, owner, bytes);
    load(loader, owner, signedFile(kKey, bytes));
    // Each report overwrites lastSuccess, so this judges the signed load only. Success is demanded
    // even when the payload is no XML; a null root is fine then.
    if (!owner.lastSuccess) {
        std::fprintf(stderr, "a payload signed with the key was refused\n");
        std::abort();
    }
    ZAutoreleasePool::drain(ZAutoreleasePool::shared());
    return 0;
}
