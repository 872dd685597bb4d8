// The backboard assembly's moving parts and its board bonuses.
#include "audio/AudioAssistant.h"
#include "platform/runtime/Time.h"
#include "shooting/BackboardCanvas.h"
#include "shooting/BackboardCore.h"

namespace swish {

void BackboardCore::InitBoard(const Backboard* board) { _mover.InitBoard(board); }

void BackboardCore::InitBasket(const Basket* basket) { _mover.InitBasket(basket); }

void BackboardCore::BackboardUpdate() { _mover.Update(Time::deltaTime); }

void BackboardCore::EnlargeBasket(bool on) { _mover.EnlargeBasket(on); }

void BackboardCore::ResetMovement() { _mover.Restart(); }

void BackboardCore::InitBoardBonuses(std::vector<BoardBonus> list) { boardBonus.Init(std::move(list)); }

void BackboardCore::RandomBonus() {
    if (boardBonus.Draw()) ShowBonus();
}

void BackboardCore::ShowBonus() {
    if (!boardBonus.CurrentBonus()) return;
    AudioAssistant::Shot("BoardBonusActive");
    if (canvas) canvas->ShowBonus(*boardBonus.CurrentBonus());
}

}  // namespace swish
