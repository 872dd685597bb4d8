/*
 * Walks the ball-upgrade guide through its steps, which live in the GuideCfg kept by the shared
 * GuideManager, so the equipment screen and the ball store push the same guide on. Each NextGuide
 * call shows the current step and stores the next. Step 1 does nothing there: EquipGuide::Start
 * has to move the guide to 2 first.
 */
#include "ui/guide/BallUpgradeGuide.h"

#include "platform/l10n/Localization.h"
#include "ui/guide/EquipGuide.h"
#include "ui/guide/GuideManager.h"
#include "ui/guide/ShopGuide.h"

namespace swish {

// Without a wired source the level counts as 1, the same fallback as UpgradeLevel, so with neither
// set both scripts act.
int BallUpgradeGuide::PlayerLevel() { return GuideManager::playerLevel ? GuideManager::playerLevel() : 1; }

int BallUpgradeGuide::UpgradeLevel() { return GuideManager::ballUpgradeLevel ? GuideManager::ballUpgradeLevel() : 1; }

void BallUpgradeGuide::Start() { NextGuide(); }

bool BallUpgradeGuide::NextGuide() {
    GuideManager* gm = GuideManager::share;
    if (!gm || !Acts()) return false;
    GuideCfg* guide = gm->Guide(k_GuideId);
    if (!guide || guide->Finished()) return false;
    switch (guide->Step) {
        case 2:
            gm->SetMaskAndBtnHiglight(equipBtn.get(), equipBtn.get(), EquipMessage());
            guide->Step = 3;
            return true;
        case 3:
            gm->SetMaskAndBtnHiglight(ballPanel.get(), levelUpBtn.get(), "");
            if (refreshBallList) refreshBallList();
            guide->Step = 4;
            return true;
        case 4:
            gm->SetMaskAndBtnHiglight(returnBtn.get(), returnBtn.get(), "");
            guide->Step = 5;
            return true;
        case 5:
            gm->HideMask();
            guide->Step = 6;
            return true;
        case 6:
            // FinishGuide stores the finished flag, so later calls return false before reaching
            // OnFinished again.
            gm->FinishGuide(k_GuideId);
            OnFinished();
            return true;
        default:
            return false;
    }
}

void EquipGuide::Start() {
    GuideManager* gm = GuideManager::share;
    // This has to come before the base Start, whose NextGuide ignores step 1.
    if (gm && PlayerLevel() == UpgradeLevel() && gm->IsGuideAtStep(k_GuideId, 1)) gm->SetGuideAtStep(k_GuideId, 2);
    BallUpgradeGuide::Start();
}

bool EquipGuide::Acts() const { return PlayerLevel() == UpgradeLevel(); }

std::string EquipGuide::EquipMessage() const { return Localization::Text("Text/Guide/2"); }

bool ShopGuide::Acts() const { return PlayerLevel() >= UpgradeLevel(); }

void ShopGuide::OnFinished() {
    if (autoShowNextStage) autoShowNextStage();
}

}  // namespace swish
