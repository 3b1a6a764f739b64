#pragma once

#include <cstdint>
#include <string>

class XMLNode;

/// Small readers over the configuration document shared by the sections.
namespace ConfigXml {

/// Depth-first search of the subtree, the node itself excluded; null without a root.
XMLNode* find(const XMLNode* root, const char* name);
/// A direct child; null without a node.
XMLNode* child(const XMLNode* node, const char* name);
/// The DOM's integer reader: the default when missing, 0 for text that is not a number.
int32_t intAttribute(const XMLNode* node, const char* name, int32_t defaultValue);
bool hasAttribute(const XMLNode* node, const char* name);
/// UTF-8 value, empty when missing.
std::string stringAttribute(const XMLNode* node, const char* name);
/// UTF-8 text, empty when there is none.
std::string text(const XMLNode* node);
/// Whether the node has text of at least one character.
bool hasText(const XMLNode* node);

} // namespace ConfigXml
