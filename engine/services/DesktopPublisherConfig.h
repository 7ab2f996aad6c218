#pragma once
// How the desktop stand-in for the publisher SDK behaves, as chosen on the command line.
#include <string>
#include <string_view>

namespace bh {

// available: a video is there and a show pays out; none: no video, a show fails;
// fail: a video is offered but the show fails.
enum class AdsMode { Available, None, Fail };
// Whether consent rules apply to the player.
enum class ConsentMode { Yes, No };

struct DesktopPublisherConfig {
    AdsMode ads = AdsMode::Available;
    ConsentMode consent = ConsentMode::No;
    // Headless runs answer a show at the next Poll; a window plays a stand-in video first.
    bool headless = true;
    double videoSeconds = 3.0;
    std::string cohort = "desktop";
    // Where the game started and finished notices are written as JSON lines; empty: the
    // data folder's analytics.jsonl at the time of each notice.
    std::string eventLogPath;
};

// Exact lower-case words as on the command line ("available", "none", "fail"; "yes",
// "no"). False, with out untouched, for anything else.
bool ParseAdsMode(std::string_view text, AdsMode& out);
bool ParseConsent(std::string_view text, ConsentMode& out);
const char* ToString(AdsMode mode);
const char* ToString(ConsentMode mode);

}  // namespace bh
