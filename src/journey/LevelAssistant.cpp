/*
 * Turns the journey's two configuration files into checked data and answers questions about the
 * player's place in the journey. LoadListsConfig has to run before LoadLevelsConfig, because
 * levels name their movements, spot sets, bonuses and targets by type and look them up in the
 * shared lists behind Lists(). Both loaders build their results in locals and publish them only
 * after the last check, so a value that is refused does not leave half a catalogue behind. The
 * type getters search those same lists, while CurrentStage and StageStarCount read the registered
 * levels by id, counting from 1.
 */
#include "journey/LevelAssistant.h"

#include <cmath>
#include <set>

#include "balls/Ball.h"
#include "player/PlayerConfig.h"
#include "shooting/BoardBonusSettings.h"

namespace swish {

namespace {
// The one store behind the loaders, the type getters and ConfiguredLists. As a function-local
// static it is built on the first call, so it does not depend on the start-up order of other
// globals.
LevelCatalogueLists& Lists() {
    static LevelCatalogueLists lists;
    return lists;
}

// Scans from the front and returns a pointer to the first element whose key matches, so with
// duplicate types the earlier entry in the file wins. The pointer leads into the list itself and
// is only good while that vector is left unchanged.
template <typename List, typename T, typename Key>
auto* FirstOf(const List& list, T value, Key key) {
    for (const auto& e : list)
        if (key(e) == value) return &e;
    // With an auto return type both returns must have the same type, and a bare nullptr would not.
    // The cast gives it the type of a pointer to a const element, and decltype does not evaluate
    // begin(), so an empty list is fine.
    return static_cast<decltype(&*list.begin())>(nullptr);
}

// Copies a fixed array of C strings into the vector of strings that OneOf is given, keeping the
// order, since the index found is cast to an enum.
template <std::size_t N>
std::vector<std::string> Names(const std::array<const char*, N>& names) {
    return std::vector<std::string>(names.begin(), names.end());
}

// In this and the name lists below, the position of a name is cast straight to its enum, so their
// order must follow the enum's. Moving or inserting a name in one place only would make files load
// as the wrong kind without an error.
const std::vector<std::string> k_LimitNames = {"NONE", "TIME", "BALL", "TIME_BALL"};
// Bounds of the numbers that size a level: what its countdown, its rack of balls and its
// target counters are laid out for, far above any level shipped.
constexpr int k_MaxLimitSeconds = 3600;
constexpr int k_MaxLimitBalls = 999;
constexpr int k_MaxTargetValue = 99999;
const std::vector<std::string> k_ShootPointNames = {"RANDOM", "FREE_THROW", "TWO_POINT", "THREE_POINT", "CUSTOM"};
const std::vector<std::string> k_BoardMoveNames = {"NONE", "TYPE_HORIZANTAL", "TYPE_VERTICAL", "TYPE_CIRCLE", "TYPE_S"};
const std::vector<std::string> k_BasketMoveNames = {"NONE", "TYPE_HORIZANTAL", "TYPE_VERTICAL", "TYPE_CIRCLE"};
const std::vector<std::string> k_BonusNames = {"BONUS_2P", "BONUS_4P", "BONUS_6P", "BONUS_TIME", "BONUS_BALL"};

// Reads a curve as [time, value] pairs, joined by straight lines unless "smooth" is set. Without a
// "wrap" entry the curve clamps.
AnimationCurve ReadCurve(const ConfigNode& n) {
    std::vector<std::pair<float, float>> points;
    for (const auto& p : n["points"].Items()) {
        if (!p.IsArray() || p.size() != 2) p.Fail("expected a [time, value] pair");
        points.emplace_back(p[0].Float(), p[1].Float());
        // Compares each time with the one before it, and equal times are refused too: 0, 0.5, 0.5
        // fails at the third pair. Two keys at one time would leave a segment of zero length.
        if (points.size() > 1 && points.back().first <= points[points.size() - 2].first)
            p[0].Fail("expected times in ascending order");
    }
    if (points.empty()) n["points"].Fail("expected at least one [time, value] pair");
    const WrapMode wrap = n.Has("wrap") ? static_cast<WrapMode>(n["wrap"].OneOf({"Clamp", "Loop", "PingPong"})) : WrapMode::Clamp;
    AnimationCurve c = n.Bool("smooth", false) ? AnimationCurve::Smooth(points, wrap) : AnimationCurve::Linear(points);
    // Linear is not given the wrap mode, so it is set here for both kinds of curve, before the
    // first key and after the last.
    c.preWrapMode = wrap;
    c.postWrapMode = wrap;
    return c;
}

// The two amplitudes are required, but each axis curve is optional; an axis without one keeps the
// default curve of MoveCurve2D.
MoveCurve2D ReadMoveCurve(const ConfigNode& n) {
    MoveCurve2D m;
    const ConfigNode rect = n["rect"];
    if (!rect.IsArray() || rect.size() != 2) rect.Fail("expected [x, y] amplitudes in metres");
    m.rect = {rect[0].Float(), rect[1].Float()};
    if (n.Has("curveX")) m.curveX = ReadCurve(n["curveX"]);
    if (n.Has("curveY")) m.curveY = ReadCurve(n["curveY"]);
    return m;
}

// Reads shooting spots for both the shared spot sets and a level's own points, so the two obey the
// same limits. The bounds themselves are allowed: an angle of 90 or a distance of 1.5 passes. An
// empty list gives an empty result, and whether that is acceptable is left to the caller.
std::vector<ShootPoint> ReadPoints(const ConfigNode& list) {
    std::vector<ShootPoint> points;
    for (const auto& p : list.Items()) {
        ShootPoint s;
        s.angle = p["angle"].Float();
        s.z = p["z"].Float();
        if (s.angle < -90.0f || s.angle > 90.0f) p["angle"].Fail("expected an angle from -90 to 90 degrees");
        if (s.z < 1.5f || s.z > 8.0f) p["z"].Fail("expected a distance from 1.5 to 8 metres");
        points.push_back(s);
    }
    return points;
}

// Maps a target that counts one particular board bonus to that bonus kind. On false, *bonus is
// left unwritten, so a caller must test the result before reading it.
bool IsBonusTarget(LevelTargetType t, BoardBonusType* bonus) {
    switch (t) {
        case LevelTargetType::BONUS_2P: *bonus = BoardBonusType::BONUS_2P; return true;
        case LevelTargetType::BONUS_4P: *bonus = BoardBonusType::BONUS_4P; return true;
        case LevelTargetType::BONUS_6P: *bonus = BoardBonusType::BONUS_6P; return true;
        case LevelTargetType::BONUS_TIME: *bonus = BoardBonusType::BONUS_TIME; return true;
        case LevelTargetType::BONUS_BALL: *bonus = BoardBonusType::BONUS_BALL; return true;
        default: return false;
    }
}
}  // namespace

// The object is published under two types, so code that only knows JourneyProgress can ask for the
// current stage without including this class. OnDestroy has to withdraw both, or one of them would
// keep pointing at a destroyed object.
void LevelAssistant::Awake() {
    SharedInstance<LevelAssistant>::RegisterShare(this);
    SharedInstance<JourneyProgress>::RegisterShare(this);
}

void LevelAssistant::OnDestroy() {
    SharedInstance<LevelAssistant>::UnregisterShare(this);
    SharedInstance<JourneyProgress>::UnregisterShare(this);
}

// Walks the ids 1 to Count() and stops at the first gap or unfinished level. An id with no profile
// therefore counts as the current stage, and an empty catalogue gives 0.
int LevelAssistant::CurrentStage() const {
    const int n = static_cast<int>(Level::all().Count());
    for (int key = 1; key <= n; ++key) {
        const LevelProfile* p = Level::all().Find(key);
        if (p == nullptr || !p->Finished()) return key;
    }
    return 0;
}

// Adds the stars of the ids below the current stage. With stage 4 current, levels 1, 2 and 3 are
// summed; stars already earned on level 4 or later are not included.
int LevelAssistant::StageStarCount() const {
    const int current = CurrentStage();
    if (current < 2) return 0;
    int sum = 0;
    for (int key = 1; key < current; ++key)
        if (const LevelProfile* p = Level::all().Find(key)) sum += p->Star();
    return sum;
}

// Like the other getters that use FirstOf, this returns a pointer into the shared lists. The next
// LoadListsConfig replaces those vectors, so don't hold the pointer across a reload.
const LevelExtra* LevelAssistant::GetExtraByType(GameLimitType type) const {
    return FirstOf(Lists().extras, type, [](const LevelExtra& e) { return e.type; });
}
const LevelTargetBase* LevelAssistant::GetLevelTargetByType(LevelTargetType type) const {
    return FirstOf(Lists().targets, type, [](const LevelTargetBase& e) { return e.type; });
}
const LevelProp* LevelAssistant::GetLevelPropByType(PropType type) const {
    return FirstOf(Lists().levelProps, type, [](const LevelProp& e) { return e.type; });
}
// Bonus kinds are answered from BoardBonusSettings instead of Lists(). The two agree because
// LoadListsConfig hands the same entries to both.
const BoardBonusConfiguration* LevelAssistant::GetBoardBonusConfigByType(BoardBonusType type) const {
    return BoardBonusSettings::ByType(type);
}
const ShootPointMode* LevelAssistant::GetShootPointModeByType(ShootPointType type) const {
    return FirstOf(Lists().shootModes, type, [](const ShootPointMode& e) { return e.type; });
}
const BackboardMoveCfg* LevelAssistant::GetBoardMoveConfigByType(BackboardMoveType type) const {
    return FirstOf(Lists().boardCfgs, type, [](const BackboardMoveCfg& e) { return e.moveType; });
}
const BasketMoveCfg* LevelAssistant::GetBasketMoveConfigByType(BasketMoveType type) const {
    return FirstOf(Lists().basketCfgs, type, [](const BasketMoveCfg& e) { return e.moveType; });
}

const LevelCatalogueLists& LevelAssistant::ConfiguredLists() { return Lists(); }

// Reads each list in turn into a local and checks each value as it goes, so an error is reported
// on the node that caused it. Calling it again replaces all the lists, it does not add to them.
void LevelAssistant::LoadListsConfig(const ConfigNode& root) {
    LevelCatalogueLists l;
    for (const auto& n : root["targets"].Items()) {
        LevelTargetBase t;
        t.type = static_cast<LevelTargetType>(n["type"].OneOf(Names(k_LevelTargetTypeNames)));
        t.icon = n.String("icon", "");
        t.desc = n.String("desc", t.LabelKey());
        l.targets.push_back(t);
    }
    for (const auto& n : root["levelProps"].Items()) {
        LevelProp p;
        p.type = ReadPropType(n["type"]);
        // The item id of a prop is the numeric value of its type, so renumbering PropType also
        // changes the ids used here.
        p.itemID = static_cast<int>(p.type);
        if (p.type == PropType::ENERGY) n["type"].Fail("expected an in-match prop (not ENERGY)");
        p.image = n.String("image", "");
        p.unlockLevel = n["unlockLevel"].Int();
        if (p.unlockLevel < 1) n["unlockLevel"].Fail("expected a level id of at least 1");
        p.price = ReadGameMoney(n["price"]);
        p.usingCD = n["usingCD"].Float();
        if (p.usingCD < 0.0f) n["usingCD"].Fail("expected seconds, at least 0");
        l.levelProps.push_back(p);
    }
    for (const auto& n : root["extras"].Items()) {
        LevelExtra e;
        e.type = static_cast<GameLimitType>(n["type"].OneOf(k_LimitNames));
        // k_LimitNames also accepts NONE and TIME_BALL, but an extra is an offer of one thing,
        // either seconds or balls, so those two are refused here.
        if (e.type != GameLimitType::TIME && e.type != GameLimitType::BALL) n["type"].Fail("expected TIME or BALL");
        e.icon = n.String("icon", "");
        e.cost = ReadGameMoney(n["cost"]);
        e.value = n["value"].Int();
        if (e.value <= 0) n["value"].Fail("expected seconds or balls above 0");
        l.extras.push_back(e);
    }
    for (const auto& n : root["boardBonusConfigs"].Items()) {
        BoardBonusConfiguration c;
        c.type = static_cast<BoardBonusType>(n["type"].OneOf(k_BonusNames));
        c.sp = n.String("sp", "");
        c.value = n["value"].Int();
        if (c.value <= 0) n["value"].Fail("expected points, seconds or balls above 0");
        l.boardBonusConfigs.push_back(c);
    }
    for (const auto& n : root["shootModes"].Items()) {
        ShootPointMode m;
        m.type = static_cast<ShootPointType>(n["type"].OneOf(k_ShootPointNames));
        if (n.Has("points")) m.points = ReadPoints(n["points"]);
        // RANDOM and CUSTOM may be listed without spots. The other modes are copied into levels
        // that give no points of their own, so an empty one would leave such a level with nowhere
        // to shoot from.
        if (m.type != ShootPointType::RANDOM && m.type != ShootPointType::CUSTOM && m.points.empty())
            n["points"].Fail("expected at least one spot");
        l.shootModes.push_back(m);
    }
    for (const auto& n : root["boardCfgs"].Items()) {
        BackboardMoveCfg c;
        c.moveType = static_cast<BackboardMoveType>(n["moveType"].OneOf(k_BoardMoveNames));
        c.moveCurve = ReadMoveCurve(n["moveCurve"]);
        l.boardCfgs.push_back(c);
    }
    for (const auto& n : root["basketCfgs"].Items()) {
        BasketMoveCfg c;
        c.moveType = static_cast<BasketMoveType>(n["moveType"].OneOf(k_BasketMoveNames));
        c.moveCurve = ReadMoveCurve(n["moveCurve"]);
        l.basketCfgs.push_back(c);
    }
    // These three lists may not be empty. Props, shoot modes and movements may be, and a level
    // that names an entry missing from them is stopped in LoadLevelsConfig.
    for (const char* key : {"targets", "extras", "boardBonusConfigs"})
        if (root[key].size() == 0) root[key].Fail("expected at least one entry");
    // Covers the values between NONE and TIME_BALL, which are 1 for TIME and 2 for BALL, and needs
    // an extra for each. A file that offers only extra time leaves found false at t = 2 and fails.
    for (int t = 1; t < static_cast<int>(GameLimitType::TIME_BALL); ++t) {
        bool found = false;
        for (const auto& e : l.extras) found = found || static_cast<int>(e.type) == t;
        if (!found) root["extras"].Fail("expected an offer of extra time and one of extra balls");
    }
    // Configure takes the bonus list before the move on the next line empties l. Swapping the two
    // lines would pass it a moved-from vector.
    BoardBonusSettings::Configure(l.boardBonusConfigs);
    Lists() = std::move(l);
}

// Reads and checks all levels first, then the chests that refer to them, and registers both at the
// end. It reads the lists through Lists(), so LoadListsConfig must already have filled them.
void LevelAssistant::LoadLevelsConfig(const ConfigNode& root) {
    const LevelCatalogueLists& l = Lists();
    std::vector<LevelProfile> levels;
    const ConfigNode list = root["levels"];
    if (list.size() == 0) list.Fail("expected at least one level");
    for (const auto& n : list.Items()) {
        LevelProfile p;
        p.id = n.Int("id", static_cast<int>(levels.size()) + 1);
        const ConfigNode lim = n["limit"];
        p.limit.type = static_cast<GameLimitType>(lim["type"].OneOf(k_LimitNames));
        // NONE is a valid name in k_LimitNames, so OneOf lets it through and it has to be refused
        // separately.
        if (p.limit.type == GameLimitType::NONE) lim["type"].Fail("expected TIME, BALL or TIME_BALL: a journey level must end");
        // TIME_BALL sets both flags, so such a level must give both limits. On a TIME level
        // limitBall is not read at all and keeps its default. The flags are used again below to
        // decide which bonuses make sense.
        const bool timed = p.limit.type == GameLimitType::TIME || p.limit.type == GameLimitType::TIME_BALL;
        const bool balls = p.limit.type == GameLimitType::BALL || p.limit.type == GameLimitType::TIME_BALL;
        if (timed) {
            // An hour at most: the countdown and the time bonuses are sized for a level's minutes.
            p.limit.limitTime = lim["limitTime"].Int(1, k_MaxLimitSeconds);
        }
        if (balls) {
            // Each ball of the limit is a shot the match lays out and counts.
            p.limit.limitBall = lim["limitBall"].Int(1, k_MaxLimitBalls);
        }
        if (n.Has("board")) {
            const ConfigNode b = n["board"];
            const auto type = static_cast<BackboardMoveType>(b["moveType"].OneOf(k_BoardMoveNames));
            if (type != BackboardMoveType::NONE) {
                const BackboardMoveCfg* cfg = FirstOf(l.boardCfgs, type, [](const BackboardMoveCfg& e) { return e.moveType; });
                // The lookup result is dereferenced straight after this check, so the code relies
                // on Fail not returning. The same holds for the basket, spot set and bonus lookups
                // below.
                if (cfg == nullptr) b["moveType"].Fail("expected a movement listed under boardCfgs in level_assistant.json");
                // The movement is copied into the level, so the level does not depend on the
                // shared list afterwards. The speed is the level's own and is only read for a
                // board that moves.
                p.board.cfg = *cfg;
                p.board.speed = b["speed"].Float();
                if (p.board.speed <= 0.0f) b["speed"].Fail("expected a speed above 0 for a moving board");
            }
        }
        if (n.Has("basket")) {
            const ConfigNode b = n["basket"];
            const auto type = static_cast<BasketMoveType>(b["moveType"].OneOf(k_BasketMoveNames));
            if (type != BasketMoveType::NONE) {
                const BasketMoveCfg* cfg = FirstOf(l.basketCfgs, type, [](const BasketMoveCfg& e) { return e.moveType; });
                if (cfg == nullptr) b["moveType"].Fail("expected a movement listed under basketCfgs in level_assistant.json");
                p.basket.cfg = *cfg;
                p.basket.speed = b["speed"].Float();
                if (p.basket.speed <= 0.0f) b["speed"].Fail("expected a speed above 0 for a moving basket");
            }
        }
        const ConfigNode sp = n["shootPos"];
        p.shootPos.type = static_cast<ShootPointType>(sp["type"].OneOf(k_ShootPointNames));
        // Spots written in the level win over the shared set of the same type. Without them CUSTOM
        // fails, RANDOM needs none, and any other type copies the spots of its shoot mode.
        if (sp.Has("points")) {
            p.shootPos.points = ReadPoints(sp["points"]);
        } else if (p.shootPos.type == ShootPointType::CUSTOM) {
            sp.Fail("expected points for a CUSTOM spot set");
        } else if (p.shootPos.type != ShootPointType::RANDOM) {
            const ShootPointMode* m = FirstOf(l.shootModes, p.shootPos.type, [](const ShootPointMode& e) { return e.type; });
            if (m == nullptr) sp["type"].Fail("expected a spot set listed under shootModes in level_assistant.json");
            p.shootPos.points = m->points;
        }
        // Collects the bonus kinds this level can show. The targets are checked against it further
        // down, so the boardBonuses have to be read before the targets.
        std::set<int> bonusKinds;
        float probSum = 0.0f;
        if (n.Has("boardBonuses")) {
            for (const auto& b : n["boardBonuses"].Items()) {
                BoardBonus bonus;
                const auto type = static_cast<BoardBonusType>(b["type"].OneOf(k_BonusNames));
                const BoardBonusConfiguration* cfg =
                    FirstOf(l.boardBonusConfigs, type, [](const BoardBonusConfiguration& e) { return e.type; });
                if (cfg == nullptr) b["type"].Fail("expected a bonus listed under boardBonusConfigs in level_assistant.json");
                bonus.cfg = *cfg;
                bonus.prob = b["prob"].Float();
                // Written as a negated range so that a NaN is refused as well: both comparisons
                // are false for it, while a plain "<= 0 or > 1" test would let it pass.
                if (!(bonus.prob > 0.0f && bonus.prob <= 1.0f)) b["prob"].Fail("expected a weight above 0 and at most 1");
                // Extra seconds mean nothing without a countdown, and extra balls nothing without
                // a ball limit. A TIME_BALL level may use both kinds.
                if (type == BoardBonusType::BONUS_TIME && !timed) b["type"].Fail("expected no BONUS_TIME on a level without a time limit");
                if (type == BoardBonusType::BONUS_BALL && !balls) b["type"].Fail("expected no BONUS_BALL on a level without a ball limit");
                probSum += bonus.prob;
                bonusKinds.insert(static_cast<int>(type));
                p.boardBonuses.push_back(bonus);
            }
            // The small margin absorbs float rounding, as weights that add up to 1 on paper can
            // sum to slightly more. A sum below 1 is allowed: 0.5 and 0.3 give 0.8 and pass.
            if (probSum > 1.0001f) n["boardBonuses"].Fail("expected weights that add up to at most 1");
        }
        const ConfigNode targets = n["targets"];
        if (targets.size() == 0) targets.Fail("expected at least one target");
        for (const auto& t : targets.Items()) {
            LevelTarget target;
            target.type = static_cast<LevelTargetType>(t["type"].OneOf(Names(k_LevelTargetTypeNames)));
            // Both names are known to OneOf but cannot serve as a goal of a match, so a level that
            // uses one is stopped at load.
            if (target.type == LevelTargetType::NONE || target.type == LevelTargetType::BASKET_UNLOCK)
                t["type"].Fail("expected a target the match can count (not NONE or BASKET_UNLOCK)");
            if (const LevelTargetBase* base = FirstOf(l.targets, target.type, [](const LevelTargetBase& e) { return e.type; })) {
                target.icon = base->icon;
                target.desc = base->desc;
            } else {
                t["type"].Fail("expected a target kind listed under targets in level_assistant.json");
            }
            target.value = t["value"].Int(1, k_MaxTargetValue);
            BoardBonusType needed;
            // needed is only set when IsBonusTarget returns true, and the && keeps it from being
            // read otherwise. With the earlier check this chains: a BONUS_TIME target needs a
            // BONUS_TIME bonus, which needs a time limit, so it cannot appear on a BALL level.
            if (IsBonusTarget(target.type, &needed) && bonusKinds.count(static_cast<int>(needed)) == 0)
                t["type"].Fail(std::string("expected a bonus the level can show (add ") + k_BonusNames[static_cast<int>(needed)] +
                               " to boardBonuses)");
            // This target is not tied to one kind, so any single bonus on the level is enough.
            if (target.type == LevelTargetType::BACKBOARD_BONUS && bonusKinds.empty())
                t["type"].Fail("expected a level with board bonuses for a BACKBOARD_BONUS target");
            p.targets.push_back(target);
        }
        const ConfigNode stars = n["starScores"];
        if (!stars.IsArray() || stars.size() != 3) stars.Fail("expected three scores for one, two and three stars");
        for (std::size_t i = 0; i < 3; ++i) {
            p.starScores[i] = stars[i].Int();
            // Each score must be strictly above the one before: 100, 200, 300 passes, while 100,
            // 100, 300 fails at the second. The score bar places its star marks from these
            // numbers.
            if (p.starScores[i] <= 0 || (i > 0 && p.starScores[i] <= p.starScores[i - 1]))
                stars[i].Fail("expected ascending scores above 0");
        }
        if (n.Has("recommendBallName")) {
            p.recommendBallName = n["recommendBallName"].String();
            // Ball profiles must be loaded before the levels, or each recommended name would be
            // refused here.
            if (Ball::GetProfileByName(p.recommendBallName) == nullptr)
                n["recommendBallName"].Fail("expected the name of a ball in balls.json");
            p.recommendBall = true;
        }
        if (n.Has("guideId")) {
            p.guideId = n["guideId"].Int();
            if (p.guideId <= 0) n["guideId"].Fail("expected a guide number above 0");
            p.hasGuide = true;
        }
        levels.push_back(std::move(p));
    }
    std::vector<LevelStageRewardProfile> chests;
    if (root.Has("chests")) {
        for (const auto& n : root["chests"].Items()) {
            LevelStageRewardProfile c;
            c.levelId = n["levelId"].Int();
            // All levels have been read by now, so their number bounds the id: with 40 levels, 0
            // and 41 both fail.
            if (c.levelId < 1 || c.levelId > static_cast<int>(levels.size())) n["levelId"].Fail("expected the id of a level in this file");
            // Comparing with the last chest alone is enough to keep the whole list rising and free
            // of duplicates.
            if (!chests.empty() && c.levelId <= chests.back().levelId) n["levelId"].Fail("expected chests in level order, one per level");
            const ConfigNode rewards = n["rewards"];
            if (rewards.size() == 0) rewards.Fail("expected at least one reward");
            for (const auto& r : rewards.Items()) {
                GameItemData d;
                d.item = ReadRegisteredItem(r["item"]);
                // A ball is owned or not, so its amount is fixed at 1 and an itemNum in the file
                // is not looked at. Other items must give an amount, and 0 is refused below.
                d.itemNum = d.item->itemtype == GameItemType::BALL ? 1 : ReadCount(r["itemNum"]);
                if (d.itemNum == 0) r["itemNum"].Fail("expected an amount above 0");
                c.rewards.push_back(d);
            }
            chests.push_back(std::move(c));
        }
    }
    // Levels and chests are keyed by their position in the file, starting at 1 for each.
    // CurrentStage depends on this unbroken numbering when it counts up from 1.
    int id = 1;
    for (auto& p : levels) Level::Register(id++, std::move(p));
    id = 1;
    for (auto& c : chests) LevelStageReward::Register(id++, std::move(c));
}

}  // namespace swish
