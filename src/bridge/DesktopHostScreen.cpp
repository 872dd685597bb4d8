/*
 * Shows what the desktop host's state says is visible. Awake builds every panel once, and Update
 * then switches, places and fills them from that state each frame. The buttons change nothing on
 * the screen themselves: they call the host or raise EventHouseOffer, and a later Update draws the
 * result. The host is looked up again at each use, because another one may have been installed
 * since. A single weak reference to the screen serves both Create and IsBannerControl.
 */
#include "bridge/DesktopHostScreen.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/l10n/Localization.h"
#include "platform/native/DesktopHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

// Weak, so once the screen is destroyed this reads as null and Create builds a new one instead of
// returning a dead pointer.
Weak<DesktopHostScreen>& Instance() {
    static Weak<DesktopHostScreen> instance;
    return instance;
}

std::string T(const std::string& key) { return Localization::Text(key); }

// Design-pixel rectangle x, y, w, h (origin bottom-left) as an object anchored bottom-left.
GameObject* At(Transform* parent, const std::string& name, glm::vec4 r) {
    // UiKit::Rect takes the size before the offset, so z and w come ahead of x and y.
    return UiKit::Rect(parent, name, {0.0f, 0.0f}, {r.z, r.w}, {r.x, r.y});
}

// The texts are keys, translated only when the offer is shown. The icon is a reference, so the
// string behind it must outlive the table.
struct HouseOffer {
    const char* id;
    const std::string& icon;
    const char* title;   // text keys
    const char* detail;
    const char* action;
};

// Wraps any index into the table, negative ones too. With three offers, 4 gives 4 % 3 = 1, and -2
// gives (-2 + 3) % 3 = 1, both the special offer.
const HouseOffer& Offer(int i) {
    static const HouseOffer offers[] = {
        {"arcade", UiIcon::Trophy, "Text/Desktop/House/Arcade", "Text/Desktop/House/ArcadeDetail", "Text/Desktop/House/Play"},
        {"special", UiIcon::Gift, "Text/Desktop/House/Special", "Text/Desktop/House/SpecialDetail", "Text/Desktop/House/Open"},
        {"championship", UiIcon::Star, "Text/Desktop/House/Championship", "Text/Desktop/House/ChampionshipDetail",
         "Text/Desktop/House/Play"},
    };
    constexpr int n = static_cast<int>(sizeof offers / sizeof offers[0]);
    return offers[((i % n) + n) % n];
}

// Runs for every panel each frame, so it acts only on a real change; a null object is passed over.
void SetActive(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// The close control of a full-screen placeholder: kept at the top right corner of any canvas (as
// on the 640 x 960 layout), clear of the banner's strip.
GameObject* CloseArea(Transform* parent) {
    // The layout's rectangle counts from the bottom left of 640 x 960, while the anchor here is
    // the top right. Subtracting the full size from the rectangle's far corner turns one into the
    // other: a right edge at 624 becomes an offset of -16.
    const glm::vec4 r = DesktopHostLayout::kCloseButton;
    return UiKit::Rect(parent, "Close Area", {1.0f, 1.0f}, {r.z, r.w}, {r.x + r.z - 640.0f, r.y + r.w - 960.0f});
}

}  // namespace

DesktopHostScreen* DesktopHostScreen::Create() {
    if (DesktopHostScreen* existing = Instance().get()) return existing;
    Canvas* canvas = Canvas::Create("Desktop Native Host Screen", kSortingOrder);
    GameObject::DontDestroyOnLoad(canvas->gameObject());
    auto* screen = canvas->gameObject()->AddComponent<DesktopHostScreen>();
    Instance() = Weak<DesktopHostScreen>(screen);
    return screen;
}

void DesktopHostScreen::Awake() { Build(); }

bool DesktopHostScreen::IsBannerControl(const GameObject* go) {
    const DesktopHostScreen* screen = Instance().get();
    if (!screen || !screen->_banner || !go) return false;
    // Starts at the object itself and climbs, so the banner counts as well as anything nested in
    // it, such as the label inside the offer button.
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject() == screen->_banner) return true;
    return false;
}

