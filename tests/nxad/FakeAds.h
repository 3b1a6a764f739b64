#pragma once

#include "nxad/AdBanner.h"
#include "nxad/Interstitial.h"
#include "nxad/Provider.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// What happened, in order, as short lines the tests compare whole.
using Journal = std::vector<std::string>;

template <typename... Parts>
void note(Journal& journal, const Parts&... parts)
{
    std::ostringstream line;
    (line << ... << parts);
    journal.push_back(line.str());
}

// A provider whose loads the test answers by hand.
template <typename T>
class ManualProvider : public nxad::DescribedProvider<T> {
public:
    ManualProvider(Journal& journal, std::string name = "")
        : journal(journal)
        , prefix(name.empty() ? "" : name + " ")
    {
    }

    using nxad::Provider<T>::deliver;
    using nxad::Provider<T>::fail;

    // false: an abort the network cannot answer itself
    bool abortAnswers = true;

protected:
    void startRequest() override { note(journal, prefix, "start"); }
    void abortRequest() override
    {
        note(journal, prefix, "abort");
        if (abortAnswers) {
            this->fail();
        }
    }

private:
    Journal& journal;
    std::string prefix;
};

// Says when it dies, so the tests see who destroyed a delivery.
struct Ad {
    Ad(Journal& journal, int id)
        : journal(journal)
        , id(id)
    {
    }
    ~Ad() { note(journal, "destroyed ", id); }
    Journal& journal;
    int id;
};

inline std::string label(const Ad& ad) { return std::to_string(ad.id); }

inline std::string label(const nxad::Interstitial& interstitial)
{
    std::ostringstream text;
    text << interstitial.description;
    return text.str();
}

// A requester that notes its answers and may keep what it receives.
template <typename T>
class NamedRequester : public nxad::Requester<T> {
public:
    NamedRequester(Journal& journal, std::string name)
        : journal(journal)
        , name(std::move(name))
    {
    }
    void onReceived(std::unique_ptr<T>& object) override
    {
        note(journal, name, " received ", label(*object));
        if (keep) {
            kept.push_back(std::move(object));
        }
    }
    void onFailed() override
    {
        note(journal, name, " failed");
        if (onFailedHook) {
            onFailedHook();
        }
    }

    bool keep = false;
    std::vector<std::unique_ptr<T>> kept;
    std::function<void()> onFailedHook;

private:
    Journal& journal;
    std::string name;
};

// An interstitial the test makes report.
class FakeInterstitial : public nxad::Interstitial {
public:
    FakeInterstitial(Journal& journal, NX3::Any description)
        : nxad::Interstitial(std::move(description))
        , journal(journal)
    {
    }
    void show() override { note(journal, "interstitial show ", description); }
    bool isValid() override { return valid; }

    void reportWillBeShown() { notify([this](nxad::InterstitialObserver* o) { o->onInterstitialWillBeShown(this); }); }
    void reportPressed() { notify([this](nxad::InterstitialObserver* o) { o->onInterstitialWasPressed(this); }); }
    void reportShown(bool completed)
    {
        notify([this, completed](nxad::InterstitialObserver* o) { o->onInterstitialWasShown(this, completed); });
    }
    void reportError() { notify([this](nxad::InterstitialObserver* o) { o->onInterstitialError(this); }); }

    bool valid = true;

private:
    Journal& journal;
};

// How a launched video ends: never asked for, watched to its end, closed before its end, or broken off.
enum class VideoEnd { NotAsked, Watched, Skipped, Failed };

// The reports the video sends for that end.
inline void endVideo(FakeInterstitial* video, VideoEnd end)
{
    if (video == nullptr || end == VideoEnd::NotAsked) {
        return;
    }
    if (end == VideoEnd::Failed) {
        video->reportError();
        return;
    }
    video->reportWillBeShown();
    video->reportShown(end == VideoEnd::Watched);
}

// A banner with a switchable validity.
class FakeBanner : public nxad::AdBanner {
public:
    explicit FakeBanner(std::string description)
        : description(std::move(description))
    {
    }
    void show(bool) override { }
    void hide(bool) override { }
    bool isValid() override { return valid; }
    std::string getDescription() override { return description; }
    void hideAndInvalidate() override { valid = false; }

    bool valid = true;

private:
    std::string description;
};
