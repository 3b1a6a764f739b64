/*
 * Drives small worlds of round elements through the shared contact and destruction listeners and
 * checks who is told what, and in which order. A contact passes from Box2D to the listener, which
 * finds the elements owning the two bodies and walks its delegates until one returns true. The
 * recording delegates here write down what they hear, and some change the registrations during a
 * call. Both listeners are single shared instances, so registrations outlive a test unless they
 * are cleared.
 */
#include "game/scene/ContactListener.h"

#include "game/elements/SingleBodyObject.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/DestructionListener.h"
#include "nxkit/core/ZAutoreleasePool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// An element with a body and a type code, outside any scene.
class Ball : public SingleBodyObject {
public:
    // Makes an element that the listener can trace from its body: without setBody the body has no
    // owner and its contacts go unreported. The radius is 0.1 m, so two balls touch when their
    // centres are 0.2 m apart. The caller gets a pointer it does not own.
    static Ball* create(b2World* world, int32_t typeCode, float x, float y, b2BodyType bodyType)
    {
        auto* ball = new Ball();
        ball->initWithWorld(world, 0);
        b2BodyDef def;
        def.type = bodyType;
        def.position.Set(x, y);
        b2Body* body = world->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.1f;
        body->CreateFixture(&circle, 1.0f);
        ball->setBody(body);
        ball->type = typeCode;
        // The pool now holds the reference, so the ball lives until the pool is drained.
        ball->autorelease();
        return ball;
    }
};

// Logs contacts under its name. Begin and end notes share one list, which lets a test compare
// their order, and the value of stop is what preSolve returns.
struct Recorder : ContactPreSolveDelegate, ContactPostSolveDelegate, ContactFinishedDelegate {
    explicit Recorder(std::string n, bool stop = false) : name(std::move(n)), stops(stop) {}
    // Despite its name, this is called when a contact begins and not for each step that it lasts:
    // the tests below see a single call over 30 steps.
    bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact*) override
    {
        seen.push_back("begin " + name);
        firsts.push_back(first->type);
        seconds.push_back(second->type);
        // Runs inside the listener's walk, so a test can change the registrations while they are
        // being gone through.
        if (onBegin)
            onBegin();
        return stops;
    }
    bool postSolve(SingleBodyObject*, SingleBodyObject*, b2Contact*, const b2ContactImpulse* impulse) override
    {
        // Only the first contact point is kept; the tests need no more than one value for each
        // call.
        impulses.push_back(impulse->normalImpulses[0]);
        return false;
    }
    bool contactFinished(SingleBodyObject*, SingleBodyObject*, b2Contact*) override
    {
        seen.push_back("end " + name);
        return false;
    }
    std::string name;
    bool stops;
    std::vector<std::string> seen;
    std::vector<int32_t> firsts;
    std::vector<int32_t> seconds;
    std::vector<float> impulses;
    std::function<void()> onBegin;
};

// Installs the shared listener in a world of its own and clears it at both ends, so no delegate
// from one test is called in the next.
struct ContactWorld {
    ContactWorld()
    {
        ContactListener::instance()->clear();
        world.SetContactListener(ContactListener::instance());
    }
    ~ContactWorld()
    {
        // This has to come before the drain. Destroying a body ends its touching contacts, and
        // Box2D reports that to the listener, while the test's delegates, declared after this
        // object, are already gone.
        ContactListener::instance()->clear();
        // the elements destroy their bodies while the world still exists
        ZAutoreleasePool::drain();
    }
    void step(int n)
    {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60.0f, 15, 30);
    }
    b2World world{b2Vec2(0.0f, 10.0f)};
};

} // namespace

