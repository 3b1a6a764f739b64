// Replies of the progress server: the friends reply through its parse and every
// record's reads, and the registration reply through the requester's completion.
#include "game/online/SocialProgressData.h"
#include "game/online/SocialProgressProvider.h"
#include "game/online/UuidRequester.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// The same bytes serve as two different replies: first as a friends reply, whose records are each
// read through all their getters used here, then as a registration reply given straight to the
// shared requester. The pool is drained once both are done.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The size is cast to int32_t further down, so larger input is turned away first.
    if (size > INT32_MAX)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ZArray<SocialProgressData>* records = ZArray<SocialProgressData>::create();
    SocialProgressProvider::parseFriendsReply(bytes, records);
    for (int32_t i = 0; i < records->count(); ++i) {
        SocialProgressData* record = records->objectAtIndex(i);
        // Both loops run one step past each end, from -1 up to the count itself, and a score
        // outside the range must read as 0.
        for (int32_t pack = -1; pack <= ProgressData::kPacks; ++pack) {
            for (int32_t level = -1; level <= ProgressData::kLevels; ++level) {
                if (!ProgressData::isLevelInRange(pack, level) && record->levelScore(pack, level) != 0)
                    std::abort();
            }
        }
        record->accountId("facebook");
        record->hatCode();
    }
    ZData* reply = ZData::createWithBytes(data, static_cast<int32_t>(size));
    UuidRequester::instance()->loaderFinished(reply, ZString::createWithUtf8("https://progress.invalid/registration"), true);
    ZAutoreleasePool::drain();
    return 0;
}
