// Board bonuses: a bonus lights up on the backboard and the next bank shot collects it (extra
// points, seconds or balls). BoardBonusDraw is the weighted draw and the bonus on show; the
// backboard holds one and the mode controllers decide when to draw and what a bonus gives.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace swish {

enum class BoardBonusType {
    BONUS_2P = 0,
    BONUS_4P = 1,
    BONUS_6P = 2,
    BONUS_TIME = 3,
    BONUS_BALL = 4,
};

const char* BoardBonusTypeName(BoardBonusType type);

struct BoardBonusConfiguration {
    BoardBonusType type = BoardBonusType::BONUS_2P;
    std::string sp;  // icon shown on the board
    int value = 0;   // points for the point bonuses, seconds for BONUS_TIME, balls for BONUS_BALL

    bool IsPointBonus() const {
        return type == BoardBonusType::BONUS_2P || type == BoardBonusType::BONUS_4P ||
               type == BoardBonusType::BONUS_6P;
    }
};

struct BoardBonus {
    BoardBonusConfiguration cfg;
    float prob = 0.0f;  // weight in the draw, read as a fraction of 1
};

class BoardBonusDraw {
public:
    // The total is raised to 1 when the weights sum to less, so the shortfall is the chance that a
    // draw finds nothing.
    void Init(std::vector<BoardBonus> bonuses);
    // False only before any Init.
    bool CanActiveBonus() const { return _totalProb > 0.0f; }

    // Draws with the game's random numbers. False when no draw was made (a total under 0.01).
    bool Draw();
    // The draw for a given r in 0..total: the first bonus with s < r <= s + prob becomes current,
    // where s is the sum of the weights before it. When none matches the current bonus is kept.
    void Pick(float r);

    const std::optional<BoardBonus>& CurrentBonus() const { return _currentBonus; }
    void Hide() { _currentBonus.reset(); }

    float totalProb() const { return _totalProb; }
    const std::vector<BoardBonus>& bonuses() const { return _bonuses; }

private:
    std::vector<BoardBonus> _bonuses;
    float _totalProb = 0.0f;
    std::optional<BoardBonus> _currentBonus;
};

}  // namespace swish