// The creation order and positions are the same in both rows and only the type codes change
// places. One of the two rows therefore needs the elements swapped relative to Box2D's fixtures A
// and B.
TEST(ContactListener, HandsTheSmallerTypeCodeFirstWhicheverFixtureBox2DListsFirst)
{
    struct Case {
        const char* name;
        int32_t fallingType;
        int32_t restingType;
    };
    const Case cases[] = {{"balloon falls on candy", 15, 4}, {"candy falls on balloon", 4, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactWorld w;
        Ball::create(&w.world, c.restingType, 0.0f, 1.0f, b2_staticBody);
        Ball::create(&w.world, c.fallingType, 0.0f, 0.5f, b2_dynamicBody);
        Recorder r("r");
        ContactListener::instance()->addPreSolveDelegate(&r);
        // The balls start 0.5 m apart and touch at 0.2 m; falling those 0.3 m takes about 15
        // steps.
        w.step(60);
        ASSERT_FALSE(r.firsts.empty());
        EXPECT_EQ(r.firsts[0], 4);
        EXPECT_EQ(r.seconds[0], 15);
    }
}

// With equal codes there is no smaller one, so the owner of fixture A's body has to come first.
TEST(ContactListener, EqualTypeCodesKeepFixtureA)
{
    ContactWorld w;
    Ball* resting = Ball::create(&w.world, 4, 0.0f, 1.0f, b2_staticBody);
    Ball* falling = Ball::create(&w.world, 4, 0.0f, 0.5f, b2_dynamicBody);
    struct Order : ContactPreSolveDelegate {
        bool preSolve(SingleBodyObject* first, SingleBodyObject*, b2Contact* contact) override
        {
            matched = first == getBodyOwner(contact->GetFixtureA()->GetBody());
            return false;
        }
        bool matched = false;
    } order;
    ContactListener::instance()->addPreSolveDelegate(&order);
    w.step(60);
    EXPECT_TRUE(order.matched);
    (void)resting;
    (void)falling;
}

// The ball does land on the floor, but the floor body was never given to an element. One owner is
// not enough for a report.
TEST(ContactListener, BodiesWithoutAnOwnerCallNobody)
{
    ContactWorld w;
    b2BodyDef floorDef;
    floorDef.position.Set(0.0f, 1.0f);
    b2Body* floor = w.world.CreateBody(&floorDef);
    b2PolygonShape box;
    box.SetAsBox(1.0f, 0.1f);
    floor->CreateFixture(&box, 0.0f);
    Ball::create(&w.world, 4, 0.0f, 0.5f, b2_dynamicBody);
    Recorder r("r");
    ContactListener::instance()->addPreSolveDelegate(&r);
    ContactListener::instance()->addContactFinishedDelegate(&r);
    w.step(60);
    EXPECT_TRUE(r.seen.empty());
}

// Covers the three kinds of delegates together: begin calls stop at the first true, end calls run
// in registration order, and a delegate added twice is called twice.
TEST(ContactListener, WalkOrderStopsAndDuplicates)
{
    ContactWorld w;
    Ball::create(&w.world, 3, 0.0f, 1.0f, b2_staticBody);
    Ball* ball = Ball::create(&w.world, 4, 0.0f, 0.75f, b2_dynamicBody);
    // Returns true from preSolve, so the second delegate never hears of the beginning.
    Recorder first("first", true);
    Recorder second("second");
    Recorder twice("twice");
    ContactListener* listener = ContactListener::instance();
    listener->addPreSolveDelegate(&first);
    listener->addPreSolveDelegate(&second);
    listener->addContactFinishedDelegate(&twice);
    listener->addContactFinishedDelegate(&second);
    listener->addContactFinishedDelegate(&twice);
    listener->addPostSolveDelegate(&second);
    w.step(30);
    // bounce it off so the contact ends
    ball->body->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
    // Box2D updates contacts inside Step, so the end is reported here and not when the ball is
    // moved.
    w.step(1);

    EXPECT_EQ(first.seen, std::vector<std::string>{"begin first"});
    // the first delegate ended the begin walk, but the end still reaches the others
    EXPECT_EQ(second.seen, std::vector<std::string>{"end second"});
    // The other delegate was registered between these two, and each registration gives a call of
    // its own.
    EXPECT_EQ(twice.seen, (std::vector<std::string>{"end twice", "end twice"}));
    ASSERT_FALSE(second.impulses.empty());
    EXPECT_GT(second.impulses[0], 0.0f);

    // One call removes both registrations, as the empty list below shows.
    listener->removeContactFinishedDelegate(&twice);
    twice.seen.clear();
    // The ball has 0.8 m to fall before it touches again, which takes about 24 steps, so a second
    // contact begins and can then be ended.
    w.step(30);
    ball->body->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
    w.step(1);
    EXPECT_TRUE(twice.seen.empty());
}

// A solved contact whose impulse is no number tells the elements nothing: they
// would turn it into a tilt or a squash.
TEST(ContactListener, ImpulsesThatAreNoNumberAreNotReported)
{
    struct Case {
        const char* name;
        float normal;
        float tangent;
        bool reported;
    };
    const Case cases[] = {
        {"finite", 0.5f, 0.0f, true},
        {"NaN normal impulse", std::nanf(""), 0.0f, false},
        {"infinite tangent impulse", 0.5f, std::numeric_limits<float>::infinity(), false},
    };
    ContactWorld w;
    Ball::create(&w.world, 3, 0.0f, 1.0f, b2_staticBody);
    Ball::create(&w.world, 4, 0.0f, 0.85f, b2_dynamicBody);
    // The balls overlap from the start, 0.15 m apart with radii adding up to 0.2 m, so a touching
    // contact is there to borrow.
    w.step(30);
    b2Contact* contact = w.world.GetContactList();
    ASSERT_NE(contact, nullptr);
    ASSERT_GT(contact->GetManifold()->pointCount, 0);
    // The recorder is added only after the steps, so it holds nothing from the real solver.
    Recorder r("r");
    ContactListener::instance()->addPostSolveDelegate(&r);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.impulses.clear();
        b2ContactImpulse impulse{};
        // A hand-made impulse needs as many entries as the contact has points, because the two are
        // read together.
        impulse.count = contact->GetManifold()->pointCount;
        for (int32_t i = 0; i < impulse.count; ++i) {
            impulse.normalImpulses[i] = c.normal;
            impulse.tangentImpulses[i] = c.tangent;
        }
        // Calls the listener directly, as the solver would not produce such values on demand.
        ContactListener::instance()->PostSolve(contact, &impulse);
        // A report is one call for the contact, whatever its number of points.
        EXPECT_EQ(r.impulses.size(), c.reported ? 1u : 0u);
    }
}

