// The newcomer's hint on the training court: until the first shot of the session a hand-drawn
// "swipe up" arrow bobs over the ball, and a drag too short to shoot says so over the ball.
#pragma once

#include "core/Event.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class GameObject;
class SwipeShooter;
class Text;
class Transform;

class SwipeHint : public Behaviour {
public:
    // How long the too-short note stays, seconds.
    static constexpr float k_NoteSeconds = 1.4f;

    // Builds the hint under `canvas` (hidden until a ball is ready).
    static SwipeHint* Create(Transform* canvas);
    // Whether this session has seen a shot; the hint shows only before the first.
    static bool SessionHasShot() { return s_sessionShot; }
    static void ForgetSessionShot() { s_sessionShot = false; }

    GameObject* arrow = nullptr;  // the bobbing arrow and its "swipe up" line
    Text* note = nullptr;         // "swipe further up", after a drag too short to shoot

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool ArrowShowing() const;
    bool NoteShowing() const;

private:
    SwipeShooter* Shooter() const;

    static inline bool s_sessionShot = false;
    float _time = 0.0f;
    float _noteLeft = 0.0f;
    EventHandle _shootHandle = 0, _shortHandle = 0;
};

}  // namespace swish
