/*
 * Turns progress reports into stored counts and pays the bonus of each rung reached. Counts, rungs
 * and finished flags live in PlayerPrefs under keys made from the type's name; the profiles in
 * memory hold only titles, ladders and those keys. Between Awake and OnDestroy, reports arrive
 * through ProgressEvents and reach a profile by way of _index. Nothing is paid at that point:
 * HasBonus compares count and target when asked, and GetBonus pays one rung per call.
 */
#include "rewards/AchievementAssistant.h"

#include <algorithm>
#include <set>

#include "balls/Ball.h"
#include "core/Log.h"
#include "core/ProgressEvents.h"
#include "platform/assets/Config.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/JourneyProgress.h"
#include "rewards/RewardCatalogues.h"
#include "rewards/RewardItems.h"

namespace swish {

namespace {

// Indexed by the enum's value, so the order must match AchievementType. The names are also part of
// the saved keys: changing one makes the progress stored under the old name unreachable.
const std::vector<std::string> k_typeNames = {"REACH_STAGE", "BASKET_TIMES", "BANK_SHOT",  "CLEAN_SHOT",
                                              "PVP_TIMES",   "STAGE_TIMES",  "OWN_BALLS",  "BURN_NET",
                                              "SPIN_TIME",   "ARCADE_TIMES"};

// Must stay spelled as the versus keeper writes it, or PVP_TIMES reads 0.
const std::string k_vsTimesKey = "1v1_times";

bool ValidType(int t) { return t >= 0 && t < k_achievementTypeCount; }

}  // namespace

const char* AchievementTypeName(AchievementType type) {
    const int i = static_cast<int>(type);
    return ValidType(i) ? k_typeNames[i].c_str() : "";
}

// ---- AchievementProfile ----

void AchievementProfile::MakeKeys() {
    // Needs the type to be set first, and must run before the stored values are used. BANK_SHOT
    // gives "Arch_BANK_SHOT", "Arch_Finished_BANK_SHOT" and "Arch_Progress_BANK_SHOT".
    const std::string name = AchievementTypeName(type);
    k_lv = "Arch_" + name;
    k_finished = "Arch_Finished_" + name;
    k_progress = "Arch_Progress_" + name;
}

// For the three types read elsewhere, a value written by SetProgress goes to k_progress and does
// not show up here.
int AchievementProfile::Progress() const {
    switch (type) {
        case AchievementType::OWN_BALLS:
            return Ball::OwnNum();
        case AchievementType::REACH_STAGE:
            return JourneyProgress::Stage();
        case AchievementType::PVP_TIMES:
            // The versus keeper's stored count of matches played; the versus modes sit above this
            // one, so the count is read where it is kept rather than through their keeper.
            return PlayerPrefs::GetInt(k_vsTimesKey, 0);
        default:
            return PlayerPrefs::GetInt(k_progress, 0);
    }
}

void AchievementProfile::SetProgress(int value) { PlayerPrefs::SetInt(k_progress, value); }

// Without a stored value the player is on rung 1, the first.
int AchievementProfile::Lv() const { return PlayerPrefs::GetInt(k_lv, 1); }

void AchievementProfile::SetLv(int value) { PlayerPrefs::SetInt(k_lv, value); }

bool AchievementProfile::IsFinished() const { return PlayerPrefs::GetBool(k_finished); }

void AchievementProfile::SetFinished(bool value) { PlayerPrefs::SetBool(k_finished, value); }

std::size_t AchievementProfile::RungIndex() const {
    if (targets.empty()) return 0;
    // On a ladder of 4 rungs a stored 0 gives index 0 and a stored 9 gives index 3. The empty
    // ladder is handled first because clamp needs its upper bound to be no lower than 1.
    return static_cast<std::size_t>(std::clamp(Lv(), 1, static_cast<int>(targets.size())) - 1);
}

int AchievementProfile::CurrentTarget() const { return targets.empty() ? 0 : targets[RungIndex()].target; }

GameMoney AchievementProfile::CurrentBonus() const { return targets.empty() ? GameMoney{} : targets[RungIndex()].bonus; }

// The count is not reset between rungs: with targets 50, 100 and 200, a count of 120 can be
// collected twice in a row. The finished flag is what stops the last rung from paying again, since
// its target stays reached.
bool AchievementProfile::HasBonus() const { return !targets.empty() && Progress() >= CurrentTarget() && !IsFinished(); }

int AchievementProfile::ShownProgress() const { return std::clamp(Progress(), 0, CurrentTarget()); }

float AchievementProfile::ShownFill() const {
    const int target = CurrentTarget();
    // A target of 0, as without a ladder, shows a full bar and avoids the division.
    return target > 0 ? static_cast<float>(ShownProgress()) / static_cast<float>(target) : 1.0f;
}

std::string AchievementProfile::ProgressText() const {
    return std::to_string(ShownProgress()) + "/" + std::to_string(CurrentTarget());
}

// ---- configuration ----

AchievementConfig AchievementConfig::Load(const ConfigNode& root) {
    AchievementConfig c;
    std::set<int> seen;
    for (const ConfigNode& n : root["achievements"].Items()) {
        AchievementProfile p;
        // The position of the name in k_typeNames becomes the enum value.
        p.type = static_cast<AchievementType>(n["type"].OneOf(k_typeNames));
        if (!seen.insert(static_cast<int>(p.type)).second) n["type"].Fail("a type not used by another achievement");
        p.title = n["title"].String();
        int previous = 0;
        for (const ConfigNode& t : n["targets"].Items()) {
            AchievementTarget rung;
            rung.target = t["target"].Int();
            // Starting from 0, this also demands a first target of at least 1; a ladder of 50,
            // 100, 100 fails at its third rung.
            if (rung.target <= previous) t["target"].Fail("a target above the previous rung's");
            previous = rung.target;
            rung.bonus = RewardItems::ReadMoney(t["bonus"]);
            p.targets.push_back(rung);
        }
        if (p.targets.empty()) n["targets"].Fail("at least one rung");
        p.MakeKeys();
        c.profiles.push_back(std::move(p));
    }
    // Every mode reports every type, so each needs its ladder.
    for (int t = 0; t < k_achievementTypeCount; ++t)
        if (!seen.count(t)) root["achievements"].Fail(std::string("an achievement of type ") + k_typeNames[t]);
    return c;
}

// ---- AchievementAssistant ----

AchievementAssistant::AchievementAssistant() : AchievementAssistant(RewardCatalogues::Achievements()) {}

AchievementAssistant::AchievementAssistant(AchievementConfig config) : profiles(std::move(config.profiles)) {
    _index.fill(-1);
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        // Repeated here so that a configuration put together without Load has its keys too.
        profiles[i].MakeKeys();
        const int t = static_cast<int>(profiles[i].type);
        // The first profile of a type keeps the slot. Positions are stored, so profiles must not
        // be reordered or resized afterwards.
        if (ValidType(t) && _index[t] < 0) _index[t] = static_cast<int>(i);
    }
}

