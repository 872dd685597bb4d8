/*
 * Follows missions from configuration text to payout: the sentence each one shows, the page of
 * open missions, the stored flags, collecting, skipping and starting a game. Load fills the shared
 * list Task::all() with generated missions; the tests find them by id, set their flags and read
 * the result from the user's balance and VisibleMissions. Because that list outlives a test, the
 * fixture empties it before and after each one. Collect and Skip need no TaskManager object, while
 * Go is called on one.
 */
#include <string>

#include "platform/prefs/PlayerPrefs.h"
#include "session/GameGlobal.h"
#include "rewards/Task.h"
#include "RewardsFixture.h"

using namespace swish;
using namespace swish::test;

namespace {

// Needs no fixture, since Describe works from the three fields set on a plain profile. The
// sentence is a phrase, the target in colour tags, a unit and the mode.
TEST(MissionSentence, ReadsPhraseTargetUnitAndMode) {
    struct Case {
        TaskTargetType type;
        int target;
        SingleType mode;
        const char* sentence;
    } cases[] = {
        {TaskTargetType::ScoreAtLeast, 30, SingleType::TIME_ATTACK,
         "Score at least <color=#c3ff55>30</color> points in time attack mode"},
        {TaskTargetType::ScoreExactly, 40, SingleType::CHALLENGE, "Exactly score <color=#c3ff55>40</color> points in challenge mode"},
        {TaskTargetType::GoalsAtLeast, 5, SingleType::FREE_THROW, "Goals at least <color=#c3ff55>5</color> times in free throw mode"},
        {TaskTargetType::ClearGoalsAtLeast, 3, SingleType::THREE_POINT,
         "Clear goals at least <color=#c3ff55>3</color> times in 3 point mode"},
        {TaskTargetType::HoopGoals, 5, SingleType::ARCADE, "Hit hoop & goals <color=#c3ff55>5</color> times in arcade mode"},
        {TaskTargetType::MaxCombos, 4, SingleType::NOT_MISS, "Goals more than <color=#c3ff55>4</color> combos in not miss mode"},
        {TaskTargetType::ClearCombos, 2, SingleType::NOT_MISS, "Clear goals more than <color=#c3ff55>2</color> combos in not miss mode"},
        {TaskTargetType::Bonus, 4, SingleType::ARCADE, "Get any bonus <color=#c3ff55>4</color> times in arcade mode"},
        {TaskTargetType::Bonus_2P, 2, SingleType::ARCADE, "Collect +2P bonus <color=#c3ff55>2</color> times in arcade mode"},
        {TaskTargetType::Bonus_4P, 1, SingleType::ARCADE, "Collect +4P bonus <color=#c3ff55>1</color> times in arcade mode"},
        {TaskTargetType::Bonus_6P, 1, SingleType::TIME_ATTACK, "Collect +6P bonus <color=#c3ff55>1</color> times in time attack mode"},
        {TaskTargetType::Bonus_Ball, 3, SingleType::FREE_THROW, "Collect ball bonus <color=#c3ff55>3</color> times in free throw mode"},
        {TaskTargetType::Bonus_Time, 2, SingleType::CHALLENGE, "Collect time bonus <color=#c3ff55>2</color> times in challenge mode"},
        {TaskTargetType::FailedShots, 0, SingleType::THREE_POINT,
         "Failed shoot not more than <color=#c3ff55>0</color> times in 3 point mode"},
        {TaskTargetType::ScoreAtLeast, 30, SingleType::NONE, "Score at least <color=#c3ff55>30</color> points"},
        {TaskTargetType::None, 30, SingleType::ARCADE, " in arcade mode"},
    };
    // The last two rows are the edges. Mode NONE drops the ending, and target type None drops
    // phrase, number and unit, leaving the mode with its leading space even though the target is
    // 30.
    for (const Case& c : cases) {
        TaskProfile p;
        p.targetType = c.type;
        p.target = c.target;
        p.singleType = c.mode;
        EXPECT_EQ(p.Describe(), c.sentence);
    }
}

class Missions : public RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        // Starts each test with no missions, so the ids given by Load begin at 1.
        Task::all().Clear();
    }
    void TearDown() override {
        Task::all().Clear();
        RewardsTest::TearDown();
    }
    // `count` missions, each paying `bonus`; mission 3 is the time-attack score of 30.
    static void Load(int count, const char* bonus = "Coin") {
        std::string list;
        for (int i = 1; i <= count; ++i) {
            // The JSON carries no id. A mission's number comes from its place in the file, so the
            // third entry becomes mission 3.
            const bool third = i == 3;
            // The comma goes before each entry except the first, which keeps the list valid JSON
            // for any count.
            list += std::string(i > 1 ? "," : "") + R"({"singleType": ")" + (third ? "TIME_ATTACK" : "ARCADE") +
                    R"(", "targetType": "ScoreAtLeast", "target": )" + (third ? "30" : "50") + R"(, "bonusType": ")" +
                    bonus + R"(", "bonusCount": 100, "skipCost": 300})";
        }
        Task::LoadConfig(ConfigFile::FromText("missions.json", R"({"missions": [)" + list + "]}").root());
    }
    // Reduces the rows to their ids, so that a failed comparison prints readable numbers and the
    // order is checked too.
    static std::vector<int> Ids(const std::vector<const TaskProfile*>& rows) {
        std::vector<int> ids;
        for (const auto* p : rows) ids.push_back(p->id);
        return ids;
    }
};

