#pragma once

#include <cstdint>
#include <functional>

class BaseElement;
class XMLNode;

/// How element files reach the layers above the element tree: the text
/// subsystem installs `textFromXml`, the resource manager `loadedElement`.
/// In a bare element tree both are empty: "Text" nodes give no element and
/// no prototype is found.
struct ElementFactoryHooks {
    /// An autoreleased text element built from a "Text" node, or null.
    static inline std::function<BaseElement*(const XMLNode* node)> textFromXml;
    /// The prototype root element of a loaded element-file resource, else null; loads nothing.
    static inline std::function<BaseElement*(int64_t resource)> loadedElement;

    /// The installed hooks, null when none is installed.
    static BaseElement* createText(const XMLNode* node) { return textFromXml ? textFromXml(node) : nullptr; }
    static BaseElement* findLoadedElement(int64_t resource)
    {
        return loadedElement ? loadedElement(resource) : nullptr;
    }
};
