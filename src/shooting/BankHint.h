// The bank-shot hint, worked out afresh at every spot: a mark on the board where the ball should
// strike to drop into the ring from where it stands, and a line from the ball to the point where
// the swipe that sends it there ends (how far up and how far to the side to drag; a bank needs a
// longer swipe than a shot at the ring, and the finger turns the ball further than it points).
// Screens switch it on while a bank shot is what they teach or ask for.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"

namespace swish {

class GameObject;
class ShootBase;
class SwipeShooter;
class Transform;

class BankHint : public Behaviour {
public:
    // Where a bank shot from the ball holder of `shooter` should strike: `face` on the board's
    // face, `centre` where the ball's centre is at that touch (one radius out). Nothing without
    // a board or a holder.
    struct Aim {
        glm::vec3 face{0.0f};
        glm::vec3 centre{0.0f};
    };
    static std::optional<Aim> AimFor(const ShootBase& shooter);
    // The hint on the screen (design pixels): the held ball, the end of the swipe to make from
    // it, and the mark on the board.
    struct OnScreen {
        glm::vec2 ball{0.0f};
        glm::vec2 swipeEnd{0.0f};
        glm::vec2 mark{0.0f};
        float ballRadius = 0.0f;  // how large the ball looks
    };
    // A swipe is taken to last about this long, for a board or basket that moves meanwhile.
    static constexpr float k_SwipeSeconds = 0.18f;
    static std::optional<OnScreen> Project(const SwipeShooter& shooter);

    // Builds the hint under `parent` (a full-screen panel), switched off.
    static BankHint* Create(Transform* parent, const char* name = "BankHint");

    GameObject* line = nullptr;    // from the ball to the swipe's end
    GameObject* finger = nullptr;  // the swipe's end, a white dot
    GameObject* mark = nullptr;    // the ring on the board

    // A screen switches the hint's object on where it wants the hint; the line and the mark
    // then show while a ball sits on the holder (or is being swiped) and the board's point is
    // on the screen.
    bool Showing() const;
    // What was last drawn, design pixels.
    const OnScreen& drawn() const { return _drawn; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Show(bool on);
    OnScreen _drawn;
};

}  // namespace swish
