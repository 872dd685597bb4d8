/*
 * Builds a page of six cards and starts a plain match from the one pressed. A card's index is both
 * its SingleType value and its slot in records, which Refresh uses to write the best scores.
 * Pressing play leads to GotoScene, which stores the choice with SingleScene::Select and then
 * loads the scene it returns. That scene has to be registered first, as Create does.
 */
#include "modes/single/SinglePlayerPage.h"

#include "audio/AudioAssistant.h"
#include "modes/single/SingleScene.h"
#include "modes/single/SingleTypes.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "session/GameSceneManager.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

std::string T(const std::string& key) { return Localization::Text("Text/Single/" + key); }

}  // namespace

SinglePlayerPage* SinglePlayerPage::Create(Transform* parent) {
    SingleScene::Register();
    GameObject* root = UiKit::Fill(parent, "SinglePlayerPage");
    auto* page = root->AddComponent<SinglePlayerPage>();
    UiKit::Label(root->transform(), "Title", T("RECORDS"), UiType::Title, {0.5f, 1}, {600, 60}, {0, -150},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    static const std::array<const char*, 6> rules = {"RULE CHALLENGE", "RULE ARCADE",     "RULE TIME_ATTACK",
                                                     "RULE NOT_MISS",  "RULE FREE_THROW", "RULE THREE_POINT"};
    for (int i = 0; i < 6; ++i) {
        // The index is cast straight to SingleType, so the rule keys above have to stand in the
        // enum's numeric order.
        const auto type = static_cast<SingleType>(i);
        const float x = i % 2 == 0 ? -150.0f : 150.0f;
        // Two cards to a row: i = 3 gives x = 150 and, as 3 / 2 is 1, y = -430.
        const float y = -230.0f - 200.0f * static_cast<float>(i / 2);
        UiImage* card = UiKit::Box(root->transform(), SingleTypeName(type), {0.5f, 1}, {284, 184}, {x, y});
        Transform* t = card->transform();
        UiKit::Label(t, "Name", SingleTypeTitle(type), UiType::Heading, {0.5f, 1}, {260, 40}, {0, -12},
                     TextAnchor::MiddleCenter, UiColor::Primary, true);
        // The rule under the name, then a row of the best score and the play control.
        Text* rule = UiKit::Label(t, "Rule", T(rules[i]), UiType::Small, {0.5f, 1}, {260, 44}, {0, -48},
                                  TextAnchor::MiddleCenter, UiColor::TextSecondary);
        rule->wrap = true;
        rule->bestFit = true;
        UiKit::Icon(t, UiIcon::Trophy, 20, {0, 0}, {24, 30}, UiColor::Coin);
        page->records[i] = UiKit::Label(t, "Best", "0", UiType::Body, {0, 0}, {100, 34}, {50, 22},
                                        TextAnchor::MiddleLeft, UiColor::Text, true);
        Button* play = UiKit::MakeButton(t, "Play", T("PLAY"), ButtonKind::Primary, {1, 0}, {110, 52}, {-10, 10});
        play->onClick.Add([page, type] {
            AudioAssistant::PlayStartButton();
            page->GotoScene(type);
        });
    }
    page->Refresh();
    return page;
}

void SinglePlayerPage::OnEnable() { Refresh(); }

void SinglePlayerPage::Refresh() {
    for (int i = 0; i < 6; ++i) {
        // A slot is empty until Create has made its card, and OnEnable may come here before then.
        if (!records[i]) continue;
        const int best = GameManager::share ? GameManager::share->GetSingleRecord(static_cast<SingleType>(i)) : 0;
        records[i]->text = std::to_string(best);
    }
}

void SinglePlayerPage::GotoScene(SingleType type) {
    // The choice is stored before the load, because the scene's builder and selector read it from
    // shared state. The null mission clears the one played before.
    const std::string scene = SingleScene::Select(type, nullptr);
    if (loadScene) loadScene(scene);
    else if (GameSceneManager::share) GameSceneManager::share->Loading(scene);
    else if (Engine* e = Engine::current()) e->LoadScene(scene);
}

}  // namespace swish
