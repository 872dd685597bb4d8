// The offer when the limit runs out: a video (once a match) or cash for more time or balls, with
// a countdown after which it is refused.
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class GameObject;
class Text;
class UiImage;

class SingleExtraUIManager : public Behaviour {
public:
    Text* _titleText = nullptr;
    Text* _extraText = nullptr;
    Text* _costText = nullptr;
    UiImage* _progressImage = nullptr;
    GameObject* _videoImage = nullptr;  // the video control
    GameObject* _useText = nullptr;     // the cash control
    GameObject* _costBg = nullptr;
    float _stayTime = 5.0f;
    int _extraCost = 2;
    float _updateTime = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    // Pays cash for the relive; with too little cash the store's cash page is wanted instead.
    void Use();
    void NoUse();
    // The video control: a rewarded video for the relive.
    void Video();
    bool videoShown() const { return _videoShown; }
    // Set when Use found too little cash (until a store can open here, the offer says so).
    bool wantedStore() const { return _wantedStore; }

private:
    Routine Timer(float dt);
    bool _videoShown = false;
    bool _wantedStore = false;
    bool _answered = false;
};

}  // namespace swish