void DesktopHostScreen::OnDestroy() {
    // The claimed host may already have been replaced and destroyed, so its pointer is used only
    // when it equals the current host.
    if (_claimed && _claimed == Host()) _claimed->clicksTakenByScreen = false;
}

// Fills the banner and the interstitial together, so both present the same offer whichever of them
// is visible.
void DesktopHostScreen::ShowOffer(int index) {
    const HouseOffer& o = Offer(index);
    if (&o == &Offer(_offer)) return;
    _offer = index;
    _offerIcon->text = o.icon;
    _offerTitle->text = T(o.title);
    _offerDetail->text = T(o.detail);
    _offerAction->text = T(o.action);
    _interstitialIcon->text = o.icon;
    _interstitialTitle->text = T(o.title);
    _interstitialDetail->text = T(o.detail);
}

// Null whenever the current host is of another kind, so each caller has to test the result.
DesktopHost* DesktopHostScreen::Host() const { return dynamic_cast<DesktopHost*>(&Native::Host()); }

// Labels built with an empty text are filled later, by ShowOffer or Update. Those given a
// translated text here look it up once and keep it.
void DesktopHostScreen::Build() {
    Transform* root = transform();
    // The house banner: the header band's navy with an orange edge, the offer's icon in a round
    // chip, its name and a line about it, and the orange button that takes the player there.
    UiImage* banner = UiKit::Shape(root, "Banner", {0.5f, 0.0f}, {640.0f, DesktopHostLayout::kBannerHeight}, HexColor(0x1C2B4F));
    Transform* b = banner->transform();
    UiKit::Shape(b, "Edge", {0.5f, 1.0f}, {640.0f, 4.0f}, UiColor::Primary);
    UiKit::Shape(b, "Chip", {0.0f, 0.5f}, {72.0f, 72.0f}, HexColor(0x2A3A5E), 36.0f, {20.0f, -2.0f});
    _offerIcon = UiKit::Icon(b, UiIcon::Trophy, 38, {0.0f, 0.5f}, {56.0f, -2.0f}, UiColor::Primary);
    _offerTitle = UiKit::Label(b, "Offer", "", UiType::Body, {0.0f, 0.5f}, {330.0f, 36.0f}, {108.0f, 16.0f},
                               TextAnchor::MiddleLeft, UiColor::Text, true);
    _offerDetail = UiKit::Label(b, "Detail", "", UiType::Small, {0.0f, 0.5f}, {330.0f, 30.0f}, {108.0f, -20.0f},
                                TextAnchor::MiddleLeft, UiColor::TextSecondary);
    Button* take = UiKit::MakeButton(b, "Take Offer", "", ButtonKind::Primary, {1.0f, 0.5f}, {150.0f, 64.0f}, {-20.0f, -2.0f});
    _offerAction = UiKit::FillLabel(take->transform(), "", UiType::Body, true);
    // Kept apart from the banner because Update hides the button alone when nobody listens for the
    // offer.
    _take = take->gameObject();
    // Reads _offer at the moment of the click, so the event follows the rotation instead of naming
    // the offer current when the button was built.
    take->onClick.Add([this] { EventHouseOffer.Raise(Offer(_offer).id); });
    _banner = banner->gameObject();

    // This size and position last only until Update places the box where the host's request wants
    // it.
    UiImage* nativeAd = UiKit::Shape(root, "Native Advert", {0.0f, 0.0f}, {100.0f, 100.0f}, HexColor(0x3A3A3A), 12.0f);
    UiKit::FillLabel(nativeAd->transform(), T("Text/Desktop/SimulatedAdvert"), UiType::Small);
    _nativeAd = nativeAd->gameObject();

    _interstitial = UiKit::Fill(root, "Interstitial");
    UiKit::Fill(_interstitial->transform(), "Backdrop")->AddComponent<UiImage>()->color = UiColor::Background;
    _interstitialIcon = UiKit::Icon(_interstitial->transform(), UiIcon::Trophy, 160, {0.5f, 0.5f}, {0.0f, 140.0f}, UiColor::Primary);
    _interstitialTitle = UiKit::Label(_interstitial->transform(), "Title", "", UiType::Title, {0.5f, 0.5f}, {560.0f, 80.0f},
                                      {0.0f, 0.0f}, TextAnchor::MiddleCenter, UiColor::Text, true);
    _interstitialDetail = UiKit::Label(_interstitial->transform(), "Detail", "", UiType::Body, {0.5f, 0.5f},
                                       {560.0f, 50.0f}, {0.0f, -64.0f}, TextAnchor::MiddleCenter, UiColor::TextSecondary);
    Button* closeAdvert = UiKit::MakeButton(CloseArea(_interstitial->transform())->transform(),
                                            "Close", UiIcon::Close, ButtonKind::Icon, {0.5f, 0.5f}, {64.0f, 64.0f});
    // Only tells the host. The panel disappears when Update finds the interstitial no longer
    // visible in the host's state.
    closeAdvert->onClick.Add([this] {
        if (DesktopHost* h = Host()) h->CloseInterstitial();
    });

    _video = UiKit::Fill(root, "Rewarded Video");
    UiKit::Fill(_video->transform(), "Backdrop")->AddComponent<UiImage>()->color = HexColor(0x000000);
    UiKit::Icon(_video->transform(), UiIcon::Video, 160, {0.5f, 0.5f}, {0.0f, 80.0f}, UiColor::Primary);
    UiKit::Label(_video->transform(), "Title", T("Text/Desktop/SimulatedVideo"), UiType::Heading, {0.5f, 0.5f},
                 {560.0f, 60.0f}, {0.0f, -60.0f});
    _countdown = UiKit::Label(_video->transform(), "Countdown", "", UiType::Body, {0.5f, 0.5f}, {560.0f, 50.0f},
                              {0.0f, -120.0f}, TextAnchor::MiddleCenter, UiColor::TextSecondary);
    Button* closeVideo = UiKit::MakeButton(CloseArea(_video->transform())->transform(),
                                           "Close", UiIcon::Close, ButtonKind::Icon, {0.5f, 0.5f}, {64.0f, 64.0f});
    closeVideo->onClick.Add([this] {
        if (DesktopHost* h = Host()) h->CloseVideo();
    });

    _purchase = UiKit::Fill(root, "Simulated Purchase");
    UiKit::Dim(_purchase->transform());
    UiImage* panel = UiKit::Box(_purchase->transform(), "Panel", {0.5f, 0.0f}, {560.0f, 420.0f}, {0.0f, 340.0f});
    UiKit::Label(panel->transform(), "Title", T("Text/Desktop/SimulatedPurchase"), UiType::Heading, {0.5f, 1.0f},
                 {520.0f, 60.0f}, {0.0f, -50.0f}, TextAnchor::MiddleCenter, UiColor::Warning, true);
    _product = UiKit::Label(panel->transform(), "Product", "", UiType::Body, {0.5f, 1.0f}, {520.0f, 50.0f},
                            {0.0f, -130.0f});
    UiKit::Label(panel->transform(), "Note", T("Text/Desktop/NoMoneyIsCharged"), UiType::Small, {0.5f, 1.0f},
                 {520.0f, 40.0f}, {0.0f, -190.0f}, TextAnchor::MiddleCenter, UiColor::TextSecondary);
    // Parented to the full-screen object, not to the panel, because the layout's rectangle is
    // measured from the bottom left of the whole screen. The button takes the same width and
    // height and so fills its area.
    Button* confirm = UiKit::MakeButton(At(_purchase->transform(), "Confirm Area", DesktopHostLayout::kConfirmButton)->transform(),
                                        "Confirm", T("Text/Desktop/Confirm"), ButtonKind::Primary, {0.5f, 0.5f},
                                        {DesktopHostLayout::kConfirmButton.z, DesktopHostLayout::kConfirmButton.w});
    confirm->onClick.Add([this] {
        if (DesktopHost* h = Host()) h->ConfirmPurchase();
    });
    Button* cancel = UiKit::MakeButton(At(_purchase->transform(), "Cancel Area", DesktopHostLayout::kCancelButton)->transform(),
                                       "Cancel", T("Text/Desktop/Cancel"), ButtonKind::Secondary, {0.5f, 0.5f},
                                       {DesktopHostLayout::kCancelButton.z, DesktopHostLayout::kCancelButton.w});
    cancel->onClick.Add([this] {
        if (DesktopHost* h = Host()) h->CancelPurchase();
    });
}

