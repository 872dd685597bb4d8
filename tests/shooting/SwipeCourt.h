// The S1 court in a fresh engine with the player's swipe shooter on it, driven every frame as a
// mode controller drives it, and scripted pointer input through the real input path.
#pragma once

#include <sstream>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "shooting/BackboardCore.h"
#include "shooting/BallCore.h"
#include "shooting/CourtBuilder.h"
#include "shooting/SwipeShooter.h"
#include "support/TestEngine.h"

namespace swish::test {

// Calls the shooter every frame, as a mode controller does while play runs.
class ShooterDriver : public Behaviour {
public:
    SwipeShooter* shooter = nullptr;
    bool driving = true;
    void Update() override {
        if (shooter && driving) shooter->UpdateShooter();
    }
};

class SwipeCourt {
public:
    TestEngine t;
    InputScript script;
    SwipeShooter* shooter = nullptr;
    ShooterDriver* driver = nullptr;

    SwipeCourt() {
        Screen::width = 640;
        Screen::height = 960;
        t.engine.AddHook(EnginePhase::Input, [this] {
            Input::BeginFrame();
            script.Deliver(Time::unscaledTime);
        });
        CourtBuilder::playerShooter = [](GameObject* go) -> ShootBase* { return go->AddComponent<SwipeShooter>(); };
        CourtBuilder::Register();
        CourtBuilder::BuildCourt("S1");
    }

    // A player's shooter at the court's shooter origin, its first ball pooled.
    SwipeShooter* AddShooter(float accuracy = 100.0f, float power = 50.0f) {
        GameObject* player = CourtBuilder::MakePlayer(nullptr);
        player->transform()->SetPosition(BackboardCore::share->PlayerPosition());
        auto* s = player->GetComponent<SwipeShooter>();
        ShootBallData ball;
        ball.accuracy = accuracy;
        ball.power = power;
        s->SetBallData(ball);
        s->Init();
        return s;
    }

    void UsePlayer(SwipeShooter* s) {
        shooter = s;
        driver = shooter->gameObject()->AddComponent<ShooterDriver>();
        driver->shooter = shooter;
    }

    void StepUntilReady(int maxFrames = 240) {
        for (int i = 0; i < maxFrames && !shooter->ballIsReady; ++i) t.Step();
    }

    // The swipe that launches at the solver's exact speed.
    float ExactDrag() const { return shooter->ExactDrag(); }

    // Plays a script whose times are relative to now, then `tail` seconds more.
    void Play(const std::string& text, double tail = 0.5) {
        std::string shifted;
        const double now = Time::unscaledTime;
        std::istringstream in(text);
        std::string line;
        double last = now;
        while (std::getline(in, line)) {
            std::istringstream ls(line);
            double at = 0.0;
            std::string rest;
            ls >> at;
            std::getline(ls, rest);
            shifted += std::to_string(now + at) + rest + "\n";
            last = now + at;
        }
        std::string error;
        auto parsed = InputScript::Parse(shifted, &error);
        if (!parsed) throw std::runtime_error(error);
        script = *parsed;
        t.RunFor(last - now + tail);
    }

    // A straight upward swipe of `drag` pixels from the lower part of the screen.
    void Swipe(float drag, float sideways = 0.0f, double tail = 0.1) {
        std::ostringstream s;
        s << "0 down 320 200\n0.05 move " << 320 + sideways * 0.5f << " " << 200 + drag * 0.5f << "\n0.1 up "
          << 320 + sideways << " " << 200 + drag << "\n";
        Play(s.str(), tail);
    }
};

}  // namespace swish::test
