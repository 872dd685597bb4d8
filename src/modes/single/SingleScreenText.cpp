/*
 * Turns the running match into the texts its screens show. FillStatistics takes eight strings from
 * SingleStatistics, which reads the player and the saved record, and writes each into the row of
 * the same index.
 */
#include "modes/single/SingleScreenText.h"

#include <algorithm>

#include "modes/single/SingleModeController.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Text.h"
#include "session/GameManager.h"

namespace swish {

using single_screen::Grouped;

// Null when no controller is set or the current one is of another kind, so callers test the
// result.
SingleModeController* CurrentSingleController() { return dynamic_cast<SingleModeController*>(GameController::share); }

std::array<std::string, 8> SingleStatistics(const SingleModeController& c) {
    std::array<std::string, 8> v;
    const GamePlayer* p = c.player();
    const int score = p ? p->score : 0;
    const int shots = p ? p->shots : 0;
    const int goals = p ? p->goals : 0;
    const int best = GameManager::share ? GameManager::share->GetSingleRecord(c.singleType()) : 0;
    v[0] = Grouped(score);
    v[1] = Grouped(std::max(best, score));
    v[2] = std::to_string(shots);
    v[3] = std::to_string(goals);
    v[4] = std::to_string(p ? p->clearGoals : 0);
    // Whole-number division drops the fraction: 2 goals from 3 shots show 66%, and no shots show
    // 0%.
    v[5] = std::to_string(shots > 0 ? goals * 100 / shots : 0) + "%";
    v[6] = Grouped(score);
    v[7] = std::to_string(p ? p->maxCombo : 0);
    return v;
}

namespace single_screen {

std::string T(const std::string& key) { return Localization::Text("Text/Single/" + key); }

std::string Grouped(int n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits is left, but not at the start, so 123
        // stays as it is.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

void FillStatistics(const std::array<Text*, 8>& texts, const SingleModeController& c) {
    const auto values = SingleStatistics(c);
    for (int i = 0; i < 8; ++i)
        if (texts[i]) texts[i]->text = values[i];
}

}  // namespace single_screen
}  // namespace swish
