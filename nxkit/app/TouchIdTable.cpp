/*
 * Maps platform fingers to small ids that stay fixed while a finger is down. With fingers A and B
 * down as 0 and 1, lifting A and adding C gives C the id 2; once all are up, counting restarts at
 * 0.
 */
#include "nxkit/app/TouchIdTable.h"

namespace NX {

int32_t TouchIdTable::began(int64_t finger)
{
    const auto it = ids.find(finger);
    if (it != ids.end())
        return it->second;
    ids[finger] = nextId;
    return nextId++;
}

int32_t TouchIdTable::find(int64_t finger) const
{
    const auto it = ids.find(finger);
    return it == ids.end() ? -1 : it->second;
}

int32_t TouchIdTable::ended(int64_t finger)
{
    const auto it = ids.find(finger);
    if (it == ids.end())
        return -1;
    const int32_t id = it->second;
    ids.erase(it);
    if (ids.empty())
        nextId = 0;
    return id;
}

void TouchIdTable::cancelAll()
{
    ids.clear();
    nextId = 0;
}

} // namespace NX
