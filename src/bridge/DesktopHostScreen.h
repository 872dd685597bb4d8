// What the desktop host's simulated provider puts on screen: a "house" banner of the game's own
// offers and ways to play (the arcade, the special offer, the championship, one after another)
// where an advert banner would be, the native-advert placeholder, a full-screen house
// interstitial, the rewarded-video placeholder with its countdown and close control, and the
// clearly labelled simulated-purchase confirmation.
// It draws the host's state and hands its controls to the host; it shows nothing under another
// host.
#pragma once

#include <functional>
#include <string>

#include "core/Event.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class DesktopHost;
class GameObject;
class Text;

class DesktopHostScreen : public Behaviour {
public:
    // Drawn above every screen and dialog of the game.
    static constexpr int kSortingOrder = 30000;

    // A house offer the player pressed: "arcade", "special" or "championship". The menus open it.
    static inline Event<const std::string&> EventHouseOffer;
    static constexpr double k_OfferSeconds = 8.0;  // each offer's turn on the banner

    // Whether `go` is a control of the house banner (which is the banner's strip, not under it).
    static bool IsBannerControl(const GameObject* go);

    // Makes the screen's canvas, kept across scene loads (once; later calls return the same).
    static DesktopHostScreen* Create();
    // What the purchase confirmation says of a product: its goods and price, from the store's
    // catalogue (set by the game's wiring); the bare product id when nothing is set.
    static inline std::function<std::string(const std::string& productId)> describeProduct;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    DesktopHost* Host() const;

    void ShowOffer(int index);

    GameObject* _banner = nullptr;
    Text* _offerIcon = nullptr;
    Text* _offerTitle = nullptr;
    Text* _offerDetail = nullptr;
    Text* _offerAction = nullptr;
    GameObject* _take = nullptr;
    Text* _interstitialIcon = nullptr;
    Text* _interstitialTitle = nullptr;
    Text* _interstitialDetail = nullptr;
    int _offer = -1;
    GameObject* _nativeAd = nullptr;
    GameObject* _interstitial = nullptr;
    GameObject* _video = nullptr;
    Text* _countdown = nullptr;
    GameObject* _purchase = nullptr;
    Text* _product = nullptr;
    DesktopHost* _claimed = nullptr;  // the host whose clicks this screen takes
};

}  // namespace swish
