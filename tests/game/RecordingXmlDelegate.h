#pragma once

#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/XMLDomLoaderDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/// Keeps what each `xmlLoaded` call brought: the root's name ("" for none), source and flag.
class RecordingXmlDelegate : public XMLDomLoaderDelegate {
public:
    struct Call {
        std::string rootName;
        std::string source;
        bool success = false;
    };

    void xmlLoaded(XMLNode* root, ZString* source, bool success) override
    {
        calls.push_back({root ? root->name->getUtf8String() : "", source ? source->getUtf8String() : "", success});
        lastRoot = root;
    }

    /// Exactly one call since the calls were last cleared, bringing these.
    void expectOneCall(const std::string& rootName, const std::string& source, bool success) const
    {
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].rootName, rootName);
        EXPECT_EQ(calls[0].source, source);
        EXPECT_EQ(calls[0].success, success);
    }

    std::vector<Call> calls;
    XMLNode* lastRoot = nullptr;
};
