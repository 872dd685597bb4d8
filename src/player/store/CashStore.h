// The cash section of the store: the free-cash video (a few a day) and the cash packs sold
// through the platform's billing. Nothing is granted when a buy button is pressed: the pack
// arrives when billing reports success.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Event.h"
#include "platform/runtime/Behaviour.h"
#include "player/store/Purchase.h"

namespace swish {

class Button;
class GameObject;
class Text;
class Transform;

class CashItem : public Behaviour {
public:
    const PurchaseProfile* product = nullptr;
    Button* buyButton = nullptr;
    GameObject* unlimitedEnergyTag = nullptr;

    static CashItem* Create(Transform* parent, const PurchaseProfile& product, glm::vec2 pos);
    // Starts billing for the product; the goods come with the success answer.
    void Buy();
    void Update() override;
};

class CashStore : public Behaviour {
public:
    // The count of free-cash videos watched today, kept (and reset each day) by the game's counters.
    static inline const std::string k_CashVideoTimes = "CashVideoTimes";

    bool hasPurchase = true;   // show the billing products
    bool hasFreeCash = true;   // show the free-cash video
    int freeCashCount = 5;     // cash per video
    int freeTimesPerDay = 3;

    Button* videoButton = nullptr;
    Text* videoTimesText = nullptr;
    Text* videoAmountText = nullptr;
    std::vector<CashItem*> items;

    // The section block, `width` wide, for the store's scrolling page.
    static CashStore* Create(Transform* parent, float width);

    int VideosLeftToday() const;
    // The free-cash button: asks for a video while any are left today.
    void VideoBtnCallback();
    // A free-cash video was watched: grants the cash, shows it and counts the video.
    void VideoCallback();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    EventHandle _videoHandle = 0;
    bool _listening = false;
};

}  // namespace swish
