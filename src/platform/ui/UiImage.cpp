/*
 * Builds an image's geometry: a sprite quad, a pie, or a rounded box when there is no sprite.
 * Populate narrows one rectangle step by step (aspect fit, fill, raised face), then puts the focus
 * ring and outline round what remains.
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
    // The smaller ratio fits the whole picture: a 200 by 100 sprite in a 100 by 100 box gets k =
    // 0.5 and is centred at 100 by 50.
    if (preserveAspect && sprite && sprite.size.x > 0.0f && sprite.size.y > 0.0f) {
        const float k = std::min(r.size.x / sprite.size.x, r.size.y / sprite.size.y);
        const glm::vec2 s = sprite.size * k;
        r = UiRect{r.center() - s * 0.5f, s};
    }
    const float fill = type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    // An empty fill draws nothing at all, shadow and outline included.
    if (fill <= 0.0f) return;
    if (shadow) out.Shadow(r, cornerRadius, 10.0f, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f * tint.a));

    if (type == Type::Filled && fillMethod == FillMethod::Radial360) {
        const bool round = !sprite && cornerRadius >= std::min(r.size.x, r.size.y) * 0.5f - 0.5f;
        out.Pie(r, fill, fillClockwise, round, tint, sprite.texture, sprite.uv);
        return;
    }
    UiRect shown = r;
    glm::vec4 uv = sprite.uv;
    // The uv range is cut along with the box, so the picture is uncovered rather than squeezed. At
    // fill 0.25 from the right, a box spanning x 0 to 200 keeps 150 to 200, and a full u range
    // keeps 0.75 to 1. As v runs from the top, a fill from the bottom keeps the high v end.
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
            const float dv = (uv.w - uv.y) * fill;
            if (fillOrigin == 1) {
                shown.min.y = r.max().y - shown.size.y;
                uv.w = uv.y + dv;
            } else {
                uv.y = uv.w - dv;
            }
        }
    }
    if (lip > 0.0f && !sprite && fill >= 1.0f) {
        // While held, the face sinks by three quarters of the lip: with a lip of 8 it sits 2 above
        // the dark base instead of 8.
        const float drop = held ? lip * 0.75f : 0.0f;
        UiRect face{{shown.min.x, shown.min.y + lip - drop}, {shown.size.x, shown.size.y - lip}};
        const glm::vec4 dark{tint.r * 0.62f, tint.g * 0.62f, tint.b * 0.62f, tint.a};
        out.RoundedRect(UiRect{shown.min, {shown.size.x, shown.size.y - lip}}, cornerRadius, dark);
        out.RoundedRect(face, cornerRadius, tint);
        const float band = face.size.y * 0.45f;
        const float radius = std::min(cornerRadius, band * 0.5f);
        out.RoundedRect(UiRect{{face.min.x + 4.0f, face.max().y - band - 2.0f}, {face.size.x - 8.0f, band}}, radius,
                        glm::vec4(1.0f, 1.0f, 1.0f, 0.10f * tint.a));
        // The ring and outline below then follow the face as it moves.
        shown = face;
    } else if (sprite) {
        out.Quad(shown, tint, sprite.texture, uv);
    } else {
        out.RoundedRect(shown, cornerRadius, tint);
    }
    if (focusRing > 0.0f && focused) {
        glm::vec4 fc = focusColor;
        fc.a *= alpha;
        const UiRect ring{shown.min - glm::vec2(focusRing + 2.0f), shown.size + glm::vec2(2.0f * (focusRing + 2.0f))};
        out.RoundedOutline(ring, cornerRadius + focusRing + 2.0f, focusRing, fc);
    }
    if (outlineWidth > 0.0f) {
        glm::vec4 oc = outlineColor;
        oc *= stateTint;
        oc.a *= alpha;
        out.RoundedOutline(shown, cornerRadius, outlineWidth, oc);
    }
}

}  // namespace swish
