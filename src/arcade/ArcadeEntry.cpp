/*
 * Checks the player's level and settles the price before the scene changes. Play loads the scene
 * only after TryEnter reports Free or Paid, so a refused entry leaves the player on the current
 * page.
 */
#include "arcade/ArcadeEntry.h"

#include "arcade/ArcadeScene.h"
#include "audio/AudioAssistant.h"
#include "platform/runtime/Engine.h"
#include "player/UserData.h"
#include "session/GameManager.h"
#include "ui/guide/GuideManager.h"

namespace swish {

ArcadeEntry::Result ArcadeEntry::TryEnter() {
    const int level = UserData::share ? UserData::share->Lv() : 1;
    const int unlock = GameManager::share ? GameManager::share->arcadeUnlockLv : GameManager::ConfiguredUnlockLevels().arcadeUnlockLv;
    if (level < unlock) return Result::Locked;
    AudioAssistant::PlayButton();
    // Tested before the spend, so a guided play returns without touching the player's money.
    if (GuideManager* guides = GuideManager::share; guides && guides->IsGuideAtStep(k_GuideId, 1)) {
        guides->FinishGuide(k_GuideId);
        return Result::Free;
    }
    UserData* user = UserData::share;
    // Missing user data also ends here as ShortOfMoney.
    if (!user || !user->TrySpend(cost)) return Result::ShortOfMoney;
    return Result::Paid;
}

bool ArcadeEntry::Play() {
    const Result r = TryEnter();
    if (r != Result::Free && r != Result::Paid) return false;
    ArcadeScene::Register();
    if (Engine* e = Engine::current()) e->LoadScene(ArcadeScene::k_Scene);
    return true;
}

}  // namespace swish
