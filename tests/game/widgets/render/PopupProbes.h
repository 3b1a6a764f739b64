#pragma once

// What popup tests read back from a built popup: the delegate's calls, the elements of a kind and the label texts.

#include "nxkit/core/ZString.h"
#include "nxkit/text/TextElement.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/PopupDelegate.h"

#include <string>
#include <vector>

struct RecordingPopupDelegate : PopupDelegate {
    void popupDismissed(Popup*) override { events.push_back("hidden"); }
    void popupCloseButtonPressed(Popup*) override { events.push_back("close"); }
    void popupCustomButtonPressed(Popup*, int32_t id) override { events.push_back("button " + std::to_string(id)); }
    std::vector<std::string> events;
};

/// The elements of type T in the tree, depth first, the root included.
template <typename T>
void collectElements(BaseElement* element, std::vector<T*>& found)
{
    if (auto* match = dynamic_cast<T*>(element))
        found.push_back(match);
    for (int32_t i = 0; i < element->childrenCount(); ++i)
        if (BaseElement* child = element->getChild(i))
            collectElements(child, found);
}

/// The elements shown inline in the tree's labels, in tree order.
inline std::vector<BaseElement*> embeddedElements(BaseElement* root)
{
    std::vector<NX::TextElement*> found;
    collectElements(root, found);
    std::vector<BaseElement*> out;
    for (NX::TextElement* t : found)
        if (t->getEmbeddedElements())
            for (const auto& entry : t->getEmbeddedElements()->entries)
                out.push_back(entry.element.get());
    return out;
}

/// Every label's text in tree order, without the placeholders of embedded elements and trailing spaces.
inline std::vector<std::string> labelTexts(BaseElement* root)
{
    std::vector<NX::TextElement*> found;
    collectElements(root, found);
    std::vector<std::string> out;
    for (NX::TextElement* t : found) {
        std::string text = NX::formattedTextToString(t->text.runs)->getUtf8String();
        // embedded element i stands as U+E000 + i, three bytes that begin with 0xEE
        for (size_t at; (at = text.find('\xEE')) != std::string::npos;)
            text.erase(at, 3);
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        out.push_back(text);
    }
    return out;
}