// The removal happens while the walk is under way, and the removed delegate, next in line, must
// not be called even in that walk.
TEST(ContactListener, ADelegateRemovedDuringTheWalkLeavesAfterIt)
{
    ContactWorld w;
    Ball::create(&w.world, 3, 0.0f, 1.0f, b2_staticBody);
    Ball::create(&w.world, 4, 0.0f, 0.75f, b2_dynamicBody);
    Recorder remover("remover");
    Recorder removed("removed");
    ContactListener* listener = ContactListener::instance();
    remover.onBegin = [&] { listener->removePreSolveDelegate(&removed); };
    listener->addPreSolveDelegate(&remover);
    listener->addPreSolveDelegate(&removed);
    w.step(30);
    EXPECT_EQ(remover.seen.size(), 1u);
    EXPECT_TRUE(removed.seen.empty());
}

namespace {

// Three contacts that begin one after another: a candy lands on a peg, a
// balloon on a star, then a fruit on the candy.
struct ThreeContacts {
    // The starting heights decide the order: the candy has 0.05 m to fall, the balloon 0.3 m and
    // the fruit about 0.6 m, so they land around steps 6, 15 and 21. The star and balloon stand 1
    // m to the side, out of reach of the others. Changing a height can reorder the logs expected
    // below.
    ThreeContacts()
    {
        add("peg", Ball::create(&w.world, SingleBodyObject::TYPE_GENERAL_POLYGON, 0.0f, 1.0f, b2_staticBody));
        add("candy", Ball::create(&w.world, SingleBodyObject::TYPE_CANDY, 0.0f, 0.75f, b2_dynamicBody));
        add("star", Ball::create(&w.world, SingleBodyObject::TYPE_STAR, 1.0f, 1.0f, b2_staticBody));
        add("balloon", Ball::create(&w.world, SingleBodyObject::TYPE_BALLOON, 1.0f, 0.5f, b2_dynamicBody));
        add("fruit", Ball::create(&w.world, SingleBodyObject::TYPE_FRUIT, 0.0f, 0.0f, b2_dynamicBody));
    }
    void add(const std::string& name, Ball* ball) { elements[name] = ball; }
    // Finds the name by comparing pointers; an element that is not in the scene gives "?", which
    // shows up in a log instead of failing.
    std::string nameOf(const SingleBodyObject* element) const
    {
        for (const auto& [name, ball] : elements) {
            if (ball == element)
                return name;
        }
        return "?";
    }
    // Keeps the order the listener used, so the smaller type code comes first, as in "peg-candy"
    // whichever of the two moved.
    std::string pair(const SingleBodyObject* first, const SingleBodyObject* second) const
    {
        return nameOf(first) + "-" + nameOf(second);
    }
    ContactWorld w;
    // These pointers do not own the balls; the autorelease pool does, until the destructor of w
    // drains it.
    std::map<std::string, Ball*> elements;
};

// Writes "<its name> <first>-<second>" to a shared log for each contact begun,
// and remembers the pairs it was told of after the solver and at the end.
struct PairLog : ContactPreSolveDelegate, ContactPostSolveDelegate, ContactFinishedDelegate {
    bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact*) override
    {
        // Written before the hook runs, so a delegate's own entry stands ahead of anything its
        // hook brings about.
        log->push_back(name + " " + scene->pair(first, second));
        if (onBegin)
            onBegin();
        return stops;
    }
    bool postSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact*, const b2ContactImpulse*) override
    {
        solved.insert(scene->pair(first, second));
        return false;
    }
    bool contactFinished(SingleBodyObject* first, SingleBodyObject* second, b2Contact*) override
    {
        finished.insert(scene->pair(first, second));
        return false;
    }
    std::string name;
    const ThreeContacts* scene = nullptr;
    // Shared by the delegates of one test, since only a common log can show the order between
    // them.
    std::vector<std::string>* log = nullptr;
    bool stops = false;
    std::function<void()> onBegin;
    // A lasting contact is solved again in each step, and the set keeps the pair once.
    std::set<std::string> solved;
    std::set<std::string> finished;
};

} // namespace

