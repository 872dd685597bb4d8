/*
 * Keeps an effect's play state as a flag, a counter and a start time; whether it still runs is
 * worked out when asked.
 */
#include "shooting/EffectPlayer.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace swish {

void EffectPlayer::Play() {
    if (gameObject() && !gameObject()->activeSelf()) gameObject()->SetActive(true);
    ++_plays;
    _playing = true;
    _startedAt = Time::time;
}

void EffectPlayer::Stop() { _playing = false; }

bool EffectPlayer::isPlaying() const { return _playing && (loop || Time::time - _startedAt < duration); }

}  // namespace swish
