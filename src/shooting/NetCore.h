// The net: its cloth, and the list of ball spheres the cloth collides with (one per pooled ball).
#pragma once

#include <memory>
#include <vector>

#include "core/Share.h"
#include "platform/cloth/Cloth.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class SphereCollider;

class NetCore : public Behaviour, public SharedInstance<NetCore> {
public:
    void Awake() override;
    void OnDestroy() override;

    void addBallCollider2Net(SphereCollider* sphere);
    Cloth* cloth() const { return _net; }
    const std::vector<Cloth::SpherePair>& colliderPairs() const { return _colPair; }

private:
    Cloth* _net = nullptr;
    std::vector<Cloth::SpherePair> _colPair;
    std::vector<std::weak_ptr<bool>> _colLives;  // the balls' colliders, to drop destroyed ones
};

}  // namespace swish
