/*
 * Redraws the net's cords from the cloth's nodes, or once from computed rest nodes if there is no
 * cloth with nodes. Start finds or adds the line renderer and draws the first picture; LateUpdate
 * then redraws until the cloth rests.
 */
#include "art/NetArt.h"

#include "platform/cloth/Cloth.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/GameObject.h"

namespace swish::art {

void NetArt::Start() {
    _lines = GetComponent<LineRenderer>();
    if (!_lines) _lines = gameObject()->AddComponent<LineRenderer>();
    _lines->startWidth = 0.011f;
    _lines->endWidth = 0.009f;
    _lines->startColor = glm::vec4(1.0f);
    _lines->endColor = glm::vec4(0.92f, 0.93f, 0.95f, 1.0f);
    _cloth = GetComponent<Cloth>();
    Refresh();
}

void NetArt::LateUpdate() {
    if (!_cloth || !_cloth->enabled()) return;
    // A resting net does not move: the cords drawn when it came to rest still hold.
    if (_cloth->resting() && _drawnResting) return;
    Refresh();
    // Recorded after the redraw, so the pose in which the net settles is drawn once before the
    // skipping begins.
    _drawnResting = _cloth->resting();
}

void NetArt::Refresh() {
    if (!_lines) return;
    if (_cloth && _cloth->NodeCount() > 0) {
        const ClothSettings& s = _cloth->settings();
        _lines->useWorldSpace = true;
        _cloth->CopyVertices(_nodes);
        NetStrips(_nodes, s.rows, s.columns, _lines->strips);
    } else {
        // The rest nodes are relative to this object, unlike the cloth's world positions.
        _lines->useWorldSpace = false;
        _lines->strips = NetStrips(NetRestNodes(shape), shape.netRows, shape.netColumns);
    }
}

}  // namespace swish::art
