// The treasure box presentation: a chest drops onto the screen, waits for a tap, opens and throws
// out one card per reward, then leaves. The rewards were granted before it began; it only shows
// them, in the order TreasureBoxOpening decides. Opened through PopDialogManager::OpenBox.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/Event.h"
#include "player/GameItem.h"
#include "platform/runtime/Behaviour.h"
#include "rewards/TreasureBoxAssistant.h"
#include "rewards/TreasureBoxOpening.h"
#include "ui/DialogBase.h"
#include "ui/PopDialogManager.h"

namespace swish {

class GameObject;
class Text;
class Transform;
class TreasureBoxCard;
class UiImage;

// On the chest: its key moments, called by its animation, and the two controls of it.
class TreasureBoxAnimEvents : public Behaviour {
public:
    static inline Event<> EventBoxDrop;
    static inline Event<> EventBoxOpen;
    static inline Event<> EventBoxPop;
    // The chest playing now (the latest to start).
    static inline TreasureBoxAnimEvents* current = nullptr;

    GameObject* dropEffect = nullptr;
    GameObject* boxOpenEffect = nullptr;
    GameObject* popEffect = nullptr;
    Transform* lid = nullptr;

    void OnEnable() override { current = this; }
    void OnDestroy() override {
        if (current == this) current = nullptr;
    }
    // The chest lands from above; BoxDrop at the end.
    void PlayDrop();
    // The "Open" switch: the lid flies open and BoxOpen follows.
    static void Open();
    // The "Pop" trigger: the chest shakes and BoxPop follows.
    static void Pop();
    void BoxDrop();
    void BoxOpen();
    void BoxPop();

private:
    void Burst(GameObject* effect);
};

// One reward card thrown out of the chest.
class TreasureBoxCard : public Behaviour {
public:
    GameObject* card = nullptr;
    Text* itemObj = nullptr;
    Text* itemNumLabel = nullptr;
    std::function<void(TreasureBoxCard*)> onEnd;

    static TreasureBoxCard* Create(Transform* parent, glm::vec2 from);
    void Init(const GameItemData& item);
    // The card's flight to its place; AnimComplete1 at the end.
    void Fly(glm::vec2 to);
    void AnimComplete1();
    void AnimEnd();
};

class TreasureBoxPanel : public DialogBase,
                         public BoxPanelReceiver<TreasureBoxProfile, std::vector<GameItemData>> {
public:
    static inline const std::string k_Template = "Dialog/Panel_TreasureBox";
    Text* tipLabel = nullptr;
    UiImage* background = nullptr;
    glm::vec2 boxPos{0, -120};
    glm::vec2 cardBeginPos{0, -60};
    std::vector<glm::vec2> cardEndPosList;

    // Registers the panel template (under the dialog manager's path unless told otherwise).
    static void Register(const std::string& path = k_Template);
    void InitPanel(const TreasureBoxProfile& p, const std::vector<GameItemData>& rewards) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool boxReady() const { return _opening && _opening->phase() == TreasureBoxOpening::Phase::Ready; }
    int currentPopIndex() const { return _opening ? _opening->currentPopIndex() : 0; }
    int cardNum() const { return _opening ? _opening->cardNum() : 0; }
    // A tap on the screen (the pointer released).
    void Tap();

private:
    void OnDrop();
    void OnPopCard();
    void CardEnded(TreasureBoxCard* card);
    GameObject* _box = nullptr;
    std::unique_ptr<TreasureBoxOpening> _opening;
    std::vector<EventHandle> _handles;
};

}  // namespace swish
