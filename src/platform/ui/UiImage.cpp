/*
 * Draws an image as a sprite quad, a rounded rectangle or a pie. Populate first fits the box to
 * the sprite's proportions if asked, then cuts box and texture coordinates by the same fraction,
 * so a partly filled picture is cropped and not squashed.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

namespace swish {

void UiImage::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void UiImage::SetNativeSize() {
    if (sprite && rectTransform()) rectTransform()->sizeDelta = sprite.size;
}

void UiImage::Populate(UiGeometry& out, const UiRect& rectIn, float alpha) {
    const glm::vec4 tint = EffectiveColor(alpha);
    UiRect r = rectIn;
    if (preserveAspect && sprite && sprite.size.x > 0.0f && sprite.size.y > 0.0f) {
        // The smaller ratio wins: a 50x50 sprite in a 200x100 box is scaled by 2 and centred at
        // 100x100.
        const float k = std::min(r.size.x / sprite.size.x, r.size.y / sprite.size.y);
        const glm::vec2 s = sprite.size * k;
        r = UiRect{r.center() - s * 0.5f, s};
    }
    const float fill = type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    if (fill <= 0.0f) return;
    if (shadow) out.Shadow(r, cornerRadius, 10.0f, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f * tint.a));

    if (type == Type::Filled && fillMethod == FillMethod::Radial360) {
        // A plain shape whose corner radius reaches half its shorter side counts as a circle, with
        // half a unit of tolerance.
        const bool round = !sprite && cornerRadius >= std::min(r.size.x, r.size.y) * 0.5f - 0.5f;
        out.Pie(r, fill, fillClockwise, round, tint, sprite.texture, sprite.uv);
        return;
    }
    UiRect shown = r;
    glm::vec4 uv = sprite.uv;
    if (fill < 1.0f) {
        if (fillMethod == FillMethod::Horizontal) {
            shown.size.x = r.size.x * fill;
            const float du = (uv.z - uv.x) * fill;
            if (fillOrigin == 1) {
                shown.min.x = r.max().x - shown.size.x;
                uv.x = uv.z - du;
            } else {
                uv.z = uv.x + du;
            }
        } else {
            shown.size.y = r.size.y * fill;
            // v runs down from the top while y runs up, so filling from the bottom keeps the end
            // of the v range.
            const float dv = (uv.w - uv.y) * fill;
            if (fillOrigin == 1) {
                shown.min.y = r.max().y - shown.size.y;
                uv.w = uv.y + dv;
            } else {
                uv.y = uv.w - dv;
            }
        }
    }
    if (sprite) {
        out.Quad(shown, tint, sprite.texture, uv);
    } else {
        out.RoundedRect(shown, cornerRadius, tint);
    }
    if (outlineWidth > 0.0f) {
        glm::vec4 oc = outlineColor;
        oc *= stateTint;
        oc.a *= alpha;
        out.RoundedOutline(shown, cornerRadius, outlineWidth, oc);
    }
}

}  // namespace swish
