// The bonus display on the ring used by the single-player and tutorial matches: a drawn bonus
// (points, a ball or seconds) glows on the ring edge until a goal collects it.
#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "core/Event.h"
#include "core/Share.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class EffectPlayer;
class Transform;

enum class HoopBonusType { NONE = 0, SCORE = 1, BALL = 2, TIME = 3 };

class HoopCore : public Behaviour, public SharedInstance<HoopCore> {
public:
    static inline Event<bool> EventBonusShow;
    static constexpr float k_FadeSeconds = 0.2f;

    // A picture on the ring that fades in: its colour (alpha included) and icon.
    struct Glow {
        glm::vec4 color{1.0f, 1.0f, 1.0f, 0.0f};
        std::string sprite;
    };

    Glow _hoopEdge;
    Glow _bonusImage;
    std::array<glm::vec4, 3> _edgeColors{glm::vec4(1.0f, 0.79f, 0.24f, 1.0f), glm::vec4(0.25f, 0.87f, 1.0f, 1.0f),
                                         glm::vec4(0.61f, 0.43f, 1.0f, 1.0f)};
    std::array<std::string, 5> _bonusSprites{"Sprite/HoopBonus/2P", "Sprite/HoopBonus/4P", "Sprite/HoopBonus/6P",
                                             "Sprite/HoopBonus/Ball", "Sprite/HoopBonus/Time"};
    Transform* _playerTargetPos = nullptr;
    std::array<EffectPlayer*, 3> _goalEffects{};
    EffectPlayer* _hitEffect = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    glm::vec3 PlayerPosition() const;
    HoopBonusType BonusType() const { return _bonusType; }
    int BonusValue() const { return _value; }
    bool IsBonusShow() const { return _isShowing; }
    const std::array<int, 5>& probs() const { return _probs; }

    void SetPercent(int score, int ball, int time);
    void SetPercent(const std::array<int, 5>& probs) { _probs = probs; }
    // Draws r from 1 … 100 with the game's random numbers.
    void ShowBonus();
    // The draw for a given r.
    void ShowBonus(int r);
    void HideBonus();
    void PlayGoalEffect(int index);

private:
    HoopBonusType _bonusType = HoopBonusType::NONE;
    int _value = 0;
    bool _isShowing = false;
    int _scorePercent = 0, _ballPercent = 0, _timePercent = 0;
    std::array<int, 5> _probs{};
    float _fade = 1.0f;  // seconds into the fade-in; >= k_FadeSeconds when done
};

}  // namespace swish