void AchievementAssistant::Awake() {
    RegisterShare(this);
    _progressHandle = ProgressEvents::EventAchievementProgress.Add(
        [this](int type, int n) { UpdateAchievement(static_cast<AchievementType>(type), n); });
    _subscribed = true;
}

void AchievementAssistant::OnDestroy() {
    // The handler captures this, so it has to go before the object does. The flag skips the
    // removal when Awake never ran and there is no handle.
    if (_subscribed) ProgressEvents::EventAchievementProgress.Remove(_progressHandle);
    _subscribed = false;
    UnregisterShare(this);
}

void AchievementAssistant::UpdateAchievement(AchievementType type, int n) {
    AchievementProfile* p = GetProfileByType(type);
    if (!p) {
        LogLine("achievement report for type ", static_cast<int>(type), " has no achievement");
        return;
    }
    // Adds to the stored count rather than to Progress(), which for some types is a figure kept
    // elsewhere and would be copied into this key.
    p->SetProgress(PlayerPrefs::GetInt(p->k_progress, 0) + n);
}

AchievementProfile* AchievementAssistant::GetProfileByType(AchievementType type) {
    const int t = static_cast<int>(type);
    if (!ValidType(t) || _index[t] < 0) return nullptr;
    return &profiles[static_cast<std::size_t>(_index[t])];
}

bool AchievementAssistant::HasBonus() const {
    return std::any_of(profiles.begin(), profiles.end(), [](const AchievementProfile& p) { return p.HasBonus(); });
}

bool AchievementAssistant::GetBonus(AchievementProfile& profile) {
    if (!profile.HasBonus()) return false;
    // Taken before the rung moves, because CurrentBonus follows Lv. With 3 rungs Lv goes 1, 2, 3;
    // the third collection sets the finished flag and leaves Lv at 3.
    const GameMoney bonus = profile.CurrentBonus();
    RewardItems::Grant(bonus);
    RewardItems::Show(RewardItems::MoneyItem(bonus.type, bonus.num));
    if (profile.Lv() >= static_cast<int>(profile.targets.size()))
        profile.SetFinished(true);
    else
        profile.SetLv(profile.Lv() + 1);
    return true;
}

std::vector<AchievementProfile*> AchievementAssistant::SortedForScreen() {
    std::vector<AchievementProfile*> order;
    for (auto& p : profiles) order.push_back(&p);
    // Walks profiles, not order, so moving entries does not disturb the loop. From A, B, C, D with
    // bonuses on B and D, the order becomes B, A, C, D and then D, B, A, C.
    for (auto& p : profiles) {
        if (!p.HasBonus()) continue;
        auto it = std::find(order.begin(), order.end(), &p);
        order.erase(it);
        order.insert(order.begin(), &p);
    }
    return order;
}


}  // namespace swish
