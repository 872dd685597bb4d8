// The championship bracket: the human and seven computer players drawn into four quarter-final
// pairings, winners meeting in two semi-finals and a final, each pairing decided by a series won
// with two rounds. The human's series are played on a court; every other one is drawn by chance.
// Lives on the kept global object from the search page until the championship is left.
#pragma once

#include <optional>
#include <vector>

#include "core/PlayerProfile.h"
#include "core/Share.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class GameSceneProfile;

enum class CSStatus : int { NONE = 0, QUARTERFINAL = 1, SEMIFINAL = 2, FINAL = 3, END = 4 };
const char* CSStatusName(CSStatus s);

// One pairing: the two entrants (as indexes into the bracket's players, 0 is the human) and the
// rounds each has won.
struct CSMatchGroup {
    PlayerProfile player1;
    std::optional<PlayerProfile> player2;
    int entrant1 = -1;
    int entrant2 = -1;
    int score1 = 0;
    int score2 = 0;

    // player1 when it has won more rounds, otherwise player2 (so a pairing not yet played
    // promotes player2).
    int WinnerEntrant() const { return score1 > score2 ? entrant1 : entrant2; }
    bool Has(int entrant) const { return entrant1 == entrant || entrant2 == entrant; }
};

class CSMatchCore : public Behaviour, public SharedInstance<CSMatchCore> {
public:
    static constexpr int k_Human = 0;
    static constexpr int k_RoundsToWin = 2;

    // Attaches a fresh bracket to the kept global object (the existing one when there is one).
    static CSMatchCore* AddCSMatchCore();
    // Leaves the championship: the bracket is gone.
    static void RemoveCSMatchCore();

    // The human's entry; the court of the championship and the fee it charged.
    PlayerProfile human;
    const GameSceneProfile* court = nullptr;
    int feePaid = 0;
    int prizePaid = 0;
    // The won championship's prize, paid once however often the result is shown.
    void PayPrize();
    int roundsPlayed = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Advances one stage: the draw, the semi-finals, the final, the end.
    void DoGroup();
    // Decides every other pairing of the stage by chance, first to two round wins.
    void DoAI();
    // The human's pairing among `groups`, or nullptr.
    CSMatchGroup* GetMyselfGroup(std::vector<CSMatchGroup>& groups);
    // The human's pairing in the current stage; none before the draw and at the end.
    CSMatchGroup* MyselfGroup();
    // The other player of the human's current pairing.
    std::optional<PlayerProfile> Competitor();
    // Writes the human's series (rounds won each) into its current pairing.
    void RecordSeries(int humanRounds, int rivalRounds);
    // The opponent's aim chance at this stage: the court's championship difficulty, one step
    // harder for the semi-final and again for the final.
    float StageFight() const;

    CSStatus Status() const { return _status; }
    const std::vector<PlayerProfile>& Players() const { return _players; }
    bool MatchSuccess() const { return _matchSuccess; }
    bool Promoted() const { return _isPromoted; }
    bool ChallengeSuccess() const { return _isChallengeSuccess; }
    std::vector<CSMatchGroup>& QuarterfinalGroups() { return _quarterfinalGroups; }
    std::vector<CSMatchGroup>& SemifinalGroups() { return _semifinalGroups; }
    std::vector<CSMatchGroup>& FinalGroups() { return _finalGroups; }
    // The stage the human was knocked out in (or the final), for the end texts.
    CSStatus reached() const { return _reached; }

private:
    void Draw();
    void Pair(std::vector<CSMatchGroup>& from, std::vector<CSMatchGroup>& to, CSStatus next);
    void End();
    void Add(std::vector<CSMatchGroup>& groups, int entrant);
    std::vector<CSMatchGroup>* CurrentGroups();

    std::vector<PlayerProfile> _players;
    std::vector<CSMatchGroup> _quarterfinalGroups, _semifinalGroups, _finalGroups;
    CSStatus _status = CSStatus::NONE;
    CSStatus _reached = CSStatus::NONE;
    bool _matchSuccess = false;
    bool _isPromoted = false;
    bool _isChallengeSuccess = false;
    bool _drawn = false;
    int _reportToken = -1;
};

}  // namespace swish
