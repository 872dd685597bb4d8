#include "platform/ui/LayoutGroup.h"

#include "platform/runtime/GameObject.h"

namespace swish {

void LayoutGroup::Rebuild() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    const int a = axis == Axis::Horizontal ? 0 : 1;
    float pos = padding;
    bool any = false;
    for (Transform* c : transform()->children()) {
        GameObject* go = c->gameObject();
        if (!go->activeSelf() || go->destroyed()) continue;
        RectTransform* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        if (any) pos += spacing;
        any = true;
        const float extent = rt->sizeDelta[a] * c->localScale[a];
        // Horizontal rows run from the left edge, columns from the top edge; centred across.
        glm::vec2 anchor = a == 0 ? glm::vec2(0.0f, 0.5f) : glm::vec2(0.5f, 1.0f);
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = {0.5f, 0.5f};
        glm::vec2 p = rt->anchoredPosition();
        p[a] = a == 0 ? pos + extent / 2.0f : -(pos + extent / 2.0f);
        p[1 - a] = 0.0f;
        rt->SetAnchoredPosition(p);
        pos += extent;
    }
    if (fitContent) {
        const float total = pos + padding;
        // Only a box that does not stretch along the axis can take its size from its children.
        if (self->anchorMin[a] == self->anchorMax[a]) self->sizeDelta[a] = total;
    }
}

void PlaceAtScreenPoint(RectTransform* rt, glm::vec2 screen) {
    const glm::vec2 now = glm::vec2(rt->LocalToScreen() * glm::vec3(0.0f, 0.0f, 1.0f));
    glm::mat3 parent(1.0f);
    if (Transform* p = rt->transform()->parent())
        if (auto* prt = p->gameObject()->GetComponent<RectTransform>()) parent = prt->LocalToScreen();
    // The change in the parent's frame: undo the parent's scale and rotation.
    const glm::mat2 linear{glm::vec2(parent[0]), glm::vec2(parent[1])};
    const glm::vec2 delta = glm::inverse(linear) * (screen - now);
    rt->SetAnchoredPosition(rt->anchoredPosition() + delta);
}

}  // namespace swish
