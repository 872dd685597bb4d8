// What the single match's screens share: their texts, numbers with thousands marks, the eight
// statistics of the pause and result screens, and the controller of the match on show.
#pragma once

#include <array>
#include <string>

namespace swish {

class SingleModeController;
class Text;

// The controller of the match on show (the one the selector woke).
SingleModeController* CurrentSingleController();

// The eight numbers the pause and result screens show, in order: score, best, shots, goals,
// clean goals, success rate, score, best combo.
std::array<std::string, 8> SingleStatistics(const SingleModeController& c);

namespace single_screen {

// A text of the single screens by key.
std::string T(const std::string& key);
// 12345 as "12,345".
std::string Grouped(int n);
// Writes SingleStatistics into the eight rows (any may be missing).
void FillStatistics(const std::array<Text*, 8>& texts, const SingleModeController& c);

}  // namespace single_screen
}  // namespace swish
