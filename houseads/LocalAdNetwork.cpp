#include "houseads/LocalAdNetwork.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/Arrangement.h"
#include "engine/Engine.h"
#include "engine/Palette.h"
#include "engine/Utf8.h"

namespace houseads {

using engine::AdHandle;
using engine::AdNetwork;
using engine::AdPosition;
using engine::AdRequest;
using engine::AdSize;
using engine::Element;
using engine::Engine;
using engine::Image;
using engine::Operation;
using engine::OperationOwner;
using engine::Scheduler;
using engine::TextLabel;

using engine::AdError;
using engine::Color;
using engine::kStandardBanner;
using engine::kUnitsPerAdPixel;
using engine::Picture;
using engine::Rect;
using engine::TextAlign;
using engine::Vec2;
using engine::Wait;
using engine::palette::kCream;
using engine::palette::kGold;
using engine::palette::kNavy;

namespace {

struct Creative {
  const char* picture;
  const char* headline;
  const char* body;
};

// House ads for the game's own modes, their texts shown in the player's language.
// TRANSLATORS: the house ads' headlines and texts: a banner's line has room for about 22
// letters in small type, a full-screen ad's headline for about 20 in large type. "Hard" is
// the computer's hardest difficulty, "Options" the screen of that name.
constexpr std::array<Creative, 2> kBanners = {{
    {"ads/banner-1", engine::TrLater("Can you beat Hard?"), ""},
    {"ads/banner-2", engine::TrLater("Try four in a row"), ""},
}};
constexpr std::array<Creative, 2> kInterstitials = {{
    {"ads/interstitial-1", engine::TrLater("Four in a row"),
     engine::TrLater("Line up four on the 5x5 board with a friend. Switch boards in Options.")},
    {"ads/interstitial-2", engine::TrLater("Can you beat Hard?"),
     engine::TrLater("The computer never loses on Hard. Can you hold it to a draw?")},
}};

// "local-pub-", 16 digits, the separator, 10 digits.
bool HasForm(const std::string& id, char separator) {
  const std::string prefix = LocalAdNetwork::kPublisherPrefix;
  if (id.size() != prefix.size() + 16 + 1 + 10 || id.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (std::size_t i = prefix.size(); i < id.size(); ++i) {
    const bool separatorPlace = i == prefix.size() + 16;
    if (separatorPlace ? id[i] != separator : !std::isdigit(static_cast<unsigned char>(id[i])))
      return false;
  }
  return true;
}

Element& AddLabel(Element& parent, std::string name, Vec2 size, Vec2 at, float fontSize,
                  Color color, TextAlign align = TextAlign::Centre) {
  Element& e = parent.AddChild(std::move(name));
  e.SetSize(size);
  e.SetAnchoredPosition(at);
  TextLabel& text = e.AddText();
  text.fontSize = fontSize;
  text.color = color;
  text.align = align;
  return e;
}

// The small "Ad" badge every creative carries, at `at` and `size` for its English word. A
// longer word in another language widens it to the right, from the same left edge, by the
// room its characters take at most (wide ones, as Chinese, Japanese and Korean are, twice).
void AddBadge(Element& parent, std::string name, Vec2 size, Vec2 at, float fontSize,
              const engine::Language& language) {
  // TRANSLATORS: the small badge on every house ad; it widens for a longer word.
  std::string word = language.Tr("Ad");
  float columns = 0;
  const std::vector<std::size_t> clusters = engine::utf8::ClusterBoundaries(word);
  for (std::size_t i = 0; i + 1 < clusters.size(); ++i)
    columns += engine::utf8::LineBreakOf(engine::utf8::Decode(word, clusters[i]).code) ==
                       engine::utf8::LineBreak::Ideograph
                   ? 1.6f
                   : 0.8f;
  const float width = std::max(size.x, fontSize * (columns + 1));
  Element& badge = parent.AddChild(std::move(name));
  badge.SetSize({width, size.y});
  badge.SetAnchoredPosition({at.x + (width - size.x) / 2, at.y});
  Image& back = badge.AddImage();
  back.color = kGold;
  back.cornerRadius = size.y / 3;
  back.blocksPointer = false;
  TextLabel& text = badge.AddText();
  text.text = std::move(word);
  text.fontSize = fontSize;
  text.color = kNavy;
  text.bold = true;
}

// The banner's size in design units.
Vec2 BannerSize(AdSize size) {
  return {static_cast<float>(size.width) * kUnitsPerAdPixel,
          static_cast<float>(size.height) * kUnitsPerAdPixel};
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(Engine& engine, std::int64_t loadMilliseconds)
    : engine_(engine), loadMilliseconds_(loadMilliseconds) {
  // The banner: its badge, and its words under it on one line, on the plain left two thirds of
  // the creative's picture. It keeps to the safe area's edge it was asked for, whatever the
  // output's shape.
  banner_ = &engine.AddOverlay("AdBanner");
  banner_->SetShown(false);
  banner_->SetSize(BannerSize(kStandardBanner));
  banner_->AddImage();
  AddBadge(*banner_, "AdBannerBadge", {64, 40}, {-268, 22}, 28, engine.GetLanguage());
  bannerText_ =
      &AddLabel(*banner_, "AdBannerText", {390, 36}, {-105, -24}, 28, kCream, TextAlign::Left)
           .GetText();
  banner_->AddBehaviour<engine::Arrangement>(
      [this](const Rect&, const Rect& safe) { PlaceBanner(safe); });

  // The interstitial covers the whole canvas. Its picture stands in the middle of a canvas
  // taller than wide, with the words over its plain top third, and at the right of one wider,
  // with the words beside it; its badge and close button keep inside the safe area's corners.
  interstitial_ = &engine.AddOverlay("AdInterstitial");
  interstitial_->SetShown(false);
  interstitial_->SetFillsParent(true);
  interstitial_->AddImage().color = kNavy;
  interstitial_->Accessibility().role = engine::Role::Dialog;
  Element& art = interstitial_->AddChild("AdInterstitialArt");
  interstitialArt_ = &art.AddImage();
  interstitialArt_->blocksPointer = false;
  Element& headline = AddLabel(*interstitial_, "AdInterstitialHeadline", {640, 90}, {}, 50, kCream);
  headline.Accessibility().role = engine::Role::Heading;
  headline_ = &headline.GetText();
  headline_->bold = true;
  Element& body = AddLabel(*interstitial_, "AdInterstitialBody", {600, 150}, {}, 30, kCream);
  body_ = &body.GetText();
  body_->wrap = true;
  AddBadge(*interstitial_, "AdInterstitialBadge", {64, 40}, {}, 28, engine.GetLanguage());
  Element& badge = *interstitial_->Children().back();
  Element& close = interstitial_->AddChild("AdCloseButton");
  close_ = &close;
  close.SetSize({80, 80});
  close.AddImage().picture = Picture{"pictures/close"};
  close.AddButton().onPress = [this] { CloseInterstitial(); };
  interstitial_->AddBehaviour<engine::Arrangement>(
      [&art, &headline, &body, &badge, &close](const Rect& canvas, const Rect& safe) {
        // The picture is in the design's upright shape: turned, it takes that shape at the
        // canvas's height, at its right.
        const bool wide = safe.size.x > safe.size.y;
        const float artWidth = canvas.size.y * engine::kCanvasWidth / engine::kCanvasHeight;
        const float wordsRight = canvas.Right() - artWidth;
        // Upright, over the picture's plain top third and under the close button's row.
        const Vec2 words = wide ? Vec2{(safe.Left() + wordsRight) / 2, safe.centre.y + 60}
                                : Vec2{canvas.centre.x, std::min(470.0f, safe.Top() - 181)};
        art.SetSize(wide ? Vec2{artWidth, canvas.size.y} : canvas.size);
        art.SetAnchoredPosition(wide ? Vec2{canvas.Right() - artWidth / 2, 0} : Vec2{});
        headline.SetAnchoredPosition(words);
        body.SetAnchoredPosition(words - Vec2{0, 130});
        badge.SetAnchoredPosition(
            {safe.Left() + 24 + badge.Size().x / 2, safe.Top() - 24 - badge.Size().y / 2});
        close.SetAnchoredPosition({safe.Right() - 24 - 40, safe.Top() - 24 - 40});
      });

  // Like on a phone, the back key closes a full-screen ad instead of reaching the game.
  engine.AddBackInterceptor([this] {
    if (!InterstitialShowing()) return false;
    CloseInterstitial();
    return true;
  });
}

Scheduler& LocalAdNetwork::OperationScheduler() {
  return engine_.GetScheduler();
}

void LocalAdNetwork::Initialise(const std::string& appId) {
  if (!HasForm(appId, '~')) throw AdError("not an application identifier: " + appId);
}

AdHandle LocalAdNetwork::CreateBanner(const std::string& unitId, AdSize size, AdPosition position) {
  if (!HasForm(unitId, '/')) throw AdError("not an ad unit identifier: " + unitId);
  banner_->SetSize(BannerSize(size));
  bannerAtTop_ = position == AdPosition::TopCentre;
  PlaceBanner(engine_.SafeArea());
  ads_.emplace(nextHandle_, Ad{true});
  return nextHandle_++;
}

AdHandle LocalAdNetwork::CreateInterstitial(const std::string& unitId) {
  if (!HasForm(unitId, '/')) throw AdError("not an ad unit identifier: " + unitId);
  ads_.emplace(nextHandle_, Ad{false});
  return nextHandle_++;
}

void LocalAdNetwork::PlaceBanner(const Rect& safe) {
  const float half = banner_->Size().y / 2;
  banner_->SetWorldPosition(
      {safe.centre.x, bannerAtTop_ ? safe.Top() - half : safe.Bottom() + half, 0});
}

LocalAdNetwork::Ad& LocalAdNetwork::Find(AdHandle handle, bool banner) {
  const auto ad = ads_.find(handle);
  if (ad == ads_.end() || ad->second.banner != banner)
    throw AdError(std::string("no such ") + (banner ? "banner" : "interstitial"));
  return ad->second;
}

void LocalAdNetwork::Load(AdHandle handle, const AdRequest&) {
  const auto ad = ads_.find(handle);
  if (ad == ads_.end()) throw AdError("no such ad");
  if (ad->second.loading) return;
  ad->second.loading = true;
  ++loadsStarted_;
  LoadLater(handle);
}

Operation LocalAdNetwork::LoadLater(AdHandle handle) {
  co_await Wait(loadMilliseconds_);
  Ad& ad = ads_.at(handle);
  ad.loading = false;
  ad.loaded = true;
  ad.creative = nextCreative_++;
  if (ad.banner && ad.wanted) ShowCreative(ad);
}

void LocalAdNetwork::ShowBanner(AdHandle handle) {
  Ad& ad = Find(handle, true);
  ad.wanted = true;
  if (ad.loaded) ShowCreative(ad);
}

void LocalAdNetwork::ShowCreative(const Ad& ad) {
  const Creative& creative = kBanners[static_cast<std::size_t>(ad.creative) % kBanners.size()];
  banner_->GetImage().picture = Picture{creative.picture};
  bannerText_->text = engine_.GetLanguage().Tr(creative.headline);
  banner_->SetShown(true);
}

bool LocalAdNetwork::IsInterstitialLoaded(AdHandle handle) {
  return Find(handle, false).loaded;
}

void LocalAdNetwork::ShowInterstitial(AdHandle handle, std::function<void()> closed) {
  Ad& ad = Find(handle, false);
  if (!ad.loaded) throw AdError("no interstitial is loaded");
  ad.loaded = false;
  closed_ = std::move(closed);
  const Creative& creative =
      kInterstitials[static_cast<std::size_t>(ad.creative) % kInterstitials.size()];
  interstitialArt_->picture = Picture{creative.picture};
  const engine::Language& language = engine_.GetLanguage();
  headline_->text = language.Tr(creative.headline);
  body_->text = language.Tr(creative.body);
  // TRANSLATORS: what a screen reader calls the full-screen ad.
  interstitial_->Accessibility().name = language.Tr("Ad");
  // TRANSLATORS: the full-screen ad's close button (a cross), said by a screen reader.
  close_->Accessibility().name = language.Tr("Close the ad");
  // TRANSLATORS: said by a screen reader as a full-screen ad comes, before what it says and
  // how to close it; %s is its headline.
  engine_.Announce(engine::Filled(language.Tr("Ad: %s"), headline_->text));
  engine_.Announce(body_->text);
  // TRANSLATORS: said by a screen reader after a full-screen ad's words.
  engine_.Announce(language.Tr("Close the ad with the button at the top right, or the back key."));
  interstitial_->SetShown(true);
  engine_.GetAudio().SetPaused(true);
  ++interstitialsShown_;
}

void LocalAdNetwork::CloseInterstitial() {
  interstitial_->SetShown(false);
  engine_.GetAudio().SetPaused(false);
  // Called once: the hook belongs to the interstitial just closed.
  if (const std::function<void()> closed = std::exchange(closed_, nullptr)) closed();
}

bool LocalAdNetwork::BannerVisible() const {
  return banner_->Shown();
}

bool LocalAdNetwork::InterstitialShowing() const {
  return interstitial_->Shown();
}

}  // namespace houseads
