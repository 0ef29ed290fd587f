#pragma once

namespace ads {

// The game's publisher account on its ad network and the two ad units it shows: the
// network's publisher prefix, the 16-digit account number, then "~" and the application's
// number or "/" and the ad unit's number.
inline constexpr const char* kAppId = "local-pub-7302945518463027~4417203985";
inline constexpr const char* kBannerAdId = "local-pub-7302945518463027/6061839275";
inline constexpr const char* kInterstitialAdId = "local-pub-7302945518463027/8825104736";

}  // namespace ads
