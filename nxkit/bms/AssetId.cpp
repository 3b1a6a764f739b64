/*
 * Refuses an empty, overlong or dot-led id first, then tests each character against plain ASCII
 * ranges, so slashes and non-ASCII bytes fail whatever the locale.
 */
#include "nxkit/bms/AssetId.h"

namespace NX3::Bms {

bool isAcceptableAssetId(const std::string& id)
{
    if (id.empty() || id.size() > 128 || id.front() == '.') {
        return false;
    }
    for (const char c : id) {
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '.' && c != '_' && c != '-') {
            return false;
        }
    }
    return true;
}

} // namespace NX3::Bms
