// The campaign: the bot plays stage after stage from the stored progress, through the result
// screens' buttons, and what the lines say is what the save holds afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "engine/storage/KeyValueStore.h"
#include "game/content/SaveKeys.h"
#include "support/TempDir.h"

namespace {

struct Campaign {
    int code = -1;
    std::vector<nlohmann::json> lines;  // one per stage, then the summary
};

Campaign RunGame(const std::string& args, const std::string& env = "") {
    bh::test::TempDir out;
    const std::string cmd = env + " timeout -s KILL 120 '" BH_GAME_BINARY "' " + args + " > '" +
                            out.File("stdout") + "' 2>/dev/null";
    const int status = std::system(cmd.c_str());
    Campaign c;
    c.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(out.File("stdout"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') c.lines.push_back(nlohmann::json::parse(line));
    return c;
}

// The shop's ball prices, as the game reads them.
std::vector<int> BallPrices() {
    std::ifstream in(BH_ASSETS_DIR "/Data/ShopData.json");
    const nlohmann::json shop = nlohmann::json::parse(in);
    return shop["BallCostList"].get<std::vector<int>>();
}

// The save's gems after a stage, from the one before and what the line says happened: the
// stage's own gems, or the multiplied amount when the multiplier was claimed instead; a chest's
// gems; a ball bought in the shop paid for.
int GemsAfter(int before, const nlohmann::json& l, const std::vector<int>& prices) {
    const std::string offer = l["offer"];
    const bool multiplied = offer.rfind("gems_x", 0) == 0 && l["video_failed"] == false;
    int after = before + l["reward_gems"].get<int>();
    if (!multiplied && l["result"] == "clear") after += l["gems"].get<int>();
    if (const int bought = l["bought"]; bought > 0) after -= prices.at(bought - 1);
    return after;
}

// What every campaign must hold, whatever the bot managed: a clear is left by next (or by the
// shop it restarts from after a purchase) and moves the stored stage on; a fail keeps it and the
// same stage comes again, revived when the revive button was taken; gems only shrink for a
// purchase, and the ball bought is owned and worn. Via the menu every stage not revived or
// restarted by the shop is left home, and the map's current stage is the one played next.
void CheckLines(const Campaign& c, int stages, bool viaMenu = false) {
    ASSERT_EQ(c.code, 0);
    ASSERT_EQ(c.lines.size(), static_cast<size_t>(stages) + 1);
    int gems = 0;
    for (int i = 0; i < stages; ++i) {
        SCOPED_TRACE(c.lines[static_cast<size_t>(i)].dump());
        const nlohmann::json& l = c.lines[static_cast<size_t>(i)];
        const int stage = l["stage"];
        EXPECT_EQ(l["attempt"], i + 1);
        if (l["bought"] == 0) {
            EXPECT_GE(l["stored_gems"].get<int>(), gems);
        } else {
            EXPECT_EQ(l["ball_select"], l["bought"]);
            EXPECT_EQ(l["button"], "shop");
        }
        gems = l["stored_gems"];
        if (viaMenu) {
            EXPECT_TRUE(l["button"] == "home" || l["button"] == "shop" || l["button"] == "revive");
            EXPECT_EQ(l["map_stage"], l["button"] == "home" ? l["stored_stage"].get<int>() : 0);
        } else {
            EXPECT_FALSE(l.contains("map_stage"));
        }
        if (l["result"] == "clear") {
            EXPECT_TRUE(l["button"] == (viaMenu ? "home" : "next") || l["button"] == "shop");
            EXPECT_EQ(l["stored_stage"], stage + 1);
            EXPECT_EQ(l["stored_stars"], l["stars"]);
        } else {
            EXPECT_NE(l["button"], "next");
            EXPECT_EQ(l["stored_stage"], stage);
        }
        if (i + 1 < stages) {
            const nlohmann::json& next = c.lines[static_cast<size_t>(i) + 1];
            EXPECT_EQ(next["stage"], l["stored_stage"]);
            EXPECT_EQ(next["revived"], l["button"] == "revive");
        }
    }
    const nlohmann::json& summary = c.lines.back();
    EXPECT_EQ(summary["campaign"], stages);
    EXPECT_EQ(summary["stored_stage"], c.lines[static_cast<size_t>(stages) - 1]["stored_stage"]);
    EXPECT_EQ(summary["stored_gems"], gems);
}

TEST(Campaign, FromAFreshStoreTheSaveHoldsWhatTheLinesSay) {
    bh::test::TempDir data;
    const Campaign c =
        RunGame("--headless --autoplay --campaign 6 --seed 2 --data-dir '" + data.Path() + "'");
    CheckLines(c, 6);
    ASSERT_EQ(c.lines.size(), 7u);
    EXPECT_EQ(c.lines[0]["stage"], 1);  // a fresh store starts at stage 1
    // Every gem a stage collected or a reward brought was saved, once; the offers follow the
    // rotation from its start.
    const std::vector<int> prices = BallPrices();
    int gems = 0;
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(c.lines[i].dump());
        gems = GemsAfter(gems, c.lines[i], prices);
        EXPECT_EQ(c.lines[i]["stored_gems"], gems);
        EXPECT_NE(c.lines[i]["offer"], "none");  // videos are available: every clear offers
    }
    auto store = bh::KeyValueStore::Open(data.File("save.db"));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt(SaveKeys::GemCount, -1), gems);
    EXPECT_EQ(store->GetInt(SaveKeys::Stage, -1), c.lines.back()["stored_stage"]);
    for (size_t i = 0; i < 6; ++i)
        if (c.lines[i]["result"] == "clear") {
            EXPECT_EQ(store->GetInt(SaveKeys::Star(c.lines[i]["stage"]), -1), c.lines[i]["stars"]);
        }
    EXPECT_EQ(store->GetInt(SaveKeys::Revive, 0), 0);
}

// One stage by address on a player's save (the browser page: ?autoplay=1&stage=N): the bot
// plays the stage it is asked for, whatever the map picked last; a pick below the current
// stage would otherwise replay that one.
TEST(Campaign, OneStageOnAPlayersSaveIsTheStageAskedFor) {
    const struct {
        const char* name;
        std::string presets;
    } cases[] = {
        {"fresh", ""},
        {"a replay picked on the map", "--set Stage=6 --set PlayStageNum=2"},
        {"the current stage picked", "--set Stage=6 --set PlayStageNum=6"},
        {"a pick past the asked stage", "--set Stage=2 --set PlayStageNum=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bh::test::TempDir data;
        const Campaign run = RunGame("--headless --autoplay --stage 4 --seed 1 " + c.presets +
                                     " --data-dir '" + data.Path() + "'");
        ASSERT_EQ(run.code, 0);
        ASSERT_EQ(run.lines.size(), 1u);
        EXPECT_EQ(run.lines[0]["stage"], 4);
    }
}

TEST(Campaign, HardStagesAreRevivedRetriedOrContinued) {
    // Stage 106 and the next few are among the hardest: fails, and the ways on from them.
    for (const char* mode : {"available", "none", "fail"}) {
        const std::string ads = mode;
        SCOPED_TRACE(ads);
        bh::test::TempDir data;
        ASSERT_EQ(
            RunGame("--headless --autoplay --stage 106 --data-dir '" + data.Path() + "'").code, 0);
        const Campaign c = RunGame("--headless --autoplay --campaign 5 --seed 1 --ads " + ads +
                                   " --data-dir '" + data.Path() + "'");
        CheckLines(c, 5);
        for (size_t i = 0; i < 5 && i < c.lines.size(); ++i) {
            const std::string button = c.lines[i]["button"];
            if (ads != "available") {
                EXPECT_NE(button, "revive");
            }
            const std::string offer = c.lines[i]["offer"];
            if (ads == "none") {
                EXPECT_EQ(offer, "none");  // no video, no offer: the shop is not one either
            }
            if (ads == "fail" && offer != "none" && offer != "shop") {
                EXPECT_EQ(c.lines[i]["video_failed"], true);
                EXPECT_EQ(c.lines[i]["reward_gems"], 0);
                EXPECT_EQ(c.lines[i]["reward_ball"], 0);
            }
            // A revived run offers no second revive: tap to continue or retry.
            if (c.lines[i]["revived"] == true && c.lines[i]["result"] == "fail") {
                EXPECT_NE(button, "revive");
            }
        }
    }
}

TEST(Campaign, TheBotTakesEveryKindOfRewardOffer) {
    bh::test::TempDir data;
    const Campaign c =
        RunGame("--headless --autoplay --campaign 12 --seed 1 --data-dir '" + data.Path() + "'");
    CheckLines(c, 12);
    auto store = bh::KeyValueStore::Open(data.File("save.db"));
    ASSERT_NE(store, nullptr);
    std::set<std::string> offers;
    const std::vector<int> prices = BallPrices();
    int gems = 0, worn = 1;
    for (size_t i = 0; i < 12 && i < c.lines.size(); ++i) {
        const nlohmann::json& l = c.lines[i];
        SCOPED_TRACE(l.dump());
        offers.insert(l["offer"].get<std::string>().substr(0, 6));  // "gems_x3" and "_x5" alike
        gems = GemsAfter(gems, l, prices);
        EXPECT_EQ(l["stored_gems"], gems);
        // A ball won is owned at once but not worn; only a purchase changes what is worn.
        if (const int won = l["reward_ball"]; won > 0) {
            EXPECT_GE(won, 2);
            EXPECT_EQ(store->GetInt(SaveKeys::BallState(won), 0), 1);
        }
        if (l["bought"] > 0) worn = l["bought"];
        EXPECT_EQ(l["ball_select"], worn);
        if (l["offer"] == "chest") {
            const int chest = l["reward_gems"];
            EXPECT_TRUE(l["reward_ball"] > 0 || (chest >= 15 && chest <= 20)) << chest;
        }
    }
    EXPECT_EQ(offers, (std::set<std::string>{"gems_x", "chest", "skin", "shop"}));
    EXPECT_EQ(store->GetInt(SaveKeys::BallSelect, -1), worn);
}

TEST(Campaign, ABotRunWithoutADataFolderWritesNothingThere) {
    bh::test::TempDir home;
    const std::string env = "HOME='" + home.Path() + "' XDG_DATA_HOME='" + home.Path() + "/data'";
    for (const std::string& args : {std::string("--headless --autoplay --stage 2"),
                                    std::string("--headless --autoplay --campaign 2")}) {
        SCOPED_TRACE(args);
        const Campaign c = RunGame(args, env);
        EXPECT_EQ(c.code, 0);
        EXPECT_FALSE(c.lines.empty());
        EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
    }
}

TEST(Campaign, ViaTheMenuEachStageIsLeftHomeAndTheNextPickedOnTheMap) {
    struct Start {
        const char* name;
        int stage;  // 0: a fresh store
        const char* ads;
        int stages;
    };
    // From a fresh store every offer comes round; from stage 106, among the hardest, fails
    // are left home too (no video: no revive) and the map offers the same stage again.
    for (const Start& s : {Start{"fresh", 0, "available", 6}, Start{"hard", 106, "none", 4}}) {
        SCOPED_TRACE(s.name);
        bh::test::TempDir data;
        if (s.stage > 0) {
            ASSERT_EQ(RunGame("--headless --autoplay --stage " + std::to_string(s.stage) +
                              " --data-dir '" + data.Path() + "'")
                          .code,
                      0);
        }
        const Campaign c =
            RunGame("--headless --autoplay --campaign " + std::to_string(s.stages) +
                    " --via-menu --seed 1 --ads " + s.ads + " --data-dir '" + data.Path() + "'");
        CheckLines(c, s.stages, /*viaMenu=*/true);
        int homes = 0;
        for (size_t i = 0; i + 1 < c.lines.size(); ++i) homes += c.lines[i]["button"] == "home";
        EXPECT_GT(homes, 0);
    }
}

TEST(Campaign, CommandLine) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int campaign;
    };
    for (const Case& c :
         {Case{{"--autoplay", "--campaign", "20"}, true, 20}, Case{{"--campaign", "3"}, false, 0},
          Case{{"--autoplay", "--campaign", "3", "--stage", "4"}, false, 0},
          Case{{"--autoplay", "--campaign", "0"}, false, 0},
          Case{{"--autoplay", "--campaign", "x"}, false, 0},
          Case{{"--autoplay", "--campaign", "3", "--via-menu"}, true, 3},
          Case{{"--autoplay", "--via-menu"}, false, 0}, Case{{"--via-menu"}, false, 0}}) {
        app::Options o;
        std::string error;
        EXPECT_EQ(app::ParseCommandLine(c.args, o, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(o.campaign, c.campaign);
        }
    }
}

}  // namespace
