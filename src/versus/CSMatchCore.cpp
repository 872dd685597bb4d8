/*
 * Runs a knockout bracket of eight entrants as a small state machine and reports its progress.
 * DoGroup is the single step forward: it draws the first pairings, then builds each next stage
 * from the winners of the last, and finally settles the result. Between two steps the scores of
 * the current stage must be filled in, by DoAI for the computer pairings and by RecordSeries for
 * the human's. Entrants are carried as indexes into _players, where index 0 is the human. A copy
 * of the latest report is kept in a static, so it can still be read after the component is
 * destroyed.
 */
#include "versus/CSMatchCore.h"

#include "player/UserData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/Random.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/StateReport.h"
#include "session/GameSceneProfile.h"
#include "versus/PlayerManager.h"

namespace swish {

namespace {

nlohmann::ordered_json GroupsJson(const char* stage, const std::vector<CSMatchGroup>& groups, nlohmann::ordered_json& out) {
    for (const CSMatchGroup& g : groups) {
        nlohmann::ordered_json j;
        j["stage"] = stage;
        j["player1"] = g.player1.name;
        // An open second seat is written as JSON null rather than as an empty name.
        j["player2"] = g.player2 ? nlohmann::ordered_json(g.player2->name) : nlohmann::ordered_json();
        j["score1"] = g.score1;
        j["score2"] = g.score2;
        j["human"] = g.Has(CSMatchCore::k_Human);
        out.push_back(j);
    }
    return out;
}

// The run report's "championship" section; kept after the bracket is gone.
nlohmann::ordered_json& LastReport() {
    // A function static, so the report outlives the component that filled it.
    static nlohmann::ordered_json last;
    return last;
}

// Builds the report from the live bracket. The result stays null while the championship is open: a
// 2-1 series in the semi-final leaves it null, the same score in the final gives "champion", and
// two rounds for the rival give "out" at any stage.
nlohmann::ordered_json Report(CSMatchCore& c) {
    nlohmann::ordered_json j;
    j["court"] = c.court ? c.court->SceneName() : "";
    // Known as soon as the human's series is decided, before the bracket moves on.
    nlohmann::ordered_json result;
    if (c.Status() == CSStatus::END) {
        result = c.ChallengeSuccess() ? "champion" : "out";
    } else if (c.Status() != CSStatus::NONE && !c.Promoted()) {
        result = "out";
    } else if (const CSMatchGroup* g = c.MyselfGroup()) {
        // The draw may seat the human on either side, so own and rival scores are picked by seat.
        const bool first = g->entrant1 == CSMatchCore::k_Human;
        const int own = first ? g->score1 : g->score2, other = first ? g->score2 : g->score1;
        if (other >= CSMatchCore::k_RoundsToWin) result = "out";
        else if (own >= CSMatchCore::k_RoundsToWin && c.Status() == CSStatus::FINAL) result = "champion";
    }
    j["result"] = result;
    j["round"] = static_cast<int>(c.reached());
    j["stage"] = CSStatusName(c.Status());
    j["matchesPlayed"] = c.roundsPlayed;
    j["fee"] = c.feePaid;
    j["prize"] = c.prizePaid;
    nlohmann::ordered_json bracket = nlohmann::ordered_json::array();
    GroupsJson("quarterfinal", c.QuarterfinalGroups(), bracket);
    GroupsJson("semifinal", c.SemifinalGroups(), bracket);
    GroupsJson("final", c.FinalGroups(), bracket);
    j["bracket"] = bracket;
    return j;
}

}  // namespace

const char* CSStatusName(CSStatus s) {
    switch (s) {
        case CSStatus::NONE: return "NONE";
        case CSStatus::QUARTERFINAL: return "QUARTERFINAL";
        case CSStatus::SEMIFINAL: return "SEMIFINAL";
        case CSStatus::FINAL: return "FINAL";
        case CSStatus::END: return "END";
    }
    return "";
}

// Returns the running bracket unchanged if there is one, so the search page can call this after a
// court was chosen without losing the court or the fee. A holder created here is kept across scene
// loads, because the bracket has to survive the trip to the court and back.
CSMatchCore* CSMatchCore::AddCSMatchCore() {
    if (share) return share;
    GameObject* holder = GameObject::Find("GlobalData");
    if (!holder) {
        holder = GameObject::Create("Championship");
        GameObject::DontDestroyOnLoad(holder);
    }
    return holder->AddComponent<CSMatchCore>();
}

void CSMatchCore::RemoveCSMatchCore() {
    // Destroys the component and leaves its holder, which may be the shared GlobalData object.
    if (CSMatchCore* c = share) GameObject::Destroy(c);
}

void CSMatchCore::Awake() {
    RegisterShare(this);
    if (PlayerManager::share) human = PlayerManager::share->GetUserInfo();
    _reportToken = StateReport::AddSection("championship", [this] { return LastReport() = Report(*this); });
}

void CSMatchCore::OnDestroy() {
    if (_reportToken >= 0) {
        // The live section captures `this`, so it is removed before the object goes. A last report
        // is taken while the members still exist, and the new section serves that stored copy.
        StateReport::RemoveSection(_reportToken);
        LastReport() = Report(*this);
        StateReport::AddSection("championship", [] { return LastReport(); });
    }
    _reportToken = -1;
    UnregisterShare(this);
}

void CSMatchCore::Start() {
    // Once drawn, the bracket must not be wiped by a late Start. The draw reads `court` for the
    // rivals' strength, so the court has to be set before Start runs.
    if (_drawn) return;
    _status = CSStatus::NONE;
    _matchSuccess = _isPromoted = _isChallengeSuccess = false;
    _quarterfinalGroups.clear();
    _semifinalGroups.clear();
    _finalGroups.clear();
    DoGroup();
}

// Each call moves exactly one stage on, and at END it changes nothing but the report. Call it
// after the scores of the current stage are complete, because the winners are read from them.
void CSMatchCore::DoGroup() {
    switch (_status) {
        case CSStatus::NONE: Draw(); break;
        case CSStatus::QUARTERFINAL: Pair(_quarterfinalGroups, _semifinalGroups, CSStatus::SEMIFINAL); break;
        case CSStatus::SEMIFINAL: Pair(_semifinalGroups, _finalGroups, CSStatus::FINAL); break;
        case CSStatus::FINAL: End(); break;
        case CSStatus::END: break;
    }
    LastReport() = Report(*this);
}

void CSMatchCore::Add(std::vector<CSMatchGroup>& groups, int entrant) {
    // Takes the first open seat, else opens a new pairing. Entrants arriving as 5, 0, 3, 7 become
    // the pairings 5-0 and 3-7.
    for (CSMatchGroup& g : groups)
        if (!g.player2) {
            g.player2 = _players[static_cast<std::size_t>(entrant)];
            g.entrant2 = entrant;
            return;
        }
    CSMatchGroup g;
    g.player1 = _players[static_cast<std::size_t>(entrant)];
    g.entrant1 = entrant;
    groups.push_back(g);
}

void CSMatchCore::Draw() {
    _drawn = true;
    _status = CSStatus::QUARTERFINAL;
    _reached = CSStatus::QUARTERFINAL;
    _players.clear();
    // The human must go in first, since k_Human is index 0.
    _players.push_back(human);
    const float fight = StageFight();
    for (int i = 0; i < 7; ++i) {
        PlayerProfile p;
        // Names may repeat, like the crowd of any open tournament.
        p.name = "Player" + std::to_string(Random::RangeInclusive(111, 998));
        p.lv = std::max(1, human.lv + Random::RangeInclusive(-1, 1));
        p.usingBall = 1 + Random::Range(0, 12);
        p.fight = fight;
        _players.push_back(p);
    }
    std::vector<bool> placed(_players.size(), false);
    std::size_t left = _players.size();
    // Shuffles by picking indexes at random and skipping those already placed, until all eight
    // have a seat.
    while (left > 0) {
        const int i = Random::Range(0, static_cast<int>(_players.size()));
        if (placed[static_cast<std::size_t>(i)]) continue;
        placed[static_cast<std::size_t>(i)] = true;
        --left;
        Add(_quarterfinalGroups, i);
    }
    // The search page waits for this flag before it moves on to the bracket.
    _matchSuccess = true;
    _isPromoted = true;
}

void CSMatchCore::Pair(std::vector<CSMatchGroup>& from, std::vector<CSMatchGroup>& to, CSStatus next) {
    _status = next;
    to.clear();
    // Winners are added in order, so the first two pairings feed the first pairing of the next
    // stage and the last two feed the second.
    for (const CSMatchGroup& g : from) Add(to, g.WinnerEntrant());
    _isPromoted = GetMyselfGroup(to) != nullptr;
    // A human who is out keeps the stage of the loss: beaten in the quarter-final, _status becomes
    // SEMIFINAL while _reached stays QUARTERFINAL.
    if (_isPromoted) _reached = next;
}

void CSMatchCore::End() {
    CSMatchGroup* mine = GetMyselfGroup(_finalGroups);
    if (mine) {
        const bool first = mine->entrant1 == k_Human;
        const int own = first ? mine->score1 : mine->score2;
        const int other = first ? mine->score2 : mine->score1;
        _isChallengeSuccess = own > other;
    }
    // Cleared for the champion too, so the bracket page offers its return button instead of
    // starting another match.
    _isPromoted = false;
    _status = CSStatus::END;
}

void CSMatchCore::DoAI() {
    std::vector<CSMatchGroup>* groups = CurrentGroups();
    if (!groups) return;
    for (CSMatchGroup& g : *groups) {
        // The human's score comes from the court through RecordSeries.
        if (g.Has(k_Human)) continue;
        // A series always has a winner: it goes on until one side has two rounds.
        while (g.score1 < k_RoundsToWin && g.score2 < k_RoundsToWin) {
            if (Random::RangeInclusive(1, 2) == 1) g.score1 += 1;
            else g.score2 += 1;
        }
    }
}

std::vector<CSMatchGroup>* CSMatchCore::CurrentGroups() {
    switch (_status) {
        case CSStatus::QUARTERFINAL: return &_quarterfinalGroups;
        case CSStatus::SEMIFINAL: return &_semifinalGroups;
        case CSStatus::FINAL: return &_finalGroups;
        default: return nullptr;
    }
}

CSMatchGroup* CSMatchCore::GetMyselfGroup(std::vector<CSMatchGroup>& groups) {
    for (CSMatchGroup& g : groups)
        if (g.Has(k_Human)) return &g;
    return nullptr;
}

// Also nullptr once the human is out, because the status has then moved to a stage whose pairings
// lack index 0.
CSMatchGroup* CSMatchCore::MyselfGroup() {
    std::vector<CSMatchGroup>* groups = CurrentGroups();
    return groups ? GetMyselfGroup(*groups) : nullptr;
}

std::optional<PlayerProfile> CSMatchCore::Competitor() {
    CSMatchGroup* g = MyselfGroup();
    if (!g) return std::nullopt;
    std::optional<PlayerProfile> other = g->entrant1 == k_Human ? g->player2 : std::optional<PlayerProfile>(g->player1);
    // The profiles got their strength at the draw, so the copy handed out is brought up to the
    // present stage.
    if (other) other->fight = StageFight();
    return other;
}

// Overwrites the scores instead of adding to them, so recording the same series twice does no
// harm. The rounds are swapped when the human holds the second seat.
void CSMatchCore::RecordSeries(int humanRounds, int rivalRounds) {
    CSMatchGroup* g = MyselfGroup();
    if (!g) return;
    if (g->entrant1 == k_Human) {
        g->score1 = humanRounds;
        g->score2 = rivalRounds;
    } else {
        g->score1 = rivalRounds;
        g->score2 = humanRounds;
    }
    LastReport() = Report(*this);
}

float CSMatchCore::StageFight() const {
    if (!court) return 0.5f;
    const AIDifficulty& d = court->tourCfg.aiDiff;
    const int steps = _status == CSStatus::FINAL ? 2 : _status == CSStatus::SEMIFINAL ? 1 : 0;
    // With minDiff 0.4 and incDiff 0.1 the chance is 0.4, then 0.5 in the semi-final and 0.6 in
    // the final. The clamp keeps it a valid chance for any configured values.
    return std::clamp(d.minDiff + d.incDiff * static_cast<float>(steps), 0.0f, 1.0f);
}

void CSMatchCore::PayPrize() {
    // prizePaid doubles as the mark that the prize was handed out, which stops a second payment.
    if (!court || prizePaid != 0 || !UserData::share) return;
    UserData::share->Grant(court->tourCfg.prize);
    prizePaid = court->tourCfg.prize.num;
}

}  // namespace swish
