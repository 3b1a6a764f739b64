#pragma once

#include <functional>
#include <string>

class ZString;

namespace ZNative {

/// Answers of the rate prompt.
enum RateAnswer : int { RateLater = 0, RateNow = 1, RateNever = 2 };

/// Hosts of the two review-link forms (build settings).
struct ReviewLinkSettings {
    std::string storeHost = "itunes.apple.com";
    std::string reviewHost = "itunes.apple.com";
};

/// Three buttons in this order: rate, later, never. Rate writes "KEY_DONT_ASK" and
/// opens the review link; later writes "KEY_SHOW_COUNTUP" 0; never writes
/// "KEY_DONT_ASK". The callback (may be empty) gets the answer code.
void showRateDialog(ZString* title, ZString* message, ZString* laterTitle, ZString* rateTitle, ZString* neverTitle,
    ZString* productPageLink, ZString* storeItemId, std::function<void(int answer)> callback);

/// The review link of the item on this platform (the modern form), autoreleased.
ZString* getReviewLink(ZString* storeItemId);

/// The link for a system version: "itms-apps://<store host>/app/id<id>" from 7.0
/// on, the review-page form below; versions compare numerically.
std::string reviewLinkFor(const std::string& storeItemId, const std::string& systemVersion, const ReviewLinkSettings& settings);

} // namespace ZNative