void DesktopHostScreen::Update() {
    DesktopHost* host = Host();
    // Runs only when the host has changed. The new one is told that this screen takes its clicks;
    // the old one is left alone, since it may no longer exist.
    if (host != _claimed) {
        if (host) host->clicksTakenByScreen = true;
        _claimed = host;
    }
    if (!host) {
        // Under any other host nothing may stay up from before the change.
        for (GameObject* go : {_banner, _nativeAd, _interstitial, _video, _purchase}) SetActive(go, false);
        return;
    }
    const DesktopHostState& s = host->state();

    SetActive(_banner, s.banner.visible);
    // Only where something can take the player to the offer (the menus) is there a button for it.
    SetActive(_take, EventHouseOffer.Count() > 0);
    // Unscaled time keeps the offers turning while the game is paused. At 35 seconds, 35 / 8 is
    // 4.375, cut to index 4, which wraps to the special offer.
    if (s.banner.visible || s.interstitial.visible) ShowOffer(static_cast<int>(Time::unscaledTime / k_OfferSeconds));
    if (s.banner.visible) {
        auto* rt = _banner->GetComponent<RectTransform>();
        // The banner is placed by its bottom edge, so at the top that edge lies one banner height
        // below the screen's upper end.
        const float y = s.banner.top ? static_cast<float>(Screen::height) - DesktopHostLayout::kBannerHeight : 0.0f;
        rt->Place({0.5f, 0.0f}, {640.0f, DesktopHostLayout::kBannerHeight}, {0.0f, y});
    }

    SetActive(_nativeAd, s.nativeAd.visible);
    if (s.nativeAd.visible) {
        // The request is in screen pixels measured from the top; the canvas counts from the bottom.
        const float top = static_cast<float>(std::max(1, Screen::height));
        auto* rt = _nativeAd->GetComponent<RectTransform>();
        // The y offset is that of the lower edge: on a screen 960 high, a request at y 700 with
        // height 200 ends at 900 from the top, which is 60 from the bottom.
        rt->Place({0.0f, 0.0f}, {static_cast<float>(s.nativeAd.width), static_cast<float>(s.nativeAd.height)},
                  {static_cast<float>(s.nativeAd.x), top - static_cast<float>(s.nativeAd.y + s.nativeAd.height)});
    }

    SetActive(_interstitial, s.interstitial.visible);
    SetActive(_video, s.video.visible);
    if (s.video.visible) {
        std::string text = T("Text/Desktop/VideoEndsIn");
        const auto at = text.find("{0}");
        // Rounded up, so 4.2 seconds reads 5 and the count reaches 0 only when the time is used
        // up. A negative remainder is held at 0.
        const std::string seconds = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, s.video.remaining))));
        // Replaces the three characters of the placeholder; a translation without it is shown as
        // it stands.
        if (at != std::string::npos) text.replace(at, 3, seconds);
        _countdown->text = text;
    }
    SetActive(_purchase, s.purchase.visible);
    // Called again each frame while the confirmation is open, so describeProduct should be cheap
    // and free of side effects.
    if (s.purchase.visible) _product->text = describeProduct ? describeProduct(s.purchase.productId) : s.purchase.productId;
}

}  // namespace swish
