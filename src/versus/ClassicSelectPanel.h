// The versus court selection: one card per court on a paged view, each with its prize, fee and
// a rules side it flips to; the equipped ball; and the match panel it opens once the fee can be
// paid (or free on the first court after a watched video).
#pragma once

#include <functional>
#include <vector>

#include "core/Event.h"
#include "core/Share.h"
#include "ui/PanelBase.h"

namespace swish {

class BotTarget;

class Button;
class ClassicMatchPanel;
class ClassicScenePageManager;
class GameObject;
class GameSceneProfile;
class PageView;
class Text;
class Transform;
class UiImage;

class ClassicScenePage : public Behaviour {
public:
    GameObject* frontSide = nullptr;
    GameObject* backSide = nullptr;
    Text* titleImage = nullptr;
    UiImage* sceneImage = nullptr;
    Text* prizeLabel = nullptr;
    Text* feeLabel = nullptr;
    Text* backDescLabel = nullptr;
    Text* backPrizeLabel = nullptr;
    GameObject* videoButton = nullptr;
    Button* playButton = nullptr;
    Button* rulesButton = nullptr;
    std::function<void(const GameSceneProfile&)> _clickListener;
    const GameSceneProfile* _pf = nullptr;

    // A card for `pf` under `parent`.
    static ClassicScenePage* Create(Transform* parent, const GameSceneProfile& pf);

    void Init(const GameSceneProfile& p);
    void AddClickListener(std::function<void(const GameSceneProfile&)> listener) { _clickListener = std::move(listener); }
    void Update() override;
    void OnClick();
    void TurnToFront();
    void TurnToBack();
    void VideoButtonCallback();
    bool showingBack() const { return _back; }

private:
    void Turn(bool toBack);
    bool _back = false;
    bool _turning = false;
};

class ClassicSelectPanel : public PanelBase, public SharedInstance<ClassicSelectPanel> {
public:
    PageView* pageView = nullptr;
    UiImage* usingBall = nullptr;
    Text* usingBallName = nullptr;
    ClassicMatchPanel* matchPanel = nullptr;
    ClassicScenePageManager* olderList = nullptr;
    Button* backButton = nullptr;
    Text* pageLabel = nullptr;
    std::vector<ClassicScenePage*> pages;
    int _pageIndex = 0;

    // Builds the selection (with its match panel) on a canvas of its own under `parent`, showing
    // the court `page` first; the main menu's versus entry opens it.
    static ClassicSelectPanel* Open(Transform* parent = nullptr, int page = 0);
    // "Replay": the last court's match panel again when its fee can be paid, else the selection
    // with the no-money note.
    static ClassicSelectPanel* OpenMatch(Transform* parent, const GameSceneProfile& court);
    // Where the selection's back control leads; nothing set hides the control.
    static inline std::function<void()> onBack;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // The fee check, then the match panel for `p`; false when the player is short of money.
    bool SelectScene(const GameSceneProfile& p);
    void VideoForFree();
    void SetPage(const GameSceneProfile& p);
    void OnPageChanged(int index);

private:
    void Build();
    EventHandle _videoHandle = 0;
    bool _built = false;
    BotTarget* _playTarget = nullptr;  // the computer hand's mark on the court it was sent to
};

}  // namespace swish
