// The relive offer when a stage is missed: ten more seconds for a video or for tokens, while a
// bar runs down; when it runs out (or the player declines) the run ends.
#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"

namespace swish {

class Button;
class Text;
class UiImage;

class ArcadeModeRelivePanel : public Behaviour {
public:
    Text* descLabel = nullptr;
    UiImage* countDownBar = nullptr;
    Button* videoButton = nullptr;
    Button* tokenButton = nullptr;
    Button* declineButton = nullptr;
    Text* tokenLabel = nullptr;
    float delay = 8.0f;
    int token = 3;
    int extraTime = 10;
    float _dt = 0.0f;

    void OnEnable() override;
    void Update() override;

    std::string GetDesc() const;
    void VideoButtonCallback();
    void TokenButtonCallback();
    // The offer is refused or has run out: the end of the run, once.
    void Decline();

private:
    bool HasVideo() const;
    bool _answered = false;
};

}  // namespace swish
