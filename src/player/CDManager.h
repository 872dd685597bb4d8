// A named cooldown that survives a restart: once started it runs for `_CD` seconds, and the moment
// it started is stored under `_name`, so reopening the game continues where it stopped.
#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"

namespace swish {

class CDManager : public Behaviour {
public:
    CDManager() = default;
    CDManager(float cd, std::string name) : _CD(cd), _name(std::move(name)) {}

    void Start() override { InitCD(); }

    void InitCD() { LocalCD(); }
    void StartCD();
    bool IsInCD() const { return _isInCD; }
    float GetLeftTime() const;
    bool CheckCD();
    // "MM:SS" of whole minutes and seconds.
    static std::string TransToDataTime(float seconds);

    float _CD = 0.0f;
    std::string _name;

private:
    void LocalCD();
    static double EngineClock();

    double _startCD = 0.0;
    bool _isInCD = false;
};

}  // namespace swish
