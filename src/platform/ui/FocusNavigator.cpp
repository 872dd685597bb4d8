#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiImage.h"

namespace swish {

namespace {

// Controls that lost the focus to something drawn over them, newest last: when what covered them
// goes (a dialog closes), the focus goes back to them.
constexpr std::size_t kCoveredKept = 8;

struct State {
    bool shown = false;
    Weak<GameObject> last;  // the control the keys last focused
    std::vector<Weak<GameObject>> covered;
};

State& S() {
    static State s;
    return s;
}

float Top(const UiRect& r) { return r.max().y; }

// What a tap can press now, in reading order.
std::vector<UiControlInfo> Candidates() {
    std::vector<UiControlInfo> all = UiSystem::Controls([](const Selectable& s) { return s.IsInteractable(); });
    std::erase_if(all, [](const UiControlInfo& c) { return !c.interactable || c.rect.size.x <= 0.0f || c.rect.size.y <= 0.0f; });
    std::vector<UiRect> rects;
    rects.reserve(all.size());
    for (const UiControlInfo& c : all) rects.push_back(c.rect);
    std::vector<UiControlInfo> ordered;
    ordered.reserve(all.size());
    for (std::size_t i : FocusNavigator::ReadingOrder(rects)) ordered.push_back(all[i]);
    return ordered;
}

int IndexOf(const std::vector<UiControlInfo>& controls, const GameObject* go) {
    if (!go) return -1;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].gameObject == go) return static_cast<int>(i);
    return -1;
}

// A text field being typed into keeps Return, Space and the arrows for itself.
bool Editing() {
    GameObject* selected = EventSystem::currentSelectedGameObject();
    auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->isEditing();
}

void Focus(const std::vector<UiControlInfo>& controls, int index) {
    if (index < 0) return;
    GameObject* go = controls[static_cast<std::size_t>(index)].gameObject;
    S().last = Weak<GameObject>(go);
    EventSystem::SetSelectedGameObject(go);
}

// The screen's way forward where it marks one for the computer hand (a start screen's Play, a
// result's Continue, a dialog's Collect), the highest priority first; else the first control.
int Primary(const std::vector<UiControlInfo>& controls) {
    int best = -1, bestPriority = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto* mark = controls[i].gameObject->GetComponent<BotTarget>();
        if (!mark || !mark->enabled() || (best >= 0 && mark->priority <= bestPriority)) continue;
        best = static_cast<int>(i);
        bestPriority = mark->priority;
    }
    return best >= 0 ? best : 0;
}

// Where the focus goes when the focused control cannot be reached: back to a control that was
// covered and can be reached again, else the screen's way forward (or, going backwards, the last
// control).
int Fallback(const std::vector<UiControlInfo>& controls, bool backwards) {
    auto& covered = S().covered;
    while (!covered.empty()) {
        GameObject* g = covered.back().get();
        if (const int i = IndexOf(controls, g); i >= 0) {
            covered.pop_back();
            return i;
        }
        // Gone, going, or its page closed: nothing to come back to.
        if (!g || g->destroyed() || !g->activeInHierarchy()) {
            covered.pop_back();
            continue;
        }
        break;  // still there under something: wait for it
    }
    if (controls.empty()) return -1;
    return backwards ? static_cast<int>(controls.size()) - 1 : Primary(controls);
}

// While the ring shows, a focus that cannot be reached any more moves to one that can.
void Settle(const std::vector<UiControlInfo>& controls, int& current) {
    if (!S().shown || current >= 0) return;
    GameObject* lost = EventSystem::currentSelectedGameObject();
    if (lost && !lost->destroyed() && lost->activeInHierarchy()) {
        auto& covered = S().covered;
        if (covered.empty() || covered.back().get() != lost) covered.emplace_back(lost);
        if (covered.size() > kCoveredKept) covered.erase(covered.begin());
    }
    // A control that let go of the selection itself (a text field done with its edit) keeps the
    // focus.
    current = lost ? -1 : IndexOf(controls, S().last.get());
    if (current < 0) current = Fallback(controls, false);
    Focus(controls, current);
}

