// What the desktop host's simulated provider puts on screen: banner and native-advert
// placeholders in their places, a full-screen interstitial, the rewarded-video placeholder with
// its countdown and close control, and the clearly labelled simulated-purchase confirmation.
// It draws the host's state and hands its controls to the host; it shows nothing under another
// host.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/Behaviour.h"

namespace swish {

class DesktopHost;
class GameObject;
class Text;

class DesktopHostScreen : public Behaviour {
public:
    // Drawn above every screen and dialog of the game.
    static constexpr int kSortingOrder = 30000;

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

    GameObject* _banner = nullptr;
    GameObject* _nativeAd = nullptr;
    GameObject* _interstitial = nullptr;
    GameObject* _video = nullptr;
    Text* _countdown = nullptr;
    GameObject* _purchase = nullptr;
    Text* _product = nullptr;
    DesktopHost* _claimed = nullptr;  // the host whose clicks this screen takes
};

}  // namespace swish