// Each delegate is told the contacts of the element it registered for (or,
// without one, every contact), in registration order across both kinds.
TEST(ContactListener, ADelegateHearsTheContactsOfItsElementInRegistrationOrder)
{
    // What a delegate does on its first call, except for STOPS, which makes it return true on
    // every call.
    enum Action { NONE, STOPS, REMOVES, ADDS };
    struct Registration {
        const char* delegate;
        const char* element; // "" for every contact
        Action action;
        const char* other; // the delegate removed or added on its first call
        const char* otherElement;
    };
    struct Case {
        const char* name;
        // Added to the listener from first to last, which is also the order in which the calls are
        // expected.
        std::vector<Registration> registrations;
        std::vector<std::string> log;
    };
    // In the row with both bodies, "cp" is registered for candy and for peg. The peg-candy contact
    // matches both and calls it twice, while candy-fruit matches only the candy and calls it once.
    // In the stopping row, "all" misses both candy contacts but still hears star-balloon, because
    // true ends only the walk in which it was returned.
    const Case cases[] = {
        {"each hears only its own element",
         {{"c", "candy", NONE, "", ""}, {"s", "star", NONE, "", ""}, {"f", "fruit", NONE, "", ""}},
         {"c peg-candy", "s star-balloon", "c candy-fruit", "f candy-fruit"}},
        {"every-contact and element delegates keep one order",
         {{"all1", "", NONE, "", ""},
          {"c", "candy", NONE, "", ""},
          {"all2", "", NONE, "", ""},
          {"p", "peg", NONE, "", ""}},
         {"all1 peg-candy", "c peg-candy", "all2 peg-candy", "p peg-candy", "all1 star-balloon", "all2 star-balloon",
          "all1 candy-fruit", "c candy-fruit", "all2 candy-fruit"}},
        {"registered twice, or for both bodies, is called twice",
         {{"c", "candy", NONE, "", ""},
          {"c", "candy", NONE, "", ""},
          {"cp", "candy", NONE, "", ""},
          {"cp", "peg", NONE, "", ""}},
         {"c peg-candy", "c peg-candy", "cp peg-candy", "cp peg-candy", "c candy-fruit", "c candy-fruit",
          "cp candy-fruit"}},
        {"true ends the walk of that contact only",
         {{"stop", "candy", STOPS, "", ""}, {"all", "", NONE, "", ""}},
         {"stop peg-candy", "all star-balloon", "stop candy-fruit"}},
        {"removed during a call: not called again, not even in that walk",
         {{"remover", "peg", REMOVES, "later", ""}, {"later", "candy", NONE, "", ""}, {"all", "", NONE, "", ""}},
         {"remover peg-candy", "all peg-candy", "all star-balloon", "all candy-fruit"}},
        {"removing itself during its call",
         {{"self", "candy", REMOVES, "self", ""}, {"after", "candy", NONE, "", ""}},
         {"self peg-candy", "after peg-candy", "after candy-fruit"}},
        {"added during a call: waits for the next contact",
         {{"adder", "candy", ADDS, "late", "candy"}},
         {"adder peg-candy", "adder candy-fruit", "late candy-fruit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThreeContacts contacts;
        std::vector<std::string> log;
        // The listener keeps pointers to these delegates while more are added, which works because
        // a std::map does not move its elements when it grows.
        std::map<std::string, PairLog> delegates;
        // Creates the delegate on first use and returns the same one afterwards, so a name that
        // appears in two registrations means one object registered twice.
        auto delegateNamed = [&](const std::string& name) -> PairLog& {
            PairLog& d = delegates[name];
            d.name = name;
            d.scene = &contacts;
            d.log = &log;
            return d;
        };
        // An empty name becomes null, which registers for every contact. An unknown name makes
        // at() throw, so a typing error in the table cannot pass unnoticed.
        auto elementNamed = [&](const std::string& name) -> SingleBodyObject* {
            return name.empty() ? nullptr : contacts.elements.at(name);
        };
        ContactListener* listener = ContactListener::instance();
        for (const Registration& r : c.registrations) {
            PairLog& d = delegateNamed(r.delegate);
            listener->addPreSolveDelegate(&d, elementNamed(r.element));
            d.stops = r.action == STOPS;
            // A row without another delegate still creates one here under the empty name, but it
            // is never registered.
            PairLog& other = delegateNamed(r.other);
            SingleBodyObject* otherElement = elementNamed(r.otherElement);
            if (r.action == REMOVES)
                d.onBegin = [&d, &other, listener] {
                    listener->removePreSolveDelegate(&other);
                    // Clearing the hook limits it to the first call. It is the last statement
                    // because the assignment destroys the lambda together with its captures.
                    d.onBegin = nullptr;
                };
            if (r.action == ADDS)
                d.onBegin = [&d, &other, otherElement, listener] {
                    listener->addPreSolveDelegate(&other, otherElement);
                    // Without this the hook would register the other delegate again at each later
                    // contact.
                    d.onBegin = nullptr;
                };
        }
        // The last contact begins near step 21, so 60 steps cover all three.
        contacts.w.step(60);
        EXPECT_EQ(log, c.log);
    }
}

// Post-solve and finish delegates are filtered by element in the same way as begin delegates. The
// candy and balloon have no contact in common, so a pair in the wrong set shows a leak between
// them.
TEST(ContactListener, SolvedAndFinishedContactsReachOnlyTheirElementsDelegates)
{
    ThreeContacts contacts;
    std::vector<std::string> log;
    PairLog candy;
    PairLog balloon;
    for (PairLog* d : {&candy, &balloon}) {
        d->scene = &contacts;
        d->log = &log;
    }
    ContactListener* listener = ContactListener::instance();
    listener->addPostSolveDelegate(&candy, contacts.elements.at("candy"));
    listener->addContactFinishedDelegate(&candy, contacts.elements.at("candy"));
    listener->addPostSolveDelegate(&balloon, contacts.elements.at("balloon"));
    listener->addContactFinishedDelegate(&balloon, contacts.elements.at("balloon"));
    contacts.w.step(60);
    // lift the balloon off the star and the fruit off the candy, so those contacts end
    // (resting, they sleep by now)
    for (const char* name : {"balloon", "fruit"}) {
        b2Body* body = contacts.elements.at(name)->body;
        // Up is negative y, so this raises the body by 1 m, far beyond the 0.2 m at which two
        // balls touch.
        body->SetTransform(body->GetPosition() - b2Vec2(0.0f, 1.0f), 0.0f);
        body->SetAwake(true);
    }
    contacts.w.step(1);

    EXPECT_EQ(candy.solved, (std::set<std::string>{"peg-candy", "candy-fruit"}));
    // The candy still rests on the peg, so that contact has not ended and is missing here.
    EXPECT_EQ(candy.finished, std::set<std::string>{"candy-fruit"});
    EXPECT_EQ(balloon.solved, std::set<std::string>{"star-balloon"});
    EXPECT_EQ(balloon.finished, std::set<std::string>{"star-balloon"});

    // once removed, the element's contacts reach nobody
    listener->removePostSolveDelegate(&candy);
    // Emptied after the removal, so that anything found later must have come from a call made
    // since.
    candy.solved.clear();
    contacts.w.step(5);
    EXPECT_TRUE(candy.solved.empty());
}

// Counts the solved contacts of the one element it listens to.
struct SolvedCount final : ContactPostSolveDelegate {
    bool postSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact*, const b2ContactImpulse*) override
    {
        // Once set, the flag stays set, so a single contact of some other element is enough to
        // fail the test.
        heardOthers = heardOthers || (first != element && second != element);
        ++solved;
        return false;
    }
    const SingleBodyObject* element = nullptr;
    int solved = 0;
    bool heardOthers = false;
};

TEST(ContactListener, EveryListenedElementOfAManyHearsItsContactsAndNoOtherDoes)
{
    // more elements than the listener tells apart without a lookup, every second one listened to
    constexpr int kBalls = 150;
    ContactWorld w;
    // A sleeping body is no longer solved and would bring no post-solve calls, which the last five
    // steps depend on.
    w.world.SetAllowSleeping(false);
    Ball* floor = Ball::create(&w.world, 1, 0.0f, 0.0f, b2_staticBody);
    b2PolygonShape plank;
    // The balls stand at x from -15 to -15 + 149 * 0.25 = 22.25 m, within the plank's 25 m either
    // way. The spacing of 0.25 m is more than a ball's 0.2 m width, so neighbours do not touch and
    // each ball meets only the floor.
    plank.SetAsBox(25.0f, 0.1f);
    floor->body->CreateFixture(&plank, 0.0f);
    std::vector<Ball*> balls;
    // Sized in advance, because the listener keeps pointers to the entries and a growing vector
    // would move them.
    std::vector<SolvedCount> counts(kBalls);
    for (int i = 0; i < kBalls; ++i) {
        balls.push_back(Ball::create(&w.world, 2, -15.0f + 0.25f * static_cast<float>(i), -0.25f, b2_dynamicBody));
        // Set for the odd balls as well, though they are not registered; their counts have to stay
        // at 0.
        counts[i].element = balls.back();
        if (i % 2 == 0)
            ContactListener::instance()->addPostSolveDelegate(&counts[i], balls.back());
    }
    w.step(30);
    for (int i = 0; i < kBalls; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(counts[i].solved > 0, i % 2 == 0);
        EXPECT_FALSE(counts[i].heardOthers);
    }

    // after a clear only what is added again is heard
    ContactListener::instance()->clear();
    // Ball 1 was not listened to before the clear and ball 0 was, so the two checks below show
    // both that the new registration works and that the old one is gone.
    ContactListener::instance()->addPostSolveDelegate(&counts[1], balls[1]);
    for (SolvedCount& count : counts)
        count.solved = 0;
    w.step(5);
    EXPECT_GT(counts[1].solved, 0);
    EXPECT_EQ(counts[0].solved, 0);
}

// Follows a joint's destruction through three delegates, first with the middle one stopping the
// walk, then with the first one removing the middle one during its call.
TEST(DestructionListener, SetInAddressOrderOnceEachAndStopsAtTrue)
{
    struct Delegate : DestructionDelegate {
        bool jointWillBeDestroyed(b2Joint*) override
        {
            ++calls;
            if (onCall)
                onCall();
            return stops;
        }
        int calls = 0;
        bool stops = false;
        std::function<void()> onCall;
    };
    // An array gives the delegates known, ascending addresses, and so a known calling order.
    Delegate delegates[3];
    DestructionListener* listener = DestructionListener::instance();
    listener->clear();
    for (Delegate& d : delegates) {
        listener->addDelegate(&d);
        // The second add has no effect, unlike with the contact listener, where each registration
        // counts.
        listener->addDelegate(&d);
    }
    delegates[1].stops = true;

    b2World world(b2Vec2(0.0f, 10.0f));
    world.SetDestructionListener(listener);
    b2BodyDef def;
    b2Body* a = world.CreateBody(&def);
    b2Body* b = world.CreateBody(&def);
    b2DistanceJointDef joint;
    joint.bodyA = a;
    joint.bodyB = b;
    world.CreateJoint(&joint);
    // Destroying a body also destroys its joints, and Box2D tells the destruction listener of each
    // joint lost in this way.
    world.DestroyBody(a);
    // array elements ascend in address order
    EXPECT_EQ(delegates[0].calls, 1);
    EXPECT_EQ(delegates[1].calls, 1);
    EXPECT_EQ(delegates[2].calls, 0);

    // removal during the walk: the delegate leaves once the walk is over
    delegates[1].stops = false;
    // The removal returns true as the delegate is still registered, yet it is not called in this
    // walk: its count stays at 1 from the first joint.
    delegates[0].onCall = [&] { EXPECT_TRUE(listener->removeDelegate(&delegates[1])); };
    b2Body* c = world.CreateBody(&def);
    // Body a is gone, so the reused definition must be given b and the new body.
    joint.bodyA = b;
    joint.bodyB = c;
    world.CreateJoint(&joint);
    world.DestroyBody(c);
    EXPECT_EQ(delegates[1].calls, 1);
    // The middle delegate no longer stops the walk, so the third is reached for the first time.
    EXPECT_EQ(delegates[2].calls, 1);
    EXPECT_FALSE(listener->removeDelegate(&delegates[1]));
    // The delegates are local to this test and the listener is not, so they must not stay
    // registered.
    listener->clear();
}
