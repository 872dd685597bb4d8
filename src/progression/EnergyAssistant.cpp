#include "progression/EnergyAssistant.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Log.h"
#include "platform/clock/Clock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/JourneyProgress.h"
#include "player/PlayerConfig.h"
#include "player/PlayerReports.h"
#include "player/UserData.h"
#include "player/store/ShopManager.h"

namespace swish {

namespace {
std::vector<EnergyLevel>& Levels() {
    static std::vector<EnergyLevel> v;
    return v;
}
int& RefillSeconds() {
    static int cd = 360;
    return cd;
}
}  // namespace

int EnergyProfile::BonusPercent() const { return oldCount > 0 ? (nowCount - oldCount) * 100 / oldCount : 0; }

std::string EnergyProfile::BonusText() const {
    const int bonus = BonusPercent();
    return (bonus < 0 ? "" : "+") + std::to_string(bonus) + "%";
}

Catalogue<EnergyProfile>& Energy::all() {
    static Catalogue<EnergyProfile> catalogue;
    return catalogue;
}

void EnergyAssistant::Awake() {
    SharedInstance<EnergyAssistant>::RegisterShare(this);
    SharedInstance<EnergyKeeper>::RegisterShare(this);
    // Levels and refill time are taken together: an instance that already has its own levels keeps
    // its own cd too.
    if (energyLevels.empty()) {
        energyLevels = Levels();
        cd = RefillSeconds();
    }
}

void EnergyAssistant::Start() { _isInfinity = PlayerPrefs::GetInt(k_EnergyInfinity, 0) == 1; }

void EnergyAssistant::OnDestroy() {
    SharedInstance<EnergyAssistant>::UnregisterShare(this);
    SharedInstance<EnergyKeeper>::UnregisterShare(this);
}

int EnergyAssistant::EnergyCount() const {
    // A count from damaged or older data reads within the stocks' range, never below 0.
    return std::clamp(PlayerPrefs::GetInt(k_EnergyCnt, EnergyMax()), 0, UserData::k_BalanceMax);
}

void EnergyAssistant::SetEnergyCount(int count) { PlayerPrefs::SetInt(k_EnergyCnt, count); }

int EnergyAssistant::EnergyMax() const { return GetEnergyMax(UserData::share ? UserData::share->Lv() : 1); }

// Walks down from lv to the nearest configured step: with steps at 1 and 5, level 7 tries 7 and 6,
// then uses the cap of step 5. A level below 1 gives 0.
int EnergyAssistant::GetEnergyMax(int lv) const {
    for (int l = lv; l >= 1; --l)
        for (const auto& e : energyLevels)
            if (e.lv == l) return e.energyMax;
    return 0;
}

// Matches the exact level only, without the walk down that GetEnergyMax does.
bool EnergyAssistant::IsDilatationAtLv(int lv) const {
    return std::any_of(energyLevels.begin(), energyLevels.end(), [&](const EnergyLevel& e) { return e.lv == lv; });
}

void EnergyAssistant::SetIsInfinity(bool value) {
    _isInfinity = value;
    PlayerPrefs::SetInt(k_EnergyInfinity, value ? 1 : 0);
}

void EnergyAssistant::AddEnergy(int num) {
    const int cap = EnergyMax();
    const int before = EnergyCount();
    // Progress already made towards the next point survives the change, so a spend or a gain
    // never costs the player a partly refilled point.
    int partial = 0;
    if (before < cap) {
        const int r = std::max(GetTimeSpanTotalSeconds(), 0);
        // With cap 10, cd 360, count 7 and 1000 seconds left, 3 * 360 - 1000 = 80 seconds are
        // already earned. The clamp keeps this below one whole point.
        partial = std::clamp((cap - before) * cd - r, 0, std::max(cd - 1, 0));
    }
    int after = before + num;
    if (after <= 0) {
        after = 0;
        PlayerReports::AnalyticsValue("Energy", "Use_Up", "1");
    }
    SetEnergyCount(after);
    // The timer follows the count actually reached (a spend clamped at 0, or one that starts above
    // the cap, moves it only by the points the count really lost below the cap).
    if (after < cap)
        SetRefillEnd(Clock::Now() + static_cast<std::time_t>((cap - after) * cd - partial));
    else
        ClearCD();
}

void EnergyAssistant::AddCD(int t) {
    std::time_t base = Clock::Now();
    if (const auto end = RefillEnd(); end && *end > base) base = *end;
    SetRefillEnd(base - static_cast<std::time_t>(t) * cd);
}

std::optional<std::time_t> EnergyAssistant::RefillEnd() const {
    const std::string text = PlayerPrefs::GetString(k_EnergyCD);
    if (text.empty()) return std::nullopt;
    const auto end = DateText::Parse(text);
    if (!end) return std::nullopt;  // unreadable: no refill running
    // A full refill from 0 is the longest wait there is: an end further away was set by a clock
    // that ran ahead, and counting from it would take the count below 0.
    // The nearer end is stored, so the refill runs on from there at the next reading.
    const std::time_t longest = static_cast<std::time_t>(std::max(EnergyMax(), 0)) * std::max(cd, 0);
    const std::time_t within = Clock::DeadlineWithin(*end, longest);
    if (within != *end) PlayerPrefs::SetString(k_EnergyCD, DateText::Format(within));
    return within;
}

void EnergyAssistant::ClearCD() { PlayerPrefs::SetString(k_EnergyCD, ""); }

void EnergyAssistant::SetRefillEnd(std::time_t end) { PlayerPrefs::SetString(k_EnergyCD, DateText::Format(end)); }

int EnergyAssistant::GetTimeSpanTotalSeconds() const {
    const auto end = RefillEnd();
    return end ? Clock::SecondsUntil(*end) : 0;
}

std::string EnergyAssistant::GetTimeStr() const {
    // 3725 seconds reads "01:02:05"; a passed or absent timer reads "00:00:00".
    const int s = std::max(GetTimeSpanTotalSeconds(), 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s % 3600 / 60, s % 60);
    return text;
}

void EnergyAssistant::Refresh() {
    if (_isInfinity) return;
    const int cap = EnergyMax();
    const int count = EnergyCount();
    if (cap - count <= 0) {
        if (!PlayerPrefs::GetString(k_EnergyCD).empty()) ClearCD();
        return;
    }
    const int r = GetTimeSpanTotalSeconds();
    const int next = r <= 0 || cd <= 0 ? cap : std::clamp(cap - (r / cd) - (r % cd != 0 ? 1 : 0), 0, cap);
    if (next != count) SetEnergyCount(next);
}

bool EnergyAssistant::CanBuyEnergy() const { return !_isInfinity && EnergyMax() > 0 && EnergyCount() < EnergyMax(); }

bool EnergyAssistant::BuyEnergy(const EnergyProfile& offer) {
    UserData* user = UserData::share;
    // Energy that could not be given is not sold: a full count (or unlimited energy, or no cap)
    // would take the money for nothing the player can use.
    if (!CanBuyEnergy() || offer.nowCount <= 0) return false;
    // Short of money, the energy store sends the player to that currency's store.
    const GameMoney price(offer.costType, static_cast<int>(std::ceil(offer.price)));
    if (user == nullptr || !user->TrySpend(price, UserData::WhenShort::Store)) return false;
    AddEnergy(offer.nowCount);
    PlayerReports::AnalyticsValue("Energy", "Buy", std::to_string(JourneyProgress::Stage()));
    return true;
}

void EnergyAssistant::LoadConfig(const ConfigNode& root) {
    const int refill = root["cd"].Int();
    if (refill <= 0) root["cd"].Fail("expected seconds per energy point, above 0");
    // Steps and offers are gathered in locals and stored only after the whole node has been read.
    std::vector<EnergyLevel> steps;
    for (const auto& n : root["energyLevels"].Items()) {
        EnergyLevel e;
        e.lv = n["lv"].Int();
        e.energyMax = n["energyMax"].Int();
        if (e.lv < 1) n["lv"].Fail("expected a player level of at least 1");
        // Strictly rising levels rule out duplicates, while equal caps on neighbouring steps are
        // allowed.
        if (!steps.empty() && e.lv <= steps.back().lv) n["lv"].Fail("expected levels in ascending order");
        if (!steps.empty() && e.energyMax < steps.back().energyMax) n["energyMax"].Fail("expected a cap not below the previous step's");
        if (e.energyMax <= 0) n["energyMax"].Fail("expected a cap above 0");
        steps.push_back(e);
    }
    // A step at level 1 guarantees that GetEnergyMax finds a cap for every level from 1 up.
    if (steps.empty() || steps.front().lv != 1) root["energyLevels"].Fail("expected a first step at level 1");
    std::vector<EnergyProfile> offers;
    for (const auto& n : root["store"].Items()) {
        EnergyProfile p;
        p.image = n.String("image", "");
        p.propID = n.String("propID", "");
        p.costType = ReadMoneyType(n["costType"]);
        p.price = n["price"].Float();
        if (p.price <= 0.0f) n["price"].Fail("expected a price above 0");
        p.oldCount = ReadCount(n["oldCount"]);
        p.nowCount = ReadCount(n["nowCount"]);
        if (p.oldCount == 0) n["oldCount"].Fail("expected an amount above 0");
        if (p.nowCount < p.oldCount) n["nowCount"].Fail("expected an amount not below oldCount");
        offers.push_back(p);
    }
    Levels() = std::move(steps);
    RefillSeconds() = refill;
    int id = 1;
    for (auto& p : offers) {
        // Ids follow the file order from 1, so reordering the offers in the configuration changes
        // their ids.
        p.id = id;
        Energy::all().Register(id++, p);
    }
}

const std::vector<EnergyLevel>& EnergyAssistant::ConfiguredLevels() { return Levels(); }
int EnergyAssistant::ConfiguredCD() { return RefillSeconds(); }

}  // namespace swish
