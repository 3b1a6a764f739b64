#include "game/map/LevelNode.h"

#include "game/map/MapValues.h"
#include "game/shell/GameProgress.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

#include <charconv>

namespace {

bool hasPrefix(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The 0-based index of one piece of a "pack-level" id; a missing piece is unparsed, a number outside
// 1..kMaxMapLevelNumber out of range (-1 for both).
int32_t indexFromPiece(const std::string& id, size_t begin, size_t end, bool& parsed, bool& inRange)
{
    if (begin > id.size()) {
        parsed = false;
        return -1;
    }
    const int64_t number = ZString::longLongValueOfUtf8(std::string_view(id).substr(begin, end - begin));
    if (number < 1 || number > kMaxMapLevelNumber) {
        inRange = false;
        return -1;
    }
    return static_cast<int32_t>(number - 1);
}

} // namespace

std::string LevelNode::stateKey(int32_t pack, int32_t level)
{
    // one allocation: every level of every load asks for its key
    char digits[2][12];
    char* const packEnd = std::to_chars(digits[0], digits[0] + 12, pack).ptr;
    char* const levelEnd = std::to_chars(digits[1], digits[1] + 12, level).ptr;
    std::string key;
    key.reserve(40);
    key.append("MAP_LEVEL_STATE_").append(digits[0], packEnd - digits[0]).append(1, '-').append(digits[1], levelEnd - digits[1]);
    return key;
}

void LevelNode::initWithXML(XMLNode* element)
{
    GraphNode::initWithXML(element);
    const std::string& id = getId();
    const size_t dash = id.find('-');
    const size_t secondDash = dash == std::string::npos ? std::string::npos : id.find('-', dash + 1);
    bool parsed = true;
    bool inRange = true;
    pack = indexFromPiece(id, 0, dash, parsed, inRange);
    level = indexFromPiece(id, dash == std::string::npos ? std::string::npos : dash + 1, secondDash, parsed, inRange);
    if (!parsed) {
        NX3::log(NX3::LogLevel::Warning, "MapStructure", "level id '%1' is not two numbers joined by '-'", id);
    } else if (!inRange) {
        NX3::log(NX3::LogLevel::Warning, "MapStructure", "level id '%1' names a number outside 1 to %2; read as no level", id,
            kMaxMapLevelNumber);
        pack = level = -1;
    }

    static ZString* const kWrapper = ZString::newWithUtf8("wrapper");
    const std::string look = element->getUtf8Attribute(kWrapper, "");
    if (hasPrefix(look, "skin1") || hasPrefix(look, "skin2")) {
        skin = hasPrefix(look, "skin2") ? 1 : 0;
        inverted = endsWith(look, "inverted");
    }

    // an opening cut short by the end of the last run is not shown again
    if ((pack == 0 && level == 0) || getState() == Opening)
        setState(Open);
}

int32_t LevelNode::getState() const
{
    return readState(stateKey(pack, level), Locked);
}

void LevelNode::setState(int32_t state)
{
    writeState(stateKey(pack, level), state, false);
}

void LevelNode::unlock(UnlockMethod)
{
    // a level unlocked elsewhere (a cloud restore, a bought pack) still opens on this map when its way gets here
    if (isLevelUnlocked(pack, level) && getState() != Locked)
        return;
    setState(Opening);
    setLevelUnlocked(pack, level, true);
    ProcessingQueue::instance()->add(this);
}

bool LevelNode::isNextLevelUnlocked()
{
    return isLevelUnlocked(pack, level);
}

void LevelNode::resetState()
{
    removeState(stateKey(pack, level));
}

void LevelNode::process(ProcessingQueue* queue)
{
    if (getState() != Opening) {
        queue->finish(this);
        return;
    }
    if (NodeView* shown = getView())
        shown->playOpening();
    else
        finishOpening();
}

void LevelNode::finishOpening()
{
    setState(Open);
    if (delegate)
        delegate->onLevelNodeOpened(this);
    ProcessingQueue::instance()->finish(this);
}
