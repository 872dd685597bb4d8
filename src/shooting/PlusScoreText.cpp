/*
 * Fills the goal pop-up's score and description texts and picks their colours from per-type
 * tables. Either text may be absent and is then skipped.
 */
#include "shooting/PlusScoreText.h"

#include "platform/l10n/Localization.h"
#include "platform/ui/Text.h"

namespace swish {

namespace {

// Callers pass the text's present colour as the fallback, so an index outside the table, such as 2
// with two entries, leaves the colour alone.
glm::vec4 ColourAt(const std::vector<glm::vec4>& table, int index, const glm::vec4& fallback) {
    return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : fallback;
}

}  // namespace

void PlusScoreText::SetScore(int score, GoalType type) {
    const int k = static_cast<int>(type);
    if (_scoreText) {
        _scoreText->text = "+" + std::to_string(score) + " pts!";
        _scoreText->color = ColourAt(_colors, k, _scoreText->color);
    }
    if (_descText) {
        if (type == GoalType::PERFECT) {
            _descText->text = Localization::Text("Text/Universal/CLEAR SHOT!");
        } else if (type == GoalType::HITBOARD) {
            _descText->text = Localization::Text("Text/Universal/BANK SHOT!");
        } else {
            // Other goal types clear the line, or the previous goal's description would stay on
            // show.
            _descText->text.clear();
        }
        _descText->color = ColourAt(_descColors, k, _descText->color);
    }
}

void PlusScoreText::SetScore(const std::string& text, int colorIndex) {
    if (!_scoreText) return;
    _scoreText->text = text;
    _scoreText->color = ColourAt(_colors, colorIndex, _scoreText->color);
}

void PlusScoreText::SetDesc(const std::string& text, int colorIndex) {
    if (_descText) _descText->text = text;
}

}  // namespace swish
