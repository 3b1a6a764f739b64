#pragma once

#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Small builders for level descriptions and level documents in tests.

inline ZDictionary* makeDescription(const std::vector<std::pair<std::string, std::string>>& entries)
{
    ZDictionary* d = ZDictionary::create();
    for (const auto& [key, value] : entries)
        d->setObjectForKey(ZString::createWithStdString(value), ZString::createWithStdString(key));
    return d;
}

/// The whole file as text; empty when it cannot be read.
inline std::string readTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The parsed document; the root stays alive as long as the document, which is autoreleased.
inline XMLNode* parseLevel(const std::string& xml)
{
    auto* document = new XMLDocument();
    document->init();
    document->autorelease();
    if (!document->parseData(ZData::createWithBytes(xml.data(), static_cast<int32_t>(xml.size()))))
        return nullptr;
    return document->root;
}

/// Scenes a test binary left in the autorelease pool go before the process's
/// statics do: their unload still reaches the service locator.
class PoolDrainEnvironment : public testing::Environment {
public:
    void TearDown() override { ZAutoreleasePool::drain(); }
};

inline const testing::Environment* const kPoolDrain = testing::AddGlobalTestEnvironment(new PoolDrainEnvironment());
