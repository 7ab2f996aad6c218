/*
 * Converts the ads and consent modes to and from their command line words. The parsers compare the
 * text with ToString of each mode, so every word is spelled in one place.
 */
#include "engine/services/DesktopPublisherConfig.h"

namespace bh {

bool ParseAdsMode(std::string_view text, AdsMode& out) {
    // A new mode must be added to this list as well as to ToString, or its word is refused.
    for (AdsMode mode : {AdsMode::Available, AdsMode::None, AdsMode::Fail}) {
        if (text == ToString(mode)) {
            out = mode;
            return true;
        }
    }
    return false;
}

bool ParseConsent(std::string_view text, ConsentMode& out) {
    for (ConsentMode mode : {ConsentMode::Yes, ConsentMode::No}) {
        if (text == ToString(mode)) {
            out = mode;
            return true;
        }
    }
    return false;
}

const char* ToString(AdsMode mode) {
    switch (mode) {
        case AdsMode::Available:
            return "available";
        case AdsMode::None:
            return "none";
        case AdsMode::Fail:
            return "fail";
    }
    return "?";
}

const char* ToString(ConsentMode mode) {
    switch (mode) {
        case ConsentMode::Yes:
            return "yes";
        case ConsentMode::No:
            return "no";
    }
    return "?";
}

}  // namespace bh
