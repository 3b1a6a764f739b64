#pragma once

#include "nxkit/platform/ios/XMLDomLoaderDelegate.h"

#include <functional>
#include <utility>

/// A member that hears an XML loader for its owner, so the owner need not be a loader's delegate itself.
class XMLDomLoaderCallback : public XMLDomLoaderDelegate {
public:
    using Loaded = std::function<void(XMLNode* root, ZString* source, bool success)>;
    explicit XMLDomLoaderCallback(Loaded loaded) : loaded(std::move(loaded)) {}

    void xmlLoaded(XMLNode* root, ZString* source, bool success) override { loaded(root, source, success); }

private:
    Loaded loaded;
};