// As a tap on its centre would: pressed, released, clicked.
void Press(const UiControlInfo& control) {
    GameObject* go = control.gameObject;
    PointerEventData d;
    d.position = d.pressPosition = control.rect.center();
    d.pointerPress = go;
    d.eligibleForClick = true;
    Execute<IPointerDownHandler>(go, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    Execute<IPointerUpHandler>(go, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    Execute<IPointerClickHandler>(go, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
}

std::optional<FocusNavigator::Direction> DirectionOf(NavKey key) {
    switch (key) {
        case NavKey::Up: return FocusNavigator::Direction::Up;
        case NavKey::Down: return FocusNavigator::Direction::Down;
        case NavKey::Left: return FocusNavigator::Direction::Left;
        case NavKey::Right: return FocusNavigator::Direction::Right;
        default: return std::nullopt;
    }
}

std::vector<UiRect> RectsOf(const std::vector<UiControlInfo>& controls) {
    std::vector<UiRect> rects;
    rects.reserve(controls.size());
    for (const UiControlInfo& c : controls) rects.push_back(c.rect);
    return rects;
}

// Scrolls the nearest list around `control` that scrolls that way by most of its view; false when
// there is none, or it is at that end already.
bool ScrollOn(GameObject* control, FocusNavigator::Direction direction) {
    using D = FocusNavigator::Direction;
    const bool vertical = direction == D::Up || direction == D::Down;
    const int axis = vertical ? 1 : 0;
    for (Transform* t = control ? control->transform()->parent() : nullptr; t; t = t->parent()) {
        auto* list = t->gameObject()->GetComponent<ScrollRect>();
        if (!list || !list->enabled() || !list->content || !(vertical ? list->vertical : list->horizontal)) continue;
        const RectTransform* view = list->viewport ? list->viewport : list->GetComponent<RectTransform>();
        if (!view) continue;
        const float extent = list->content->ScreenRect().size[axis] - view->ScreenRect().size[axis];
        if (extent <= 1.0f) continue;
        // 0 is the bottom end of a vertical list and the left end of a horizontal one.
        const float step = 0.6f * view->ScreenRect().size[axis] / extent;
        glm::vec2 p = list->normalizedPosition();
        const float before = p[axis];
        p[axis] = std::clamp(before + ((direction == D::Down || direction == D::Left) ? -step : step), 0.0f, 1.0f);
        if (std::abs(p[axis] - before) < 1e-4f) continue;
        list->StopMovement();
        list->SetNormalizedPosition(p);
        return true;
    }
    return false;
}

}  // namespace

std::vector<std::size_t> FocusNavigator::ReadingOrder(const std::vector<UiRect>& rects) {
    std::vector<std::size_t> byTop(rects.size());
    std::iota(byTop.begin(), byTop.end(), std::size_t{0});
    std::stable_sort(byTop.begin(), byTop.end(), [&](std::size_t a, std::size_t b) {
        return Top(rects[a]) != Top(rects[b]) ? Top(rects[a]) > Top(rects[b]) : rects[a].min.x < rects[b].min.x;
    });
    std::vector<std::size_t> out;
    out.reserve(rects.size());
    std::size_t rowStart = 0;
    for (std::size_t i = 0; i <= byTop.size(); ++i) {
        bool sameRow = false;
        if (i < byTop.size() && i > rowStart) {
            const UiRect& first = rects[byTop[rowStart]];
            const UiRect& r = rects[byTop[i]];
            sameRow = Top(first) - Top(r) < 0.5f * std::min(first.size.y, r.size.y);
        }
        if (i == rowStart || sameRow) continue;
        // The row [rowStart, i) ends here: left to right.
        std::stable_sort(byTop.begin() + static_cast<std::ptrdiff_t>(rowStart), byTop.begin() + static_cast<std::ptrdiff_t>(i),
                         [&](std::size_t a, std::size_t b) { return rects[a].min.x < rects[b].min.x; });
        out.insert(out.end(), byTop.begin() + static_cast<std::ptrdiff_t>(rowStart), byTop.begin() + static_cast<std::ptrdiff_t>(i));
        rowStart = i;
    }
    return out;
}

std::optional<std::size_t> FocusNavigator::Nearest(const std::vector<UiRect>& rects, std::size_t from, Direction direction) {
    if (from >= rects.size()) return std::nullopt;
    const UiRect& f = rects[from];
    const bool vertical = direction == Direction::Up || direction == Direction::Down;
    const float sign = (direction == Direction::Up || direction == Direction::Right) ? 1.0f : -1.0f;
    const int along = vertical ? 1 : 0, across = vertical ? 0 : 1;
    std::optional<std::size_t> best;
    std::tuple<float, float> bestScore{0.0f, 0.0f};
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (i == from) continue;
        const UiRect& r = rects[i];
        // Its centre must lie past the edge the arrow leaves by.
        const float edge = sign > 0 ? f.max()[along] : f.min[along];
        if ((r.center()[along] - edge) * sign <= 0.0f) continue;
        // The gap between the edges facing each other along the arrow, and the gap across it (none
        // while the two overlap across).
        const float gapAlong = std::max(0.0f, sign > 0 ? r.min[along] - f.max()[along] : f.min[along] - r.max()[along]);
        const float gapAcross = std::max({0.0f, r.min[across] - f.max()[across], f.min[across] - r.max()[across]});
        const std::tuple<float, float> score{gapAlong + 2.0f * gapAcross, std::abs(r.center()[across] - f.center()[across])};
        if (!best || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

void FocusNavigator::Process() {
    State& s = S();
    if (Input::GetMouseButtonDown(0)) s.shown = false;
    const std::vector<NavKey> keys = Input::keysDown();
    if (keys.empty() && !s.shown) return;
    std::vector<UiControlInfo> controls = Candidates();
    int current = IndexOf(controls, EventSystem::currentSelectedGameObject());
    Settle(controls, current);
    for (const NavKey key : keys) {
        if (key == NavKey::Pause) continue;
        const bool tab = key == NavKey::Tab || key == NavKey::ShiftTab;
        if (Editing() && !tab) continue;
        if (!s.shown) {
            // The first key shows where the focus is before it moves it.
            s.shown = true;
            if (current < 0) {
                current = Fallback(controls, key == NavKey::ShiftTab);
                Focus(controls, current);
            }
            continue;
        }
        if (controls.empty()) continue;
        const int n = static_cast<int>(controls.size());
        if (key == NavKey::Tab) {
            current = current < 0 ? 0 : (current + 1) % n;
            Focus(controls, current);
        } else if (key == NavKey::ShiftTab) {
            current = current < 0 ? n - 1 : (current + n - 1) % n;
            Focus(controls, current);
        } else if (const auto direction = DirectionOf(key)) {
            if (current < 0) {
                current = 0;
            } else if (const auto next = Nearest(RectsOf(controls), static_cast<std::size_t>(current), *direction)) {
                current = static_cast<int>(*next);
            } else if (GameObject* here = controls[static_cast<std::size_t>(current)].gameObject; ScrollOn(here, *direction)) {
                // What the list brought into view, seen from where the focus now stands.
                controls = Candidates();
                current = IndexOf(controls, here);
                if (current >= 0)
                    if (const auto shown = Nearest(RectsOf(controls), static_cast<std::size_t>(current), *direction))
                        current = static_cast<int>(*shown);
                Settle(controls, current);
            }
            Focus(controls, current);
        } else if (current >= 0) {  // Return, Space
            Press(controls[static_cast<std::size_t>(current)]);
            // The press may have opened or closed something: the next key sees what it left.
            controls = Candidates();
            current = IndexOf(controls, EventSystem::currentSelectedGameObject());
            Settle(controls, current);
        }
    }
}

std::optional<UiControlInfo> FocusNavigator::Focused() {
    if (!S().shown) return std::nullopt;
    GameObject* selected = EventSystem::currentSelectedGameObject();
    if (!selected) return std::nullopt;
    for (const UiControlInfo& c : Candidates())
        if (c.gameObject == selected) return c;
    return std::nullopt;
}

bool FocusNavigator::ringShown() { return S().shown; }

void FocusNavigator::AppendRing(UiDrawList& list) {
    const std::optional<UiControlInfo> focused = Focused();
    if (!focused) return;
    const UiRect& r = focused->rect;
    float radius = 0.0f;
    const Graphic* own = focused->control->targetGraphic;
    if (const auto* image = dynamic_cast<const UiImage*>(own)) radius = std::min(image->cornerRadius, 0.5f * std::min(r.size.x, r.size.y));
    UiGeometry geometry;
    auto ring = [&](float grow, float width, glm::vec4 color) {
        geometry.RoundedOutline(UiRect{r.min - glm::vec2(grow), r.size + glm::vec2(2.0f * grow)}, radius + grow, width, color);
    };
    ring(ringGap + ringInnerWidth, ringInnerWidth, ringInnerColor);
    ring(ringGap + ringInnerWidth + ringWidth, ringWidth, ringColor);
    const glm::vec2 canvas = UiDesign::canvas();
    for (UiPiece& piece : geometry.pieces()) {
        if (piece.vertices.empty()) continue;
        list.batches.push_back(UiBatch{nullptr, glm::vec4(0.0f, 0.0f, canvas.x, canvas.y), std::move(piece.vertices)});
    }
}

void FocusNavigator::ResetState() { S() = State{}; }

}  // namespace swish
