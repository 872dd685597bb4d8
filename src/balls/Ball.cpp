/*
 * Reads balls from configuration into a catalogue, answers questions about them and carries out
 * buying, equipping and upgrading. LoadConfig checks the whole list and then passes each profile
 * to Register, which stores it and lists it with BallBase too. Profiles hold the fixed data; level
 * and equipped mark live in PlayerPrefs under the ball's name, while the ball in use is stored by
 * id. Methods that change a ball's state can therefore be const, and a new value shows at the next
 * read.
 */
#include "balls/Ball.h"

#include <algorithm>

#include "core/Log.h"
#include "core/ProgressEvents.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/PlayerConfig.h"
#include "player/UserData.h"
#include "ui/guide/GuideManager.h"

namespace swish {

namespace {
// Weekly task counted for every ball upgrade.
constexpr int k_GuideBallUpgrade = 2;

// Without user data the player counts as level 1, so only balls with unlock level 1 are unlocked.
int PlayerLevel() { return UserData::share ? UserData::share->Lv() : 1; }
}  // namespace

// Until the player equips a ball, the default one shows as equipped: "ball_1", which the loader
// requires to be the catalogue's first ball and free.
bool BallProfile::Equipped() const { return PlayerPrefs::GetString(k_Equipped, "ball_1") == itemName; }

// One name is stored for the whole catalogue, so equipping this ball also takes the mark off the
// previous one.
void BallProfile::SetEquipped(bool) const { PlayerPrefs::SetString(k_Equipped, itemName); }

// The level is keyed by itemName: renaming a ball in the configuration starts it again at level 1.
int BallProfile::Level() const { return PlayerPrefs::GetInt("BallLevel_" + itemName, 1); }

void BallProfile::SetLevel(int level) const {
    PlayerPrefs::SetInt("BallLevel_" + itemName, std::clamp(level, 1, MaxLevel()));
}

bool BallProfile::Unlocked() const { return PlayerLevel() >= unlockLevel; }

// Growth is linear on the base, not compound, and level 1 already includes one step. The fraction
// is dropped: base 25 with growth 0.1 gives 27.5, so 27, at level 1 and 32.5, so 32, at level 3.
int BallProfile::PropertyAt(int base, float growthRate, int level) {
    const float b = static_cast<float>(base);
    const float step = b * growthRate;
    const float value = step * static_cast<float>(level) + b;
    return static_cast<int>(value);
}

int BallProfile::GetPower(int lv) const {
    // The stored level is clamped too: a damaged store must not give a ball powers it never has.
    const int level = std::clamp(lv == -1 ? Level() : lv, 1, MaxLevel());
    return PropertyAt(property.baseProperty.power, property.baseProperty.powerGrowthRate, level);
}

int BallProfile::GetAccuracy(int lv) const {
    const int level = std::clamp(lv == -1 ? Level() : lv, 1, MaxLevel());
    return PropertyAt(property.baseProperty.accuracy, property.baseProperty.accuracyGrowthRate, level);
}

// The empty check must come before the clamp, whose upper bound would otherwise fall below its
// lower one. Level 2 reads values[1], and a level past the end of the list uses its last entry.
int BallProfile::ExtraValue() const {
    const auto& values = property.extraProperty.values;
    if (property.extraProperty.type == BallExtraPropertyType::NONE || values.empty()) return 0;
    const int i = std::clamp(Level(), 1, static_cast<int>(values.size())) - 1;
    return values[i];
}

// The enum value indexes the name table, so both must keep the same order. The name then forms the
// key of the localized text.
std::string BallProfile::GetExtraPropertyDescribe() const {
    if (property.extraProperty.type == BallExtraPropertyType::NONE) return {};
    std::string text =
        Localization::Text(std::string("BallProperty/") + k_BallExtraPropertyNames[static_cast<int>(property.extraProperty.type)]);
    const std::string value = std::to_string(ExtraValue());
    // The search goes on behind the inserted number, so every "{0}" is replaced and inserted text
    // is never scanned again.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

std::string BallProfile::DisplayName() const { return Localization::Text("BallName/" + itemName); }

Catalogue<BallProfile>& Ball::all() {
    static Catalogue<BallProfile> catalogue;
    return catalogue;
}

bool Ball::Register(int id, BallProfile profile) {
    profile.id = id;
    profile.itemID = id;
    // A taken id is refused before anything is written, so a rejected profile leaves the saved
    // game untouched.
    if (all().Contains(id)) return false;
    // A free ball is owned from the start, and the first of them is a fresh install's equipped
    // ball: both are written, so the saved game says so itself.
    if (profile.price.num == 0) {
        profile.SetOwned(true);
        // Only a missing key is filled in; on later starts the player's own choice stays.
        if (!PlayerPrefs::HasKey(BallProfile::k_Equipped)) PlayerPrefs::SetString(BallProfile::k_Equipped, profile.itemName);
    }
    all().Register(id, std::move(profile));
    // BallBase gets the catalogue's entry, because `profile` has been moved from and ends with
    // this call.
    BallBase::Register(all().Find(id));
    return true;
}

// All profiles are collected and checked before the first one is registered, since registering
// already writes to the saved game. Ids follow file order while the ball in use is saved by id, so
// new balls belong at the end: inserting one earlier would make a saved id mean another ball.
void Ball::LoadConfig(const ConfigNode& root) {
    const ConfigNode list = root["balls"];
    if (list.size() == 0) list.Fail("expected at least one ball");
    std::vector<BallProfile> profiles;
    for (const auto& n : list.Items()) {
        BallProfile p;
        p.itemName = n["itemName"].String();
        if (p.itemName.empty()) n["itemName"].Fail("expected a non-empty unique name");
        for (const auto& other : profiles)
            if (other.itemName == p.itemName) n["itemName"].Fail("expected a name no other ball uses");
        p.image = n.String("image", "");
        p.mat = n.String("mat", "");
        p.unlockLevel = n["unlockLevel"].Int();
        if (p.unlockLevel < 1) n["unlockLevel"].Fail("expected a player level of at least 1");
        // The position in the list plus 3 is the enum value: "R" is at 1 and becomes 4. It has to
        // be set before the checks below, which ask for MaxLevel().
        p.ralityType = static_cast<BallRalityType>(n["ralityType"].OneOf({"N", "R", "SR"}) + 3);
        p.price = ReadGameMoney(n["price"]);
        const ConfigNode prop = n["property"];
        const ConfigNode base = prop["baseProperty"];
        p.property.baseProperty.power = ReadCount(base["power"]);
        p.property.baseProperty.powerGrowthRate = base["powerGrowthRate"].Float();
        p.property.baseProperty.accuracy = ReadCount(base["accuracy"]);
        p.property.baseProperty.accuracyGrowthRate = base["accuracyGrowthRate"].Float();
        const ConfigNode extra = prop["extraProperty"];
        p.property.extraProperty.type = static_cast<BallExtraPropertyType>(
            extra["type"].OneOf(std::vector<std::string>(k_BallExtraPropertyNames.begin(), k_BallExtraPropertyNames.end())));
        for (const auto& v : extra["values"].Items()) p.property.extraProperty.values.push_back(v.Int());
        // An R ball needs at least four values, one for each level; longer lists are accepted.
        if (p.property.extraProperty.type != BallExtraPropertyType::NONE &&
            static_cast<int>(p.property.extraProperty.values.size()) < p.MaxLevel())
            extra["values"].Fail("expected one value per ball level (" + std::to_string(p.MaxLevel()) + ")");
        for (const auto& c : prop["upgradeCosts"].Items()) p.property.upgradeCosts.push_back(ReadGameMoney(c));
        // One cost fewer than levels, as the last level has no step after it: an SR ball needs
        // four, and going from level 4 to 5 reads upgradeCosts[3].
        if (static_cast<int>(p.property.upgradeCosts.size()) < p.MaxLevel() - 1)
            prop["upgradeCosts"].Fail("expected " + std::to_string(p.MaxLevel() - 1) + " upgrade costs (rarity level - 1)");
        if (n.Has("effects")) {
            const ConfigNode fx = n["effects"];
            p.effects.shopEffect = fx.String("shopEffect", "");
            p.effects.gameEffect = fx.String("gameEffect", "");
            p.effects.goalEffect = fx.String("goalEffect", "");
        }
        profiles.push_back(std::move(p));
    }
    // Equipped() falls back to the name "ball_1" and GetCurrentBall() to id 1; this check keeps
    // both pointing at the same ball.
    if (profiles.front().itemName != "ball_1") list[0]["itemName"].Fail("expected \"ball_1\" as the first ball (the default)");
    // Register grants ownership only at price 0, so a default ball with a price would be equipped
    // without being owned.
    if (profiles.front().price.num != 0) list[0]["price"]["num"].Fail("expected 0: the default ball is free");
    int id = 1;
    for (auto& p : profiles) Register(id++, std::move(p));
}

const BallProfile* Ball::GetProfile(int id) {
    const BallProfile* p = all().Find(id);
    if (p == nullptr) LogLine("Ball: no ball with id ", id);
    return p;
}

// Unlike GetProfile, an unknown name returns nullptr without a log line.
const BallProfile* Ball::GetProfileByName(const std::string& name) {
    for (const BallProfile* p : all().All())
        if (p->itemName == name) return p;
    return nullptr;
}

const BallProfile* Ball::GetCurrentBall() {
    const int id = UserData::share ? UserData::share->CurrentBall() : PlayerPrefs::GetInt(UserData::k_UsingBallId, 1);
    if (const BallProfile* p = all().Find(id)) return p;
    // A stored id the catalogue no longer has: play with the default ball rather than none.
    LogLine("Ball: ball in use ", id, " is not in the catalogue; using ball 1");
    // The stored id is not corrected, so the message returns at each call until another ball is
    // equipped. The result is nullptr only if the catalogue has no ball 1.
    return all().Find(1);
}

std::vector<const BallProfile*> Ball::GetUnlockBallsByLv(int lv) {
    std::vector<const BallProfile*> out;
    for (const BallProfile* p : all().All())
        if (p->unlockLevel == lv) out.push_back(p);
    return out;
}

// Ownership plays no part here. With unlock levels 1, 3, 3 and 5, level 3 gives three balls, while
// GetUnlockBallsByLv(3) gives just the two that open at that level.
std::vector<const BallProfile*> Ball::GetCanUseBalls(int lv) {
    std::vector<const BallProfile*> out;
    for (const BallProfile* p : all().All())
        if (p->unlockLevel <= lv) out.push_back(p);
    return out;
}

int Ball::OwnNum() {
    int n = 0;
    for (const BallProfile* p : all().All()) n += p->Owned() ? 1 : 0;
    return n;
}

// Checks that cost nothing come first, so a refused upgrade never takes money, and the level rises
// only after payment. At level 2 the price is upgradeCosts[1] and level 3 is stored.
BallUpgradeResult Ball::Upgrade(const BallProfile& ball) {
    if (!ball.Owned()) return BallUpgradeResult::NotOwned;
    const int level = ball.Level();
    if (level >= ball.MaxLevel()) return BallUpgradeResult::AtMaxLevel;
    const GameMoney cost = ball.property.upgradeCosts[level - 1];
    UserData* user = UserData::share;
    // The wallet tells the player of a short balance.
    if (user == nullptr || !user->TrySpend(cost)) return BallUpgradeResult::NotEnoughMoney;
    ball.SetLevel(level + 1);
    // An upgrade is what the ball-upgrade guide teaches: once done, the guide never shows again.
    GuideManager::ReportFinished(k_GuideBallUpgrade);
    ProgressEvents::RaiseTask(WeeklyTaskId::BallUpgrades, 1);
    return BallUpgradeResult::Upgraded;
}

// Two records must change together: the id that GetCurrentBall reads for play and the name behind
// Equipped(). Without user data the id goes straight to the preference key that GetCurrentBall
// falls back to.
bool Ball::Equip(const BallProfile& ball) {
    if (!ball.Owned()) return false;
    if (UserData::share)
        UserData::share->SetCurrentBall(ball.id);
    else
        PlayerPrefs::SetInt(UserData::k_UsingBallId, ball.id);
    ball.SetEquipped(true);
    return true;
}

// A ball already owned or still locked is turned away before the balance is looked at. Buying does
// not equip the ball; that takes a separate call to Equip.
bool Ball::Buy(const BallProfile& ball) {
    UserData* user = UserData::share;
    if (user == nullptr || ball.Owned() || !ball.Unlocked()) return false;
    if (!user->CheckBalance(ball.price)) return false;
    user->BuyBall(&ball);
    return true;
}

// Both registries are emptied together so that neither lists a ball the other lacks. Ids are free
// again afterwards, which a second LoadConfig needs, as Register refuses taken ones. Saved levels
// and the equipped name stay.
void Ball::Clear() {
    all().Clear();
    BallBase::UnregisterAll();
}

}  // namespace swish
