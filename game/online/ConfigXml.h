#pragma once

#include <cstdint>
#include <string>

class ConfigNameIndex;
class XMLNode;

/// Small readers over the configuration document shared by the sections.
namespace ConfigXml {

/// Ranges of the numbers the sections read: coins and other amounts, and the weights of a draw;
/// counts, levels and indices; energy; waits in seconds, minutes and days. Each lies far
/// beyond a served value and far below what overflows once multiplied or summed.
constexpr int32_t kMaxCoins = 1000000;
constexpr int32_t kMaxCount = 100000;
constexpr int32_t kMaxEnergy = 1000;
constexpr int32_t kMaxSeconds = 31536000;
constexpr int32_t kMaxMinutes = 525600;
constexpr int32_t kMaxDays = 365;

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
bool hasAttribute(const XMLNode* node, const char* name);
/// UTF-8 value, empty when missing.
std::string stringAttribute(const XMLNode* node, const char* name);
/// UTF-8 text, empty when there is none.
std::string text(const XMLNode* node);
/// Whether the node has text of at least one character.
bool hasText(const XMLNode* node);

} // namespace ConfigXml
