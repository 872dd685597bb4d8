/*
 * Builds a hidden overlay with a column of five court cards and hands the index of the pressed
 * card to the owner's onChoose. A card has a front with name, fee and prize and a back with the
 * rules; its "?" button turns it over, and a press on the card then either turns it back or
 * reports its index. Create connects the cards to Choose, which closes the list before it calls
 * onChoose. The owner sets onChoose after Create and before the first Open.
 */
#include "versus/ClassicScenePageManager.h"

#include "audio/AudioAssistant.h"
#include "core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/Money.h"
#include "player/ScreenKit.h"
#include "player/UserData.h"
#include "player/store/ShopManager.h"
#include "session/GameSceneProfile.h"
#include "ui/CardTurn.h"
#include "ui/UiKit.h"
#include "versus/VersusScenes.h"

namespace swish {

namespace {

// Puts the number in place of the first "{0}". A text without that mark comes back unchanged: "{0}
// s" with 60 gives "60 s".
std::string WithNumber(const std::string& pattern, int value) {
    std::string out = pattern;
    if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, std::to_string(value));
    return out;
}

constexpr float k_CardHeight = 116.0f;
constexpr float k_CardGap = 14.0f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// ScenePage

ScenePage* ScenePage::Create(Transform* parent, int index, const GameSceneProfile* court) {
    // Cards step down by height plus gap, 130, from the 110 kept for the title: index 2 gives -110
    // - 260 = -370. The box height in the manager's Create relies on the same figures.
    const float y = -110.0f - static_cast<float>(index) * (k_CardHeight + k_CardGap);
    UiImage* card = UiKit::Box(parent, "ScenePage_" + std::to_string(index), {0.5f, 1.0f}, {540, k_CardHeight}, {0, y});
    auto* page = card->gameObject()->AddComponent<ScenePage>();
    page->index = index;
    card->gameObject()->AddComponent<Button>()->onClick.Add([page] { page->OnClick(); });
    Transform* c = card->transform();

    GameObject* front = UiKit::Fill(c, "Front");
    page->frontSide = front;
    Transform* f = front->transform();
    // A null court still gets a card, with an empty name, default amounts and no rules text, so
    // the other cards keep their places and indexes.
    const std::string name = court ? Localization::Text("Text/Versus/Court/" + court->SceneName()) : std::string();
    page->nameLabel = UiKit::Label(f, "Name", name, UiType::Heading, {0.0f, 0.5f}, {300, 44}, {24, 22}, TextAnchor::MiddleLeft,
                                   UiColor::Text, true);
    // Each amount on a chip with its currency's icon: a cash court's prize never reads as coins.
    UiKit::Label(f, "FeeCaption", Localization::Text("Text/Versus/FEE"), UiType::Small, {0.0f, 0.5f}, {96, 28}, {24, -22},
                 TextAnchor::MiddleLeft, UiColor::TextSecondary);
    page->feeLabel = ScreenKit::MoneyChip(f, "Fee", court ? court->classicCfg.entryFee : GameMoney(), {0.0f, 0.5f},
                                          {100, 30}, {122, -22});
    UiKit::Label(f, "PrizeCaption", Localization::Text("Text/Versus/PRIZE"), UiType::Small, {0.0f, 0.5f}, {64, 28},
                 {234, -22}, TextAnchor::MiddleLeft, UiColor::TextSecondary);
    page->prizeLabel = ScreenKit::MoneyChip(f, "Prize", court ? court->classicCfg.prize : GameMoney(), {0.0f, 0.5f},
                                            {110, 30}, {300, -22});
    page->rulesButton = UiKit::MakeButton(f, "Rules", "?", ButtonKind::Secondary, {1.0f, 0.5f}, {72, 72}, {-20, 0});
    page->rulesButton->onClick.Add([page] { page->TurnToBack(); });

    GameObject* back = UiKit::Fill(c, "Back");
    page->backSide = back;
    page->descLabel = UiKit::Label(back->transform(), "Desc", "", UiType::Body, {0.5f, 0.5f}, {500, k_CardHeight - 16},
                                   {0, 0}, TextAnchor::MiddleCenter, UiColor::Text);
    page->descLabel->wrap = true;
    back->SetActive(false);

    if (court) {
        page->descLabel->text = WithNumber(Localization::Text("Text/Versus/OLDER_RULE"), court->classicCfg.gameTime);
    }
    return page;
}

// _back changes when a turn starts, not when it ends. A press during the turn to the rules
// therefore asks for the front and is dropped by Turn, while a press during the turn to the front
// already reports the index.
void ScenePage::OnClick() {
    if (_back) {
        TurnToFront();
        return;
    }
    if (_clickListener) _clickListener(index);
}

void ScenePage::TurnToFront() {
    if (_back) Turn(false);
}

void ScenePage::TurnToBack() {
    if (!_back) Turn(true);
}

// One turn at a time: a request made while the card is moving is dropped, not queued. TurnCard's
// end callback clears _turning, and until it has run the card cannot turn again.
void ScenePage::Turn(bool toBack) {
    if (_turning) return;
    _turning = true;
    _back = toBack;
    TurnCard(transform(), frontSide, backSide, toBack, [this] { _turning = false; });
}

// ---------------------------------------------------------------------------------------------
// ClassicScenePageManager

ClassicScenePageManager* ClassicScenePageManager::Create(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "ClassicScenePageManager");
    auto* mgr = root->AddComponent<ClassicScenePageManager>();
    UiKit::Dim(root->transform());
    // 110 for the title, five cards at 130 and 10 below them: 110 + 650 + 10 = 770.
    const float height = 110.0f + k_Cards * (k_CardHeight + k_CardGap) + 10.0f;
    UiImage* box = UiKit::Box(root->transform(), "List", {0.5f, 0.5f}, {600, height}, {0, 30});
    Transform* b = box->transform();
    UiKit::Label(b, "Title", Localization::Text("Text/Versus/ALL_COURTS"), UiType::Title, {0.5f, 1.0f}, {440, 60}, {0, -24},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    Button* close = UiKit::MakeButton(b, "Close", UiIcon::Close, ButtonKind::Icon, {1.0f, 1.0f}, {72, 72}, {-16, -16});
    close->onClick.Add([mgr] {
        AudioAssistant::PlayClose();
        mgr->Close();
    });
    for (int i = 0; i < k_Cards; ++i) {
        // The card index is a place in k_GameSceneTypeNames. The bound keeps the lookup inside the
        // table should it hold fewer names than k_Cards.
        const GameSceneProfile* court = i < static_cast<int>(std::size(k_GameSceneTypeNames))
                                            ? VersusScenes::Court(k_GameSceneTypeNames[i])
                                            : nullptr;
        ScenePage* page = ScenePage::Create(b, i, court);
        page->_clickListener = [mgr](int index) {
            AudioAssistant::PlayButton();
            mgr->Choose(index);
        };
        mgr->pages.push_back(page);
    }
    root->SetActive(false);
    return mgr;
}

void ClassicScenePageManager::Open() {
    for (ScenePage* p : pages) p->TurnToFront();
    gameObject()->SetActive(true);
    // ClassicSelectPanel creates its match panel after this list under the same root, so the list
    // moves to the end to lie on top.
    transform()->SetAsLastSibling();
}

void ClassicScenePageManager::Close() { gameObject()->SetActive(false); }

bool ClassicScenePageManager::Choose(int index) {
    UserData* user = UserData::share;
    // A balance is never below zero: only a missing player record stops the choice.
    if (!user) {
        LogLine(k_NoCoinsLog);
        if (ShopManager* shop = ShopManager::Ensure()) shop->OpenMoneyStore(MoneyType::Coin);
        return false;
    }
    // Closed first, because onChoose may open the match panel on the same canvas. True says that
    // the index was handed on, not that a match panel opened: the callback returns nothing.
    Close();
    if (onChoose) onChoose(index);
    return true;
}

}  // namespace swish
