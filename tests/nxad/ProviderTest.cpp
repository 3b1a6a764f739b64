/*
 * Checks the queue rules of Provider and of ProviderWithCondition, which puts a condition in front
 * of another provider. Requests wait in order, one load runs at a time for the head, and a
 * delivery or failure answers the head before the next load starts. The scripts answer loads by
 * hand and the journal records starts, aborts, answers and the death of untaken deliveries, so
 * both the number and the order of answers are compared.
 */
#include "nxad/ProviderWithCondition.h"

#include "FakeAds.h"

#include <gtest/gtest.h>

namespace {

// Requesters outlive the providers, whose destruction still answers them.
struct ProviderFixture {
    Journal journal;
    NamedRequester<Ad> a {journal, "A"};
    NamedRequester<Ad> b {journal, "B"};
    NamedRequester<Ad> c {journal, "C"};
    std::unique_ptr<ManualProvider<Ad>> provider = std::make_unique<ManualProvider<Ad>>(journal);
    // Owned by the wrapper once wrap() has run, so it must not be used after the wrapper is reset.
    ManualProvider<Ad>* inner = nullptr;
    bool condition = true;
    std::unique_ptr<nxad::ProviderWithCondition<Ad>> wrapper;

    void deliver(int id) { provider->deliver(std::make_unique<Ad>(journal, id)); }
    void deliverInner(int id) { inner->deliver(std::make_unique<Ad>(journal, id)); }
    void wrap()
    {
        auto wrapped = std::make_unique<ManualProvider<Ad>>(journal, "inner");
        inner = wrapped.get();
        // The condition is read from the fixture when the wrapper asks for it, so a script can
        // change it after wrap().
        wrapper = std::make_unique<nxad::ProviderWithCondition<Ad>>(std::move(wrapped), [this] { return condition; });
    }
};

// A script and the journal it must leave. Expectations inside a script check return values and
// whether a provider is busy, which the journal does not show.
struct ProviderCase {
    const char* name;
    std::function<void(ProviderFixture&)> script;
    Journal expected;
};

const ProviderCase kProviderCases[] = {
    {"delivery nobody waits for is destroyed",
        [](ProviderFixture& f) { f.deliver(1); },
        {"destroyed 1"}},
    {"one requester queued twice gets two answers in order",
        [](ProviderFixture& f) {
            f.provider->request(&f.a);
            // The second entry is kept, not merged with the first: delivery 1 answers the first,
            // and the failure of the load that follows answers the second.
            f.provider->request(&f.a);
            f.deliver(1);
            f.provider->fail();
        },
        // the next load starts before the untaken delivery is destroyed
        {"start", "A received 1", "start", "destroyed 1", "A failed"}},
    {"a taken delivery is not destroyed by the provider",
        [](ProviderFixture& f) {
            // Moving the object out of the reference leaves the provider with nothing to destroy,
            // so the journal ends at "kept 1". The ad dies later, with the requester.
            f.a.keep = true;
            f.provider->request(&f.a);
            f.deliver(1);
            note(f.journal, "kept ", f.a.kept.size());
        },
        {"start", "A received 1", "kept 1"}},
    {"cancelling a waiting entry answers it at once",
        [](ProviderFixture& f) {
            f.provider->request(&f.a);
            f.provider->request(&f.b);
            f.provider->request(&f.c);
            // B is waiting, not served, so there is no abort: the load running for A goes on and
            // B's place in the queue is simply gone when delivery 2 comes.
            EXPECT_TRUE(f.provider->cancelRequest(&f.b));
            f.deliver(1);
            f.deliver(2);
        },
        {"start", "B failed", "A received 1", "start", "destroyed 1", "C received 2", "destroyed 2"}},
    {"cancelling the head aborts it and serves the next",
        [](ProviderFixture& f) {
            f.provider->request(&f.a);
            f.provider->request(&f.b);
            // The abort itself fails the request here. That answer must take A off the queue once
            // and let the load for B start.
            EXPECT_TRUE(f.provider->cancelRequest(&f.a));
        },
        {"start", "abort", "A failed", "start"}},
    {"cancelling the head whose abort does not answer still fails it once",
        [](ProviderFixture& f) {
            // Now the abort stays silent, so the provider has to fail A itself. The journal is the
            // same as when the abort answers, with one "A failed" either way.
            f.provider->abortAnswers = false;
            f.provider->request(&f.a);
            f.provider->request(&f.b);
            EXPECT_TRUE(f.provider->cancelRequest(&f.a));
        },
        {"start", "abort", "A failed", "start"}},
    {"cancelling a requester that is not queued does nothing",
        [](ProviderFixture& f) { EXPECT_FALSE(f.provider->cancelRequest(&f.a)); },
        {}},
    {"removing the served requester cancels it and drops its other entries",
        [](ProviderFixture& f) {
            f.provider->request(&f.a);
            f.provider->request(&f.b);
            f.provider->request(&f.a);
            // The queue is A, B, A. The served entry is aborted and failed, while the last one
            // goes without an answer, so after B's delivery nothing is left to load.
            EXPECT_TRUE(f.provider->removeRequester(&f.a));
            f.deliver(1);
            EXPECT_FALSE(f.provider->isBusy());
        },
        {"start", "abort", "A failed", "start", "B received 1", "destroyed 1"}},
    {"removing a waiting requester tells nobody",
        [](ProviderFixture& f) {
            f.provider->request(&f.a);
            f.provider->request(&f.b);
            // Unlike cancelRequest, which would fail B at once, this drops the entry without
            // calling the requester.
            EXPECT_TRUE(f.provider->removeRequester(&f.b));
            f.deliver(1);
            EXPECT_FALSE(f.provider->isBusy());
        },
        {"start", "A received 1", "destroyed 1"}},
    {"a request made from onFailed starts after the callback",
        [](ProviderFixture& f) {
            // The flag lets the hook ask again just once. "A back" before the second "start" shows
            // that a request made inside the callback is queued and its load waits until the
            // callback returns.
            f.a.onFailedHook = [&f, again = true]() mutable {
                if (again) {
                    again = false;
                    f.provider->request(&f.a);
                    note(f.journal, "A back");
                }
            };
            f.provider->request(&f.a);
            f.provider->fail();
        },
        {"start", "A failed", "A back", "start"}},
    {"destruction answers the waiting requesters head first",
        [](ProviderFixture& f) {
            f.provider->request(&f.a);
            f.provider->request(&f.b);
            // No "abort" is noted: once the base destructor runs, the ManualProvider part is gone
            // and its abortRequest can no longer be reached.
            f.provider.reset();
        },
        {"start", "A failed", "B failed"}},
    {"a false condition fails inside request and never asks the wrapped provider",
        [](ProviderFixture& f) {
            f.wrap();
            f.condition = false;
            // The refusal comes before request() returns and leaves nothing queued; the missing
            // "inner start" shows that the wrapped provider was not asked.
            f.wrapper->request(&f.a);
            note(f.journal, "returned");
            EXPECT_FALSE(f.wrapper->isBusy());
        },
        {"A failed", "returned"}},
    {"a true condition passes the wrapped delivery to the asker",
        [](ProviderFixture& f) {
            f.wrap();
            f.wrapper->request(&f.a);
            // The delivery crosses two providers but is destroyed once, and both must be idle
            // afterwards.
            f.deliverInner(1);
            EXPECT_FALSE(f.wrapper->isBusy());
            EXPECT_FALSE(f.inner->isBusy());
        },
        {"inner start", "A received 1", "destroyed 1"}},
    {"cancelling through the wrapper aborts the wrapped load",
        [](ProviderFixture& f) {
            f.wrap();
            f.wrapper->request(&f.a);
            // The wrapped load's failure and the wrapper's own cancel must add up to a single "A
            // failed".
            f.wrapper->cancelRequest(&f.a);
            EXPECT_FALSE(f.wrapper->isBusy());
        },
        {"inner start", "inner abort", "A failed"}},
    {"destroying a serving wrapper fails everyone it queued, head first",
        [](ProviderFixture& f) {
            f.wrap();
            f.wrapper->request(&f.a);
            f.wrapper->request(&f.b);
            // The running load is aborted through the wrapped provider, which is still whole at
            // this point. B is failed without a load of its own, so there is no second "inner
            // start".
            f.wrapper.reset();
        },
        {"inner start", "inner abort", "A failed", "B failed"}},
};

TEST(Provider, AnswersEveryQueueEntryOnce)
{
    for (const ProviderCase& c : kProviderCases) {
        SCOPED_TRACE(c.name);
        ProviderFixture fixture;
        c.script(fixture);
        EXPECT_EQ(fixture.journal, c.expected);
    }
}

TEST(Provider, WrapperDescribesThroughTheWrappedProvider)
{
    ProviderFixture f;
    f.wrap();
    // Set on the wrapper and read from both, so a description given to either side of the wrapping
    // is not lost on the other.
    f.wrapper->setDescription(std::string("direct"));
    EXPECT_EQ(f.inner->getDescription(), NX3::Any(std::string("direct")));
    EXPECT_EQ(f.wrapper->getDescription(), NX3::Any(std::string("direct")));
}

} // namespace
