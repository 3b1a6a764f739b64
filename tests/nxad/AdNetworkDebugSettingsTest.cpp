/*
 * Checks the debug switches for ad networks: enabled and loading flags per format, a container
 * over several networks, and the storage that collects them. Small networks with changeable names
 * and formats stand under the container, so the tests can see which calls reach the children and
 * which answers are remembered. Flags are set on one side, container or child, and read on the
 * other.
 */
#include "nxad/AdNetworkDebugSettings.h"

#include <gtest/gtest.h>

using nxad::AdFormat;
using nxad::AdFormats;

namespace {

class Network : public nxad::AdNetworkDebugSettingsCpp {
public:
    Network(std::string networkName, AdFormats formats)
        : networkName(std::move(networkName))
        , formats(std::move(formats))
    {
    }
    AdFormats supportedFormats() override { return formats; }
    std::string name() override { return networkName; }

    std::string networkName;
    AdFormats formats;
};

// Name and formats are plain fields, so a test can change them after first use and see whether the
// base class asks again.
class IndependentNetwork : public nxad::AdNetworkDebugSettingsPlatformIndependent {
public:
    AdFormats supportedFormats() override { return formats; }
    std::string name() override { return networkName; }
    std::string platformClassName() override { return "IndependentNetworkImpl"; }

    std::string networkName = "video";
    AdFormats formats {AdFormat::Interstitial};
};

// Makes the list of children public, so that a test can add a network after the container has
// answered.
class Aggregate : public nxad::AdNetworkDebugSettingsContainer {
public:
    using AdNetworkDebugSettingsContainer::AdNetworkDebugSettingsContainer;
    using AdNetworkDebugSettingsContainer::children;
    std::string name() override { return "all"; }
};

// The middle value is written as a number and is served by none of the networks here, so it also
// covers a format nobody supports.
const AdFormat kFormats[] = {AdFormat::Interstitial, AdFormat(1), AdFormat::Banner};

TEST(AdNetworkDebugSettings, DefaultsEnableEveryFormatAndLoadNone)
{
    Network network("server", {AdFormat::Banner});
    IndependentNetwork independent;
    // The casts give both pointers the common base type, which the braced list needs to loop over
    // them.
    for (nxad::AdNetworkDebugSettings* settings : {static_cast<nxad::AdNetworkDebugSettings*>(&network),
             static_cast<nxad::AdNetworkDebugSettings*>(&independent)}) {
        for (const AdFormat format : kFormats) {
            EXPECT_TRUE(settings->isEnabled(format));
            EXPECT_FALSE(settings->isLoading(format));
        }
    }
}

TEST(AdNetworkDebugSettings, ContainerReachesEveryNetworkOfAFormat)
{
    auto server = std::make_shared<Network>("server", AdFormats {AdFormat::Interstitial, AdFormat::Banner});
    auto video = std::make_shared<Network>("video", AdFormats {AdFormat::Interstitial});
    Aggregate all({server, video});

    // Switching a format off on the container switches it off in both children. Banner is served
    // by the first network alone and stays on, so the container still reports it as enabled.
    all.setEnabled(AdFormat::Interstitial, false);
    EXPECT_FALSE(server->isEnabled(AdFormat::Interstitial));
    EXPECT_FALSE(video->isEnabled(AdFormat::Interstitial));
    EXPECT_TRUE(server->isEnabled(AdFormat::Banner));
    EXPECT_FALSE(all.isEnabled(AdFormat::Interstitial));
    EXPECT_TRUE(all.isEnabled(AdFormat::Banner));

    EXPECT_FALSE(all.isLoading(AdFormat::Interstitial));
    // One loading child is enough for the container to report loading.
    video->setLoading(AdFormat::Interstitial, true);
    EXPECT_TRUE(all.isLoading(AdFormat::Interstitial));
    // Unlike setEnabled, this does not reach the children: the video network's own flag stays
    // true.
    all.setLoading(AdFormat::Interstitial, false);
    EXPECT_TRUE(video->isLoading(AdFormat::Interstitial));
    // a format no child serves
    EXPECT_FALSE(all.isEnabled(AdFormat(1)));
}

TEST(AdNetworkDebugSettings, ContainerFormatsAreComputedOnce)
{
    Aggregate all({std::make_shared<Network>("video", AdFormats {AdFormat::Interstitial})});
    EXPECT_EQ(all.supportedFormats(), AdFormats {AdFormat::Interstitial});
    // The formats were worked out by the call above and kept, so a child added afterwards does not
    // bring Banner into the answer.
    all.children.push_back(std::make_shared<Network>("server", AdFormats {AdFormat::Banner}));
    EXPECT_EQ(all.supportedFormats(), AdFormats {AdFormat::Interstitial});
}

TEST(AdNetworkDebugSettings, IndependentNetworkKeepsItsFirstNameAndFormats)
{
    IndependentNetwork network;
    // This first use fixes the name and formats under which the flag is kept. After the changes
    // below, Interstitial is still found as disabled, although the network now names Banner as its
    // format.
    network.setEnabled(AdFormat::Interstitial, false);
    network.formats = {AdFormat::Banner};
    network.networkName = "renamed";
    EXPECT_FALSE(network.isEnabled(AdFormat::Interstitial));
    // the container still sees the network's own answers
    Aggregate all({std::shared_ptr<nxad::AdNetworkDebugSettings>(&network, [](auto*) { })});
    EXPECT_EQ(all.supportedFormats(), AdFormats {AdFormat::Banner});
}

TEST(AdNetworkDebugSettingsStorage, KeepsNetworksAndIgnoresNull)
{
    nxad::AdNetworkDebugSettingsStorage storage;
    // A null entry is dropped, so the list below holds one network and its first element can be
    // used without a check.
    storage.addSettings(nullptr);
    storage.addSettings(std::make_shared<Network>("server", AdFormats {AdFormat::Banner}));
    ASSERT_EQ(storage.settings().size(), 1u);
    EXPECT_EQ(storage.settings()[0]->name(), "server");
    // Two calls must give the same storage, or networks added through one would be missing from
    // the other.
    EXPECT_EQ(nxad::AdNetworkDebugSettingsStorage::instance(), nxad::AdNetworkDebugSettingsStorage::instance());
}

} // namespace
