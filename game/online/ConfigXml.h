#pragma once

#include "nxkit/core/RangedNumber.h"

#include <cstdint>
#include <string>

class ConfigNameIndex;
class XMLNode;

/// Small readers over the configuration document shared by the sections.
namespace ConfigXml {

/// The shared ranges of the numbers the sections read (see RangedNumber.h).
using NX3::RangedNumber::kMaxCoins;
using NX3::RangedNumber::kMaxCount;
using NX3::RangedNumber::kMaxDays;
using NX3::RangedNumber::kMaxEnergy;
using NX3::RangedNumber::kMaxMinutes;
using NX3::RangedNumber::kMaxSeconds;

/// Depth-first search of the subtree, the node itself excluded; null without a root. On the root of the index
/// in force on this thread, a look-up in it.
XMLNode* find(const XMLNode* root, const char* name);
/// Puts an index (or none) in force on this thread while it lives, and the one before back after.
class IndexScope {
public:
    explicit IndexScope(const ConfigNameIndex* index);
    ~IndexScope();
    IndexScope(const IndexScope&) = delete;
    IndexScope& operator=(const IndexScope&) = delete;

private:
    const ConfigNameIndex* previous = nullptr;
};
/// A direct child; null without a node.
XMLNode* child(const XMLNode* node, const char* name);
/// The DOM's integer reader, clamped into min..max with a log line naming the node, the
/// attribute and the value: the default when missing, 0 for text that is not a number.
int32_t intAttribute(const XMLNode* node, const char* name, int32_t defaultValue, int32_t min, int32_t max);
/// The same for a number.
float floatAttribute(const XMLNode* node, const char* name, float defaultValue, float min, float max);
/// The node's text as a whole number, clamped the same way: the default without a node.
int32_t intText(const XMLNode* node, int32_t defaultValue, int32_t min, int32_t max);
bool hasAttribute(const XMLNode* node, const char* name);
/// UTF-8 value, empty when missing.
std::string stringAttribute(const XMLNode* node, const char* name);
/// UTF-8 text, empty when there is none.
std::string text(const XMLNode* node);
/// Whether the node has text of at least one character.
bool hasText(const XMLNode* node);

} // namespace ConfigXml