TEST_F(Missions, IdsFollowTheFileAndTheThirdReadsAsGiven) {
    Load(5);
    ASSERT_EQ(Task::all().Count(), 5u);
    EXPECT_EQ(Task::all().Find(3)->Describe(), "Score at least <color=#c3ff55>30</color> points in time attack mode");
    EXPECT_EQ(Task::all().Find(5)->id, 5);
    EXPECT_EQ(Task::all().Find(5)->Title(), "Mission 5");
}

TEST_F(Missions, TheListShowsTheFirstPageWithMissionsLeft) {
    // Fourteen missions make pages 1 to 6, 7 to 12 and a short one of 13 and 14. Pages are fixed:
    // with 2 and 5 done the list shows four rows and does not pull in mission 7 to fill up.
    Load(14);
    struct Case {
        const char* name;
        std::vector<int> done;
        std::vector<int> shown;
    } cases[] = {
        {"fresh", {}, {1, 2, 3, 4, 5, 6}},
        {"some of page one done", {2, 5}, {1, 3, 4, 6}},
        {"page one done", {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},
        {"page one done and some of page two", {1, 2, 3, 4, 5, 6, 7, 9}, {8, 10, 11, 12}},
        {"down to the short last page", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}, {13}},
        {"all done", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags last from one case to the next, so they are all cleared before this case's own
        // are set.
        for (int id = 1; id <= 14; ++id) Task::all().Find(id)->SetGetBonus(false);
        // A mission leaves the list when its bonus flag is set. Being finished is a separate flag,
        // not used here.
        for (int id : c.done) Task::all().Find(id)->SetGetBonus(true);
        EXPECT_EQ(Ids(Task::VisibleMissions()), c.shown);
    }
    // An empty list has no page to show and must give no rows.
    Task::all().Clear();
    EXPECT_TRUE(Task::VisibleMissions().empty());
}

TEST_F(Missions, FlagsAreStoredAsWordsAndReadWithoutRegardToCase) {
    Load(2);
    const TaskProfile& m = *Task::all().Find(1);
    // With nothing stored yet, the flag reads as false.
    EXPECT_FALSE(m.Finished());
    m.SetFinished(true);
    // Saved games depend on these keys and words. The two flags have separate keys, each ending in
    // the mission id.
    EXPECT_EQ(PlayerPrefs::GetString("Mission_1"), "True");
    m.SetGetBonus(false);
    EXPECT_EQ(PlayerPrefs::GetString("Mission_GetBonus_1"), "False");
    for (const char* text : {"TRUE", "true", "True"}) {
        PlayerPrefs::SetString("Mission_2", text);
        EXPECT_TRUE(Task::all().Find(2)->Finished()) << text;
    }
    // Any case of the word true counts, but another word such as yes reads as false.
    PlayerPrefs::SetString("Mission_2", "yes");
    EXPECT_FALSE(Task::all().Find(2)->Finished());
}

TEST_F(Missions, CollectingPaysTheBonusOnce) {
    struct Case {
        const char* bonus;
        // What each balance should hold after one payment of 100.
        int coins, cash, exp;
    } cases[] = {{"Coin", 100, 0, 0}, {"Cash", 0, 100, 0}, {"Xp", 0, 0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus);
        // The preferences are wiped before the restart, so the new game starts with no money,
        // level 1 and no mission flags from the case before.
        PlayerPrefs::DeleteAll();
        RestartGame();
        Task::all().Clear();
        Load(1, c.bonus);
        const TaskProfile& m = *Task::all().Find(1);
        // Collecting needs the mission finished and its bonus not yet taken. The three calls meet
        // an unfinished mission, a payable one and one already paid, and the balances below prove
        // that only one payment was made.
        EXPECT_EQ(TaskManager::Collect(m), MissionResult::NotAllowed) << "not finished yet";
        m.SetFinished(true);
        EXPECT_EQ(TaskManager::Collect(m), MissionResult::Done);
        EXPECT_EQ(TaskManager::Collect(m), MissionResult::NotAllowed);
        EXPECT_TRUE(m.GetBonus());
        EXPECT_EQ(user().Coin(), c.coins);
        EXPECT_EQ(user().Cash(), c.cash);
        // 100 experience from level 1 passes levels 1 (30) and 2 (50) with 20 left.
        if (c.exp) {
            EXPECT_EQ(user().Lv(), 3);
            EXPECT_EQ(user().Exp(), 20);
        } else {
            EXPECT_EQ(user().Lv(), 1);
        }
    }
}

TEST_F(Missions, SkippingCostsCoinsAndPaysNothing) {
    Load(3);
    const TaskProfile& m = *Task::all().Find(2);
    // The two spaces on each side of the price are part of the expected text.
    EXPECT_EQ(TaskManager::SkipQuestion(m), "Are you sure to pay  <color=#c3ff55>300</color>  coins to skip this mission?");
    // One coin short of the price of 300. A refused skip must leave both the coins and the bonus
    // flag as they were.
    user().AddMoney(MoneyType::Coin, 299);
    EXPECT_EQ(TaskManager::Skip(m), MissionResult::NotEnoughMoney);
    EXPECT_FALSE(m.GetBonus());
    EXPECT_EQ(user().Coin(), 299);

    // Brings the balance to exactly 300, which is enough and leaves 0.
    user().AddMoney(MoneyType::Coin, 1);
    EXPECT_EQ(TaskManager::Skip(m), MissionResult::Done);
    // Skipping sets the bonus flag without finishing the mission. That takes it off the list and
    // also makes the later Collect refuse, so a skipped mission cannot be paid.
    EXPECT_TRUE(m.GetBonus());
    EXPECT_FALSE(m.Finished());
    EXPECT_EQ(user().Coin(), 0);
    EXPECT_EQ(TaskManager::Collect(m), MissionResult::NotAllowed);
    EXPECT_EQ(Ids(Task::VisibleMissions()), (std::vector<int>{1, 3}));

    const TaskProfile& won = *Task::all().Find(3);
    won.SetFinished(true);
    // 500 coins would cover the price, so the refusal comes from the finished flag and not from
    // the balance.
    user().AddMoney(MoneyType::Coin, 500);
    EXPECT_EQ(TaskManager::Skip(won), MissionResult::NotAllowed) << "a finished mission is collected, not skipped";
    EXPECT_EQ(user().Coin(), 500);
}

TEST_F(Missions, TheMissionToPlayIsKeptUntilTheManagersFirstFrame) {
    Load(3);
    TaskManager* manager = Add<TaskManager>();
    // Go hands the mission and its mode to the GameManager, so one must exist before the call.
    GameManager* game = Add<GameManager>();
    // The play mode is global and may hold a value from an earlier test; resetting it lets the
    // check below show that Go set it.
    GameGlobal::playMode = ControllerMode::None;
    manager->Go(*Task::all().Find(3));
    EXPECT_EQ(manager->currentTask, Task::all().Find(3));
    EXPECT_EQ(game->currentTask, Task::all().Find(3));
    EXPECT_EQ(game->singleModeType, SingleType::TIME_ATTACK);
    EXPECT_EQ(GameGlobal::playMode, ControllerMode::Single);
    // The manager holds the mission only from Go to its first frame, so whoever needs it there
    // must read it before this step.
    engine->Step();
    EXPECT_EQ(manager->currentTask, nullptr);
}

TEST_F(Missions, BrokenMissionFilesNameTheField) {
    struct Case {
        const char* json;
        const char* path;
    } cases[] = {
        {R"({"missions": []})", "/missions"},
        {R"({"missions": [{"singleType": "BOWLING", "targetType": "ScoreAtLeast", "target": 1, "bonusType": "Coin", "bonusCount": 1, "skipCost": 1}]})",
         "/missions/0/singleType"},
        {R"({"missions": [{"singleType": "ARCADE", "targetType": "ScoreAtLeast", "target": 0, "bonusType": "Coin", "bonusCount": 1, "skipCost": 1}]})",
         "/missions/0/target"},
        {R"({"missions": [{"singleType": "ARCADE", "targetType": "ScoreAtLeast", "target": 1, "bonusType": "Gems", "bonusCount": 1, "skipCost": 1}]})",
         "/missions/0/bonusType"},
    };
    // Each text has a single defect, so the path can point to one place only: an empty list, an
    // unknown mode, a target of 0 and an unknown bonus type.
    for (const Case& c : cases) {
        try {
            Task::LoadConfig(ConfigFile::FromText("missions.json", c.json).root());
            // Records the failure without leaving the test, so the remaining files are still
            // tried.
            ADD_FAILURE() << c.json;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.jsonPath, c.path);
        }
    }
}

}  // namespace
