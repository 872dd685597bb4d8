/*
 * Runs achievement ladders from configuration to payout. Load turns config nodes into profiles and
 * reports broken ladders, and the constructor builds a lookup from type to profile. While the
 * assistant is awake it listens for progress events and adds them to stored counts. No rung
 * changes at that point: a bonus becomes due when a profile's count meets its target, and GetBonus
 * must be called to pay it and step on. All player state goes through PlayerPrefs, so the profiles
 * themselves do not change as the player advances.
 */
#include "rewards/ArchievementAssistant.h"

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

// Position is meaning here: index 2, "BANK_SHOT", has to be the enum value 2. A new type needs its
// name at the same place and a larger k_archievementTypeCount.
const std::vector<std::string> k_typeNames = {"REACH_STAGE", "BASKET_TIMES", "BANK_SHOT",  "CLEAN_SHOT",
                                              "PVP_TIMES",   "STAGE_TIMES",  "OWN_BALLS",  "BURN_NET",
                                              "SPIN_TIME",   "ARCADE_TIMES"};

const std::string k_vsTimesKey = "1v1_times";

bool ValidType(int t) { return t >= 0 && t < k_archievementTypeCount; }

}  // namespace

const char* ArchievementTypeName(ArchievementType type) {
    const int i = static_cast<int>(type);
    // The range test guards the list access, since an event can bring any int cast to the enum;
    // outside 0 to 9 the name is empty.
    return ValidType(i) ? k_typeNames[i].c_str() : "";
}

// ---- ArchievementProfile ----

void ArchievementProfile::MakeKeys() {
    // The type name is the only part that differs between profiles, so two profiles of one type
    // would share their level, flag and count.
    const std::string name = ArchievementTypeName(type);
    k_lv = "Arch_" + name;
    k_finished = "Arch_Finished_" + name;
    k_progress = "Arch_Progress_" + name;
}

int ArchievementProfile::Progress() const {
    // Three types take their count from elsewhere, and the rest use the count that
    // UpdateArchievement stores.
    switch (type) {
        case ArchievementType::OWN_BALLS:
            return Ball::OwnNum();
        case ArchievementType::REACH_STAGE:
            return JourneyProgress::Stage();
        case ArchievementType::PVP_TIMES:
            // The versus keeper's stored count of matches played; the versus modes sit above this
            // one, so the count is read where it is kept rather than through their keeper.
            return PlayerPrefs::GetInt(k_vsTimesKey, 0);
        default:
            return PlayerPrefs::GetInt(k_progress, 0);
    }
}

void ArchievementProfile::SetProgress(int value) { PlayerPrefs::SetInt(k_progress, value); }

// Levels count from 1, and a player with nothing stored reads as level 1.
int ArchievementProfile::Lv() const { return PlayerPrefs::GetInt(k_lv, 1); }

void ArchievementProfile::SetLv(int value) { PlayerPrefs::SetInt(k_lv, value); }

bool ArchievementProfile::IsFinished() const { return PlayerPrefs::GetBool(k_finished); }

void ArchievementProfile::SetFinished(bool value) { PlayerPrefs::SetBool(k_finished, value); }

std::size_t ArchievementProfile::RungIndex() const {
    if (targets.empty()) return 0;
    // The stored level is 1-based and the vector 0-based. In a ladder of 3, level 2 gives index 1,
    // and a stored 8 is held to 3 and gives index 2.
    return static_cast<std::size_t>(std::clamp(Lv(), 1, static_cast<int>(targets.size())) - 1);
}

int ArchievementProfile::CurrentTarget() const { return targets.empty() ? 0 : targets[RungIndex()].target; }

GameMoney ArchievementProfile::CurrentBonus() const { return targets.empty() ? GameMoney{} : targets[RungIndex()].bonus; }

// Meeting the target exactly is enough. The flag is what stops the last rung from paying twice, as
// its level and count stay as they were after the payment.
bool ArchievementProfile::HasBonus() const { return !targets.empty() && Progress() >= CurrentTarget() && !IsFinished(); }

// A count beyond the rung shows as the target itself: 130 against 100 reads "100/100" until the
// bonus is collected.
int ArchievementProfile::ShownProgress() const { return std::clamp(Progress(), 0, CurrentTarget()); }

float ArchievementProfile::ShownFill() const {
    const int target = CurrentTarget();
    // Without rungs the target is 0, and the fill is given as full rather than dividing by zero.
    return target > 0 ? static_cast<float>(ShownProgress()) / static_cast<float>(target) : 1.0f;
}

std::string ArchievementProfile::ProgressText() const {
    return std::to_string(ShownProgress()) + "/" + std::to_string(CurrentTarget());
}

// ---- configuration ----

