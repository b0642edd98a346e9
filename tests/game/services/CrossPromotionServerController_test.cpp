// The cross-promotion client against the real loopback server: the requests in their order and
// with their texts, the skipping of this game's own identifier and of failed pictures, and every
// kind of bad answer a server can give, each with the line it prints and nothing lost.
#include "game/services/CrossPromotionServerController.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/game/services/crosspromo_fixture.h"

namespace {

using services_test::kPromoted;
using C = CrossPromotionServerController;

// Adds two shorthands to the shared fixture. The tests set rules on the loopback server, start the
// client, and then compare the server's request list, the engine's log and the lists delivered.
class ServerClientTest : public services_test::CrossPromoTest {
protected:
    // Log::Count also finds a text that is only part of a line. The prefix therefore ties a match
    // to this client, and some tests leave it out to count by the message alone.
    static std::string Line(const std::string& text) { return "OrvoLogsManager: CrossPromotionServerController: " + text; }
    // True once each list has been raised at least once. A list whose every picture failed is not
    // raised, so this can only be waited for when each list keeps at least one picture.
    bool Delivered() { return !icons.empty() && !interstitials.empty() && !banners.empty(); }
};

TEST_F(ServerClientTest, AsksGroupEnableDocumentThenThePicturesInTheDocumentsOrder) {
    Client();
    ASSERT_TRUE(RunUntil([&] { return Delivered(); }));
    // Delivery alone does not prove that the client has finished. Settling first lets a surplus
    // request appear before the exact counts are taken.
    Settle();

    const auto all = Requested("");
    // Three requests come before the pictures, then one per application in each of three lists: 3
    // + 3 * 4 = 15. The lower bound is asserted first because the next lines index into the list.
    ASSERT_GE(all.size(), 3u + 3 * kPromoted.size());
    EXPECT_EQ(all[0], "GroupsController.php?unique_identifier=com.hallpass.game");
    EXPECT_EQ(all[1], "EnableController.php?unique_identifier=com.hallpass.game");
    EXPECT_EQ(all[2].rfind("MoreApps.json?random=", 0), 0u) << all[2];
    EXPECT_EQ(all.size(), 3u + 3 * kPromoted.size()) << "one request per picture, none for this game";
    EXPECT_EQ(client->baseURL, services.server.BaseUrl() + "CrossPromotion/");
    EXPECT_EQ(client->group, "Group_A");
    EXPECT_EQ(client->IsEnabled, "1");

    // What differs between the three kinds of picture; the checks in the loop below are the same
    // for all of them.
    struct List {
        std::string folder, extension, startLine;
        const std::vector<std::vector<AppDetails>>* delivered;
        int side;  // the width of the shipped pictures
    };
    const List lists[] = {{"Icons/", ".png", "icon Loading start For Package .... ", &icons, 128},
                          {"Interstitials/", ".jpg", "interstitial Loading start For Package .... ", &interstitials, 240},
                          {"Banner/", ".jpg", "Banner Loading start For Package .... ", &banners, 320}};
    for (const List& list : lists) {
        SCOPED_TRACE(list.folder);
        // The three lists load side by side, so their requests may mix. Only the order within one
        // folder is fixed, and only that is compared with the document's.
        const auto asked = Requested(list.folder);
        ASSERT_EQ(asked.size(), kPromoted.size());
        std::vector<double> randoms;
        for (size_t i = 0; i < asked.size(); ++i) {
            // The value after random= changes with each request, so the address is compared up to
            // that point and the rest is read as a number from 0 to 100.
            const std::string head = list.folder + kPromoted[i] + list.extension + "?random=";
            ASSERT_EQ(asked[i].rfind(head, 0), 0u) << asked[i];
            const double r = std::stod(asked[i].substr(head.size()));
            EXPECT_GE(r, 0);
            EXPECT_LE(r, 100);
            randoms.push_back(r);
            EXPECT_EQ(engine::Log::Count(Line(list.startLine + kPromoted[i])), 1u);
        }
        // Comparing the first with the last is enough to notice a value drawn once and used for
        // the whole list.
        EXPECT_NE(randoms.front(), randoms.back()) << "a new random value for each request";
        // Not even a start line may appear for this game's own package: it is left out before
        // loading, not after.
        EXPECT_EQ(engine::Log::Count(Line(list.startLine + "com.hallpass.game")), 0u);

        ASSERT_EQ(list.delivered->size(), 1u) << "one notification per list";
        const auto& apps = list.delivered->front();
        EXPECT_EQ(Names(apps), kPromoted);
        for (const auto& app : apps) {
            EXPECT_EQ(app.url, "https://play.google.com/store/apps/details?id=" + app.packageName);
            // Asserted, not expected, because the lines below dereference both. The sprite is
            // tested first, so a null one is never asked for its texture.
            ASSERT_TRUE(app.icon && app.icon->texture());
            EXPECT_EQ(app.icon->texture()->width(), list.side) << "resized by decoding";
            EXPECT_EQ(app.icon->rect().width, static_cast<float>(list.side)) << "the sprite covers the picture";
            EXPECT_EQ(app.icon->pivot(), engine::Vector2(0.5f, 0.5f));
        }
    }
}

// Every answer that stops the client before any picture, with its line, and what it was asked.
TEST_F(ServerClientTest, AnswersThatStopTheClientSayWhyAndAskNoFurther) {
    struct Case {
        const char* name;
        std::string path;
        tools::ServicesRule rule;
        std::string line;        // printed, exactly
        size_t requests;         // how many requests the client made in all
    };
    // Only a body of exactly 1 lets the client go on. A trailing space or line break, the word
    // true and a failed request all end in this same line.
    const std::string disabled = Line("Cross Promotion Is Disabled From Server Side");
    // The request count tells how far the client came: 2 means group and enable answer, 3 adds the
    // document. A bad group answer still costs 2, so the enable request does not depend on it. An
    // empty line means that no message is checked, as for a list that merely holds nothing to
    // promote.
    const Case cases[] = {
        {"group missing", "GroupsController.php", tools::ServicesRule().WithStatus(404), Line("HTTP/1.1 404 Not Found"), 2},
        {"group without Group", "GroupsController.php", tools::ServicesRule().WithBody("Grp_A"), Line("Package name missmatch"), 2},
        {"enable 1 with a space", "EnableController.php", tools::ServicesRule().WithBody("1 "), disabled, 2},
        {"enable 1 with a line break", "EnableController.php", tools::ServicesRule().WithBody("1\n"), disabled, 2},
        {"enable true", "EnableController.php", tools::ServicesRule().WithBody("true"), disabled, 2},
        {"enable 0", "EnableController.php", tools::ServicesRule().WithBody("0"), disabled, 2},
        {"enable failed", "EnableController.php", tools::ServicesRule().WithStatus(500), disabled, 2},
        {"document failed", "MoreApps.json", tools::ServicesRule().WithStatus(503), "HTTP/1.1 503 Service Unavailable", 3},
        {"document not JSON", "MoreApps.json", tools::ServicesRule().WithBody("<html>busy</html>"),
         Line("MoreApps.json is not JSON; nothing is promoted"), 3},
        {"document an array", "MoreApps.json", tools::ServicesRule().WithBody(R"(["com.orvo.citydrift"])"),
         Line("MoreApps.json is not an object of groups (array); nothing is promoted"), 3},
        {"group not an array", "MoreApps.json", tools::ServicesRule().WithBody(R"({"Group_A": "com.orvo.citydrift"})"),
         Line("MoreApps.json lists string under \"Group_A\", not an array; nothing is promoted"), 3},
        {"no entry for the group", "MoreApps.json", tools::ServicesRule().WithBody(R"({"Group_B": ["com.orvo.citydrift"]})"),
         "", 3},
        {"only this game", "MoreApps.json", tools::ServicesRule().WithBody(R"({"Group_A": ["com.hallpass.game"]})"), "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rules stay on the server until cleared, so without this the rule of an earlier case
        // would stop the client before it reached the one under test.
        services.server.ClearRules();
        services.server.SetRule(services_test::kPromo + c.path, c.rule);
        // The server's list of requests runs on through all cases, so each case is measured by the
        // difference.
        const size_t before = services.server.Requests().size();
        engine::Log::Clear();
        icons.clear();
        interstitials.clear();
        banners.clear();
        // The old world is destroyed before the new one is built. Assigning the new one directly
        // would have both alive for a moment, the old client included.
        world.reset();
        world = std::make_unique<engine::World>();
        root = world->CreateObject("Root")->AddComponent<OrvoAllPluginsDonotDestroy>();
        // A server must be chosen on the new root, since a client with NONE asks for nothing and
        // each case would look stopped.
        root->_domianNameURL = DomainName::TAVO_DOT_COM;
        // The old client went with its world, so the pointer is dropped before a new client is
        // made.
        client = nullptr;
        Client();
        Settle();
        // Another sixty frames give a request sent too late the chance to show up in the count.
        world->RunFrames(60);
        EXPECT_EQ(services.server.Requests().size() - before, c.requests);
        if (!c.line.empty()) EXPECT_EQ(engine::Log::Count(c.line), 1u) << c.line;
        EXPECT_TRUE(icons.empty() && interstitials.empty() && banners.empty()) << "nothing is shown";
    }
}

TEST_F(ServerClientTest, AFailedPictureLeavesOutOnlyThatApplicationInItsList) {
    // A 404 icon, a corrupt interstitial, a banner of impossible size and one past the body cap.
    std::string huge = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // The explicit lengths keep the zero bytes, at which a plain literal would end. The body is
    // only a header with no pixels behind it, and the size it claims is enough for the refusal.
    huge += std::string("\0\0\x13\x88\0\0\x13\x88\x08\x06\0\0\0", 13) + std::string(4, '\0');
    Rule("Icons/com.orvo.skyrunner.png", tools::ServicesRule().WithStatus(404));
    Rule("Interstitials/com.orvo.blockpuzzle.jpg", tools::ServicesRule().WithBody("\xff\xd8\xff garbage"));
    Rule("Banner/com.orvo.citydrift.jpg", tools::ServicesRule().WithBody(huge));
    // 9u << 20 is 9,437,184 bytes. This picture fails on its length during the download, so its
    // line names the body and not the picture.
    Rule("Banner/com.orvo.farmstead.jpg", tools::ServicesRule().WithBody(std::string(9u << 20, 'x')));
    Client();
    ASSERT_TRUE(RunUntil([&] { return Delivered(); }));
    Settle();

    // The remaining names keep the document's order, and a failure in one list leaves the others
    // alone: skyrunner lacks an icon yet still has its interstitial and banner. The banners lose
    // two of four, the first and the last.
    EXPECT_EQ(Names(icons.at(0)), (std::vector<std::string>{"com.orvo.citydrift", "com.orvo.blockpuzzle", "com.orvo.farmstead"}));
    EXPECT_EQ(Names(interstitials.at(0)), (std::vector<std::string>{"com.orvo.citydrift", "com.orvo.skyrunner", "com.orvo.farmstead"}));
    EXPECT_EQ(Names(banners.at(0)), (std::vector<std::string>{"com.orvo.skyrunner", "com.orvo.blockpuzzle"}));
    EXPECT_EQ(engine::Log::Count(Line("Load Cross Promo Icon Error: HTTP/1.1 404 Not Found")), 1u);
    // A download that fails is reported with its transfer error, while one that arrives but cannot
    // be used is reported as refused, with the package. The reason that follows is not compared
    // here.
    EXPECT_TRUE(engine::Log::Contains(Line("LoadInterstitials: the picture of com.orvo.blockpuzzle is refused: ")));
    EXPECT_TRUE(engine::Log::Contains(Line("Load Cross Promo Banner Error: the picture of com.orvo.citydrift is refused: "
                                           "the picture is 5000 x 5000 pixels")));
    EXPECT_TRUE(engine::Log::Contains(Line("Load Cross Promo Banner Error: Response body exceeds the size limit")));
}

TEST_F(ServerClientTest, WhenEveryIconFailsOnlyTheIconListIsNotRaised) {
    for (const auto& name : kPromoted) Rule("Icons/" + name + ".png", tools::ServicesRule().WithStatus(404));
    Client();
    // Delivered() would wait in vain here, since the icon list never comes; only the other two are
    // waited for.
    ASSERT_TRUE(RunUntil([&] { return !interstitials.empty() && !banners.empty(); }));
    Settle();
    EXPECT_TRUE(icons.empty());
    EXPECT_EQ(interstitials.at(0).size(), kPromoted.size());
    // One line for each of the four icons shows that a failure does not end the list: the client
    // goes on to the next picture.
    EXPECT_EQ(engine::Log::Count("Load Cross Promo Icon Error: HTTP/1.1 404 Not Found"), kPromoted.size());
}

TEST(PackageIdentifierTest, OnlyIdentifierCharactersAreTaken) {
    struct Case {
        std::string name;
        bool taken;
    };
    // A length of 150 is taken and 300 is refused. The name with a zero byte is built with its
    // length, because otherwise it would end at that byte and become the valid name a.
    const Case cases[] = {
        {"com.orvo.citydrift", true}, {"com.Orvo_2.game", true}, {"a", true}, {std::string(150, 'a'), true},
        {"../x", false}, {"a/b", false}, {"a?b", false}, {"a%2Fb", false}, {"", false}, {std::string(300, 'a'), false},
        {"a b", false}, {"a\\b", false}, {"a#b", false}, {"a&b=c", false}, {std::string("a\0b", 3), false},
        {"caf\xc3\xa9", false}, {"a\nb", false}, {"https://x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(C::IsPackageIdentifier(c.name), c.taken) << "\"" << c.name << "\"";
}

TEST_F(ServerClientTest, HostileNamesNeverReachARequestOrALink) {
    // Two good names stand among the bad ones, so the test also shows that a refused entry does
    // not end the reading. The raw literal is split to insert a name of 300 letters.
    Rule("MoreApps.json", tools::ServicesRule().WithBody(
                              R"({"Group_A": ["../x", "a/b", "com.orvo.citydrift", "a?b", "a%2Fb", "", 7, )"
                              R"(")" + std::string(300, 'q') + R"(", "com.orvo.farmstead"]})"));
    Client();
    ASSERT_TRUE(RunUntil([&] { return Delivered(); }));
    Settle();
    // Looks through each request made, not only those for pictures, for pieces of the refused
    // names.
    for (const auto& r : Requested("")) {
        EXPECT_EQ(r.find(".."), std::string::npos) << r;
        EXPECT_EQ(r.find("%2F"), std::string::npos) << r;
        EXPECT_EQ(r.find("qqqq"), std::string::npos) << r;
    }
    EXPECT_EQ(Requested("Icons/").size(), 2u);
    EXPECT_EQ(Names(icons.at(0)), (std::vector<std::string>{"com.orvo.citydrift", "com.orvo.farmstead"}));
    // Six strings are refused: the two with slashes, the one with a question mark, the one with a
    // percent sign, the empty one and the long one. The number 7 is not a string and gets its own
    // line, as entry 6 counted from zero.
    EXPECT_EQ(engine::Log::Count("(letters, digits, '.' and '_' only); left out"), 6u);
    EXPECT_EQ(engine::Log::Count(Line("refused package name \"../x\" (letters, digits, '.' and '_' only); left out")), 1u);
    EXPECT_EQ(engine::Log::Count(Line("MoreApps.json entry 6 is number, not a package name; left out")), 1u);
    // A long name is printed as its first 64 characters and three dots, so a name from the
    // document cannot fill the log.
    EXPECT_EQ(engine::Log::Count("refused package name \"" + std::string(64, 'q') + "\"..."), 1u) << "cut short";
}

TEST_F(ServerClientTest, AServerDownForTheWholeLaunchCostsTwoAttemptsAndNoRetries) {
    // The address is read while the server still runs and set as the host after it stops, so the
    // client turns to a port where nothing listens any more.
    const std::string address = services.server.BaseUrl();
    services.server.Stop();
    engine::AppInfo::SetServicesHost("TAVO_DOT_COM", address);
    Client();
    size_t maxInFlight = 0;
    // The condition never becomes true, so this runs to its full limit and samples the requests
    // under way. The result is ignored on purpose.
    RunUntil([&] {
        maxInFlight = std::max(maxInFlight, engine::WebRequests::InFlight());
        return false;
    }, 2);
    EXPECT_LE(maxInFlight, 2u);
    EXPECT_EQ(engine::WebRequests::InFlight(), 0u);
    EXPECT_EQ(engine::Log::Count(Line("Cannot connect to destination host")), 1u);
    // The number of lines is taken once things are quiet. If it is the same 600 frames later, the
    // client has neither tried again nor repeated its message.
    const size_t lines = engine::Log::Lines().size();
    world->RunFrames(600);  // ten more seconds of menu
    EXPECT_EQ(engine::WebRequests::InFlight(), 0u) << "no retry";
    EXPECT_EQ(engine::Log::Lines().size(), lines);
    EXPECT_TRUE(icons.empty() && interstitials.empty() && banners.empty());
}

TEST_F(ServerClientTest, ADocumentOfTenThousandAppsCostsBoundedWorkPerFrame) {
    std::string document = R"({"Group_A": [)";
    // A comma goes before each name but the first. The same four names repeat, and the 64 icons
    // expected below show that repeated names are not merged.
    for (int i = 0; i < 10000; ++i) document += (i ? ",\"" : "\"") + kPromoted[static_cast<size_t>(i) % 4] + "\"";
    document += "]}";
    Rule("MoreApps.json", tools::ServicesRule().WithBody(document));
    const std::string listed = Line("MoreApps.json lists 10000 applications; the first 64 are promoted");
    // Ended keeps counting across tests, so only the growth from here on belongs to this client.
    const uint64_t endedBefore = engine::WebRequests::Ended();
    Client();
    // The line count starts at the present size of the log, so lines written earlier are not
    // charged to the first frame.
    size_t maxInFlight = 0, maxLinesPerFrame = 0, lines = engine::Log::Lines().size();
    uint64_t documentFrame = 0, readFrame = 0;
    bool readingAway = false;
    ASSERT_TRUE(RunUntil([&] {
        maxInFlight = std::max(maxInFlight, engine::WebRequests::InFlight());
        maxLinesPerFrame = std::max(maxLinesPerFrame, engine::Log::Lines().size() - lines);
        lines = engine::Log::Lines().size();
        // The group, the enable answer, then the document.
        if (!documentFrame && engine::WebRequests::Ended() - endedBefore >= 3) {
            // Records the first frame in which three requests have ended. The worker is looked at
            // in the same step, since by a later one it may already have finished.
            documentFrame = world->clock().frameCount;
            readingAway = engine::BackgroundWorker::Pending() > 0;
        }
        if (!readFrame && engine::Log::Count(listed)) readFrame = world->clock().frameCount;
        return Delivered();
    }, 30));
    EXPECT_TRUE(readingAway) << "the frame the document arrives hands it to the worker";
    EXPECT_GT(readFrame, documentFrame) << "read off the main thread, taken back in a later frame";
    Settle();
    // Three lists with one download each give at most three at a time, however long the document
    // is.
    EXPECT_LE(maxInFlight, 3u) << "each list downloads one picture at a time";
    EXPECT_EQ(icons.at(0).size(), C::kMaxPromotedApps);
    // The cap holds for the requests as well as for the delivered list: names past the 64th cost
    // no download.
    EXPECT_EQ(Requested("Icons/").size(), C::kMaxPromotedApps);
    EXPECT_EQ(engine::Log::Count(listed), 1u);
    EXPECT_LE(maxLinesPerFrame, 8u) << "a few lines a frame, not one per listed app";
}

TEST_F(ServerClientTest, EachEnablingFetchesAgainAndNoServerChoiceAsksNothing) {
    Client();
    ASSERT_TRUE(RunUntil([&] { return Delivered(); }));
    Settle();
    // Switching the object off and on is what starts a new fetch. A second delivery of all three
    // lists and a second group request show that nothing from the first run is reused.
    client->gameObject().SetActive(false);
    client->gameObject().SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return icons.size() == 2 && interstitials.size() == 2 && banners.size() == 2; }));
    EXPECT_EQ(Requested("GroupsController.php").size(), 2u);

    // With no server chosen, enabling prints the reminder once and sends nothing. The count is
    // taken before the switch and compared after settling, so a late request would still be
    // noticed.
    root->_domianNameURL = DomainName::NONE;
    const size_t before = services.server.Requests().size();
    client->gameObject().SetActive(false);
    client->gameObject().SetActive(true);
    Settle();
    EXPECT_EQ(services.server.Requests().size(), before);
    EXPECT_EQ(engine::Log::Count(Line("Dear Developer Select Domain Name For Cross Promotion")), 1u);
}

}  // namespace
