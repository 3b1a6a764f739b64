/*
 * Checks the text the feeder query code produces: the full configuration address built from a
 * filled query, and the list of placement sizes for a screen. Both tests walk a table and compare
 * exact strings, so parameter order, escaping and rounding are all fixed by the expected values.
 */
#include "game/banners/FeederQuery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Leaves out hash, ages and sibling apps; each row of the table supplies those.
FeederQuery sampleQuery()
{
    FeederQuery q;
    q.baseAddress = "https://feeder.test";
    q.app = "mok2 phone";
    q.platform = "iphone";
    q.placements = "curtain:320x200";
    q.locale = "de-at";
    q.lang = "de";
    q.store = "appstore";
    q.osVersion = "6.1.0";
    q.version = "1.0.0";
    q.timeZone = "+0100";
    q.network = 1;
    q.model = "x86_64";
    q.carrier = "23201";
    return q;
}

// Escaping goes further than URLs require: "-", "." and "_" are encoded too, so "de-at" becomes
// "de%2Dat". The fv value does not come from the sample query.
const char kGoldenStart[] = "https://feeder.test/feeder/csp?app=mok2%20phone&platform=iphone&d=curtain%3A320x200&fv=3"
                            "&locale=de%2Dat&lang=de&store=appstore&osversion=6%2E1%2E0&version=1%2E0%2E0&tz=%2B0100"
                            "&net=1&model=x86%5F64&carrier=23201";

struct QueryCase {
    const char* name;
    std::string hash;
    // With -1 the age parameter is left out altogether, even when a gate is set.
    int32_t userAge;
    int32_t ageGate;
    std::string tail;
    std::vector<std::string> siblings = {};
};

// Below the gate the real age is withheld: 12 against 16 sends 0, while 16 itself is sent. Sibling
// entries are encoded one by one and joined by a bare comma, so the "&age=99" inside an entry
// stays part of its text.
const QueryCase kQueryCases[] = {
    {"empty hash is sent as 0, no sibling apps", "", -1, -1, "&hash=0&sister_apps="},
    {"a hash is encoded", "a+b", -1, 16, "&hash=a%2Bb&sister_apps="},
    {"an age below the gate is sent as 0", "h", 12, 16, "&hash=h&sister_apps=&age=0"},
    {"an age at the gate is sent as it is", "h", 16, 16, "&hash=h&sister_apps=&age=16"},
    {"an age without a gate is sent as it is", "h", 9, -1, "&hash=h&sister_apps=&age=9"},
    {"siblings joined, a published text cannot add a parameter", "h", 9, -1,
        "&hash=h&sister_apps=rope%5Fpuzzle,candy%5Flab%3A3%2E2%26age%3D99&age=9", {"rope_puzzle", "candy_lab:3.2&age=99"}},
};

TEST(FeederQuery, MatchesTheGoldenAddress)
{
    for (const QueryCase& c : kQueryCases) {
        SCOPED_TRACE(c.name);
        FeederQuery q = sampleQuery();
        q.hash = c.hash;
        q.userAge = c.userAge;
        q.ageGate = c.ageGate;
        q.sisterApps = c.siblings;
        EXPECT_EQ(feederConfigurationUrl(q), kGoldenStart + c.tail);
    }
}

struct SizeCase {
    const char* name;
    int32_t resolutionClass;
    float width;
    float height;
    std::string sizes;
};

// Apart from the interstitial, sizes depend on the class alone. The interstitial follows the long
// side over the short side, whichever way the screen is turned: 640 × 2436 / 1125 is 1385.8, hence
// 1386. The 3:2 and 4:3 screens and a zero-sized one get 768x1024.
const SizeCase kSizeCases[] = {
    {"class 1, 3:2 screen", 1, 320, 480,
        "curtain:320x200,interstitial:768x1024,more_games:60x60,daily_gift:320x480,sponsorship:320x480,"
        "mission:320x480,magic_gift:320x480,magic_offer:320x480"},
    {"class 2, 16:9 screen", 2, 640, 1136,
        "curtain:640x400,interstitial:640x1136,more_games:90x90,daily_gift:640x960,sponsorship:640x960,"
        "mission:640x960,magic_gift:640x960,magic_offer:640x960"},
    {"class 3, tall screen on its side", 3, 2436, 1125,
        "curtain:768x400,interstitial:640x1386,more_games:150x150,daily_gift:640x960,sponsorship:640x960,"
        "mission:640x960,magic_gift:640x960,magic_offer:640x960"},
    {"class 4, 4:3 screen", 4, 1536, 2048,
        "curtain:768x400,interstitial:768x1024,more_games:150x150,daily_gift:1200x1600,sponsorship:1200x1600,"
        "mission:1200x1600,magic_gift:1200x1600,magic_offer:1200x1600"},
    {"class 5, no screen yet", 5, 0, 0,
        "curtain:768x400,interstitial:768x1024,more_games:150x150,daily_gift:1536x2048,sponsorship:1536x2048,"
        "mission:1536x2048,magic_gift:1536x2048,magic_offer:1536x2048"},
};

TEST(FeederQuery, PlacementSizesFollowClassAndAspect)
{
    for (const SizeCase& c : kSizeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(feederPlacementSizes(c.resolutionClass, c.width, c.height), c.sizes);
    }
}

} // namespace