ArchievementConfig ArchievementConfig::Load(const ConfigNode& root) {
    ArchievementConfig c;
    std::set<int> seen;
    for (const ConfigNode& n : root["achievements"].Items()) {
        ArchievementProfile p;
        p.type = static_cast<ArchievementType>(n["type"].OneOf(k_typeNames));
        // A second entry of one type is refused because its keys would be the same as the first
        // one's.
        if (!seen.insert(static_cast<int>(p.type)).second) n["type"].Fail("a type not used by another achievement");
        p.title = n["title"].String();
        int previous = 0;
        for (const ConfigNode& t : n["targets"].Items()) {
            ArchievementTarget rung;
            rung.target = t["target"].Int();
            // Targets must rise strictly from above 0, so that each rung asks for more than the
            // one before: 5, 20, 20 fails on the last.
            if (rung.target <= previous) t["target"].Fail("a target above the previous rung's");
            previous = rung.target;
            rung.bonus = RewardItems::ReadMoney(t["bonus"]);
            p.targets.push_back(rung);
        }
        if (p.targets.empty()) n["targets"].Fail("at least one rung");
        // The keys depend on type, so they are made after it is read and before the profile is
        // moved into the list.
        p.MakeKeys();
        c.profiles.push_back(std::move(p));
    }
    // Every mode reports every type, so each needs its ladder.
    for (int t = 0; t < k_archievementTypeCount; ++t)
        if (!seen.count(t)) root["achievements"].Fail(std::string("an achievement of type ") + k_typeNames[t]);
    return c;
}

// ---- ArchievementAssistant ----

ArchievementAssistant::ArchievementAssistant() : ArchievementAssistant(RewardCatalogues::Achievements()) {}

ArchievementAssistant::ArchievementAssistant(ArchievementConfig config) : profiles(std::move(config.profiles)) {
    // Zero is a valid position, so the slots need -1 to mean that a type has no profile.
    _index.fill(-1);
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        profiles[i].MakeKeys();
        const int t = static_cast<int>(profiles[i].type);
        if (ValidType(t) && _index[t] < 0) _index[t] = static_cast<int>(i);
    }
}

void ArchievementAssistant::Awake() {
    RegisterShare(this);
    // The handle is kept because it is what OnDestroy needs to remove this handler, whose lambda
    // holds a bare this.
    _progressHandle = ProgressEvents::EventAchievementProgress.Add(
        [this](int type, int n) { UpdateArchievement(static_cast<ArchievementType>(type), n); });
    _subscribed = true;
}

void ArchievementAssistant::OnDestroy() {
    // The flag keeps an object whose Awake never ran from removing a handle it was never given.
    if (_subscribed) ProgressEvents::EventAchievementProgress.Remove(_progressHandle);
    _subscribed = false;
    UnregisterShare(this);
}

void ArchievementAssistant::UpdateArchievement(ArchievementType type, int n) {
    ArchievementProfile* p = GetProfileByType(type);
    if (!p) {
        LogLine("achievement report for type ", static_cast<int>(type), " has no achievement");
        return;
    }
    // The stored count is read directly because Progress() may answer with a figure from another
    // source. Reports are increments: 12 stored and 1 reported become 13.
    p->SetProgress(PlayerPrefs::GetInt(p->k_progress, 0) + n);
}

ArchievementProfile* ArchievementAssistant::GetProfileByType(ArchievementType type) {
    const int t = static_cast<int>(type);
    if (!ValidType(t) || _index[t] < 0) return nullptr;
    // The pointer leads into the vector, so it holds only while profiles is not resized.
    return &profiles[static_cast<std::size_t>(_index[t])];
}

bool ArchievementAssistant::HasBonus() const {
    return std::any_of(profiles.begin(), profiles.end(), [](const ArchievementProfile& p) { return p.HasBonus(); });
}

bool ArchievementAssistant::GetBonus(ArchievementProfile& profile) {
    if (!profile.HasBonus()) return false;
    // Taken before SetLv below, after which CurrentBonus would return the next rung's money.
    const GameMoney bonus = profile.CurrentBonus();
    RewardItems::AddMoney(bonus.type, bonus.num);
    RewardItems::Show(RewardItems::MoneyItem(bonus.type, bonus.num));
    // On the last rung the flag is set and the level stays, so the ladder still shows its final
    // target. Below it the level rises by one, and a count already past the next target makes that
    // bonus due at once.
    if (profile.Lv() >= static_cast<int>(profile.targets.size()))
        profile.SetFinished(true);
    else
        profile.SetLv(profile.Lv() + 1);
    return true;
}

std::vector<ArchievementProfile*> ArchievementAssistant::SortedForScreen() {
    std::vector<ArchievementProfile*> order;
    for (auto& p : profiles) order.push_back(&p);
    for (auto& p : profiles) {
        // Each collectable profile is taken out and put in front, so later ones pass earlier ones.
        // From A, B, C, D with bonuses on A and C, the result is C, A, B, D.
        if (!p.HasBonus()) continue;
        auto it = std::find(order.begin(), order.end(), &p);
        order.erase(it);
        order.insert(order.begin(), &p);
    }
    return order;
}


}  // namespace swish
