#include "nxkit/core/Services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> released;

struct Logged {
    explicit Logged(std::string name)
        : name(std::move(name))
    {
    }
    virtual ~Logged() { released.push_back(name); }
    std::string name;
};
struct ServiceA : Logged {
    using Logged::Logged;
};
struct ServiceB : Logged {
    using Logged::Logged;
};
struct ServiceC : Logged {
    using Logged::Logged;
};
struct NeverRegistered { };

class ServicesTest : public testing::Test {
protected:
    void SetUp() override { released.clear(); }
    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
};

TEST(TypeIndex, DenseAndCountedSeparatelyForServicesAndEvents)
{
    struct FreshService1 { };
    struct FreshService2 { };
    struct FreshService3 { };
    struct FreshEvent1 { };
    struct FreshEvent2 { };

    const uint32_t s1 = NX3::serviceTypeIndex<FreshService1>();
    const uint32_t e1 = NX3::eventTypeIndex<FreshEvent1>();
    const uint32_t s2 = NX3::serviceTypeIndex<FreshService2>();
    const uint32_t e2 = NX3::eventTypeIndex<FreshEvent2>();
    const uint32_t s3 = NX3::serviceTypeIndex<FreshService3>();

    EXPECT_EQ(s2, s1 + 1);
    EXPECT_EQ(s3, s2 + 1);
    EXPECT_EQ(e2, e1 + 1);
    EXPECT_EQ(s1, NX3::serviceTypeIndex<FreshService1>()) << "drawn once";
    EXPECT_EQ(e1, NX3::eventTypeIndex<FreshEvent1>());
}

TEST_F(ServicesTest, GetReturnsTheRegisteredServiceOrNothing)
{
    EXPECT_EQ(nullptr, services->get<NeverRegistered>());
    EXPECT_EQ(nullptr, services->get<ServiceA>());

    auto a = std::make_shared<ServiceA>("A");
    services->set(a);
    EXPECT_EQ(a, services->get<ServiceA>());
    EXPECT_EQ(nullptr, services->get<ServiceB>());
    EXPECT_EQ(nullptr, services->get<NeverRegistered>());
}

TEST_F(ServicesTest, ReplacingReleasesTheFirstAndKeepsItsPlace)
{
    services->set(std::make_shared<ServiceA>("A"));
    services->set(std::make_shared<ServiceB>("B"));
    services->set(std::make_shared<ServiceC>("C"));
    services->set(std::make_shared<ServiceA>("A2"));
    EXPECT_EQ((std::vector<std::string> { "A" }), released);
    EXPECT_EQ("A2", services->get<ServiceA>()->name);

    services->releaseAll();
    EXPECT_EQ((std::vector<std::string> { "A", "C", "B", "A2" }), released);
    EXPECT_EQ(nullptr, services->get<ServiceA>());
    EXPECT_EQ(nullptr, services->get<ServiceB>());
    EXPECT_EQ(nullptr, services->get<ServiceC>());
}

TEST_F(ServicesTest, ServiceHeldElsewhereOutlivesReleaseAll)
{
    auto b = std::make_shared<ServiceB>("B");
    services->set(b);
    services->releaseAll();
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(nullptr, services->get<ServiceB>());
    b.reset();
    EXPECT_EQ((std::vector<std::string> { "B" }), released);
}

TEST_F(ServicesTest, ReleaseAllTwiceReleasesOnce)
{
    services->set(std::make_shared<ServiceA>("A"));
    services->releaseAll();
    services->releaseAll();
    EXPECT_EQ((std::vector<std::string> { "A" }), released);
}

TEST_F(ServicesTest, DestructionReleasesFromTheHighestTypeIndexDown)
{
    struct Low : Logged {
        using Logged::Logged;
    };
    struct High : Logged {
        using Logged::Logged;
    };
    const uint32_t low = NX3::serviceTypeIndex<Low>();
    const uint32_t high = NX3::serviceTypeIndex<High>();
    ASSERT_LT(low, high);
    services->set(std::make_shared<High>("high"));
    services->set(std::make_shared<Low>("low"));
    services.reset();
    EXPECT_EQ((std::vector<std::string> { "high", "low" }), released);
}

TEST_F(ServicesTest, DyingServiceSeesItselfUnregistered)
{
    struct LooksUp {
        LooksUp(NX3::Services* services, bool* foundItself)
            : services(services)
            , foundItself(foundItself)
        {
        }
        ~LooksUp() { *foundItself = services->get<LooksUp>() != nullptr; }
        NX3::Services* services;
        bool* foundItself;
    };
    bool foundItself = true;
    services->set(std::make_shared<LooksUp>(services.get(), &foundItself));
    services->releaseAll();
    EXPECT_FALSE(foundItself);
}

TEST(ServicesInstance, IsOneProcessWideLocator)
{
    EXPECT_NE(nullptr, NX3::Services::instance());
    EXPECT_EQ(NX3::Services::instance(), NX3::Services::instance());
}

} // namespace
