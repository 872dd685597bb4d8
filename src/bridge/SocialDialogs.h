// The small social screens: the Facebook dialog (like, share, the friends' ranking), the Google
// Play dialog (like, share, the leaderboard) and the dialog that asks for a rating.
#pragma once

#include <string>
#include <vector>

#include "bridge/FacebookUserInfo.h"
#include "platform/runtime/Behaviour.h"
#include "ui/DialogBase.h"

namespace swish {

class Button;
class GameObject;
class Text;
class Transform;
class UiImage;

class FacebookRankItem : public Behaviour {
public:
    UiImage* headImage = nullptr;
    Text* nameText = nullptr;
    Text* scoreText = nullptr;
    Text* rankingText = nullptr;
    Text* rankImage = nullptr;  // the medal of places 1 to 3

    static FacebookRankItem* Create(Transform* parent, float width);
    void SetRanking(int index);
    void SetName(const std::string& name);
    void SetScore(int score);
    void downloadPicture(const std::string& url);
    bool hasPicture() const { return _hasPicture; }

private:
    bool _hasPicture = false;
};

// The friends' ranking, rebuilt from the bridge's list each time it is shown.
class FacebookRankLayer : public Behaviour {
public:
    Transform* content = nullptr;
    GameObject* emptyText = nullptr;
    std::vector<FacebookRankItem*> items;

    static FacebookRankLayer* Create(Transform* parent);
    void Rebuild();
    void Close();
    void OnEnable() override;
};

class FacebookDialog : public DialogBase {
public:
    static inline const char* k_Template = "Dialog/Facebook";
    FacebookRankLayer* facebookRankingLayer = nullptr;

    static GameObject* Build(Transform* parent);
    void OnEnable() override;
    void LikeBtnCallback();
    void ShareBtnCallback();
    void RankBtnCallback();
};

class GoogleDialog : public DialogBase {
public:
    static inline const char* k_Template = "Dialog/Google";
    static GameObject* Build(Transform* parent);
};

class RateDialog : public DialogBase {
public:
    static inline const char* k_Template = "Dialog/Rate";
    // The player record's flag: set once the player chose to rate.
    static inline const char* k_IsRate = "isRate";
    // Set once the dialog has been offered by itself, so the offer is made once.
    static inline const char* k_Offered = "Rate_Offered";

    static GameObject* Build(Transform* parent);
    void OnEnable() override;
    void RateBtnCallback();
    void Close();

    // Offers the dialog unless the player has rated already or it was offered before; true when
    // shown. The first three-star level pass calls it.
    static bool OfferOnce();
};

class SocialDialogs {
public:
    static void RegisterTemplates();
};

}  // namespace swish
