/*
 * Lays out the canvases of the running engine as one flat list of draw items, bottom to top, and
 * answers questions about the screen from it. A walk down from each root canvas carries matrix,
 * rect, clip, alpha and ray blocking, and gathers graphics into slots that are then sorted. Ray
 * tests read that list backwards, while drawing turns it into batches of screen-space triangles.
 * Single graphics and controls can also be worked out along their own parents, by steps that have
 * to agree with the full walk. Nothing is cached between calls, so each query computes its layout
 * afresh.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/input/Input.h"
#include "platform/render/UiDrawList.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace swish {

namespace {

// The engine that already has the hooks. It is compared by address in Ensure() and never
// dereferenced.
Engine* g_engine = nullptr;

// Lives inside the engine's hooks; when the engine goes, the next one registers afresh.
struct EngineGuard {
    // The hooks share one guard, so this runs once, when the last of them is dropped. Clearing the
    // pointer matters because a later engine could be created at the same address and would then
    // be taken for one already hooked.
    ~EngineGuard() {
        g_engine = nullptr;
        EventSystem::ResetState();
        FocusNavigator::ResetState();
    }
};

// The graphics of one sorting unit: a root canvas, or a nested canvas that overrides sorting.
// Items inside a slot keep tree order; slots are sorted against each other as wholes.
struct Slot {
    int order = 0;
    // Creation order, which breaks ties between slots of equal `order`.
    std::size_t seq = 0;
    bool raycaster = false;
    std::vector<UiDrawItem> items;
};

// A canvas below the root that sorts its own part of the tree.
Canvas* SortingCanvas(GameObject* go) {
    // A nested canvas without overrideSorting gives null here, so its graphics stay in the
    // surrounding slot and its own ray caster is not consulted. Root canvases are excluded because
    // Layout() opens their slot itself.
    auto* c = go->GetComponent<Canvas>();
    return c && c->enabled() && c->overrideSorting && !c->isRootCanvas() ? c : nullptr;
}

// What entering a node does to the walk: a group's alpha and blocking, a mask's clip.
void Enter(GameObject* go, const glm::mat3& m, const UiRect& rect, UiRect& clip, float& alpha, bool& blocks) {
    if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled()) {
        // Alphas multiply down the tree: a group at 0.5 inside another at 0.5 draws at 0.25. With
        // ignoreParentGroups the inner one starts again at 0.5, and its blocking flag likewise
        // replaces the inherited one.
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    }
    if (auto* mask = go->GetComponent<RectMask>(); mask && mask->enabled()) {
        // The clip is an upright rectangle in screen space, so a rotated mask clips to the
        // bounding box of its four corners, not to its exact shape.
        glm::vec2 lo{1e9f}, hi{-1e9f};
        for (const glm::vec2 c : {rect.min, glm::vec2(rect.max().x, rect.min.y), rect.max(), glm::vec2(rect.min.x, rect.max().y)}) {
            const glm::vec2 s = glm::vec2(m * glm::vec3(c, 1.0f));
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
        // Intersecting means a nested mask can narrow the inherited clip but never widen it.
        clip = clip.Intersect(UiRect{lo, hi - lo});
    }
}

// A child's matrix and rect inside its parent's.
void Place(const glm::mat3& m, const UiRect& rect, Transform* child, glm::mat3& cm, UiRect& cr) {
    // A child without a RectTransform is placed by its plain local position and hands its parent's
    // rect on unchanged, so rects further down still have something to anchor to.
    if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) {
        glm::vec2 pivotPos{0.0f};
        cr = RectTransform::RectFor(rect, rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta, rt->anchoredPosition(),
                                    &pivotPos);
        cm = RectTransform::ChildMatrix(m, pivotPos, *child);
    } else {
        cm = RectTransform::ChildMatrix(m, glm::vec2(child->localPosition), *child);
        cr = rect;
    }
}

struct Walker {
    // Held by pointer because Walk() keeps a Slot* while deeper canvases append to this vector;
    // slots stored by value would move when it grows.
    std::vector<std::unique_ptr<Slot>> slots;
    std::size_t seq = 0;

    Slot* NewSlot(Canvas* c) {
        auto s = std::make_unique<Slot>();
        s->order = c->sortingOrder;
        s->seq = seq++;
        auto* ray = c->GetComponent<GraphicRaycaster>();
        s->raycaster = ray && ray->enabled();
        slots.push_back(std::move(s));
        return slots.back().get();
    }

    // Clip, alpha, blocking and slot are passed by value, so what a node changes reaches its own
    // graphics and its descendants but not its siblings.
    void Walk(Transform* t, const glm::mat3& m, const UiRect& rect, UiRect clip, float alpha, bool blocks, Slot* slot) {
        GameObject* go = t->gameObject();
        if (go->destroyed()) return;
        // A sorting canvas changes the slot, and with it the order and ray caster, but still
        // inherits the clip, alpha and blocking of its parents.
        if (Canvas* c = SortingCanvas(go)) slot = NewSlot(c);
        Enter(go, m, rect, clip, alpha, blocks);
        // GetComponents<Graphic>, without making a list at every node.
        for (const auto& component : go->components()) {
            Graphic* g = detail::ComponentCast<Graphic>(component.get());
            if (!g || component->destroyed() || !g->enabled()) continue;
            slot->items.push_back(UiDrawItem{g, m, rect, clip, alpha, blocks, slot->raycaster, slot->order});
        }
        // Children come after the node's own graphics and in list order, so a child draws over its
        // parent and a later sibling over an earlier one within the same slot.
        for (Transform* child : t->children()) {
            GameObject* cg = child->gameObject();
            if (!cg->activeSelf() || cg->destroyed()) continue;
            glm::mat3 cm;
            UiRect cr;
            Place(m, rect, child, cm, cr);
            Walk(child, cm, cr, clip, alpha, blocks, slot);
        }
    }
};

// The draw item Layout() gives `g`, worked out along its parents only; nothing when it is not drawn.
std::optional<UiDrawItem> ItemOf(Graphic& g) {
    GameObject* go = g.gameObject();
    if (!go || g.destroyed() || !g.enabled()) return std::nullopt;
    // Room for 64 transforms, counted up to the top of the tree and not just to the canvas; a
    // longer chain gives nothing.
    Transform* chain[64];
    std::size_t n = 0, root = 0;
    Canvas* rootCanvas = nullptr;
    for (Transform* t = go->transform(); t; t = t->parent()) {
        if (n == std::size(chain)) return std::nullopt;
        // Overwritten at each canvas met on the way up, so the outermost one remains, which is the
        // root canvas by the same rule as isRootCanvas().
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) {
            rootCanvas = c;
            root = n;
        }
        chain[n++] = t;
    }
    if (!rootCanvas || !rootCanvas->enabled() || rootCanvas->destroyed() || rootCanvas->gameObject()->destroyed() ||
        !rootCanvas->gameObject()->activeInHierarchy())
        return std::nullopt;
    const UiRect screen{{0.0f, 0.0f}, UiDesign::canvas()};
    glm::mat3 m(1.0f);
    UiRect rect = screen, clip = screen;
    float alpha = 1.0f;
    bool blocks = true;
    int order = rootCanvas->sortingOrder;
    auto* ray = rootCanvas->GetComponent<GraphicRaycaster>();
    bool raycaster = ray && ray->enabled();
    // Runs from the root canvas down to the graphic. With root = 2 it visits 2, 1, 0; testing
    // before the decrement keeps the unsigned index from wrapping.
    for (std::size_t i = root + 1; i-- > 0;) {
        GameObject* node = chain[i]->gameObject();
        if (node->destroyed()) return std::nullopt;
        // The root canvas itself is not placed: it covers the whole screen with an identity
        // matrix, as in Layout(). Its active state was checked above.
        if (i < root) {
            if (!node->activeSelf()) return std::nullopt;
            glm::mat3 cm;
            UiRect cr;
            Place(m, rect, chain[i], cm, cr);
            m = cm;
            rect = cr;
        }
        // Place, then sorting canvas, then Enter: the same sequence as Walk(). A change to one has
        // to be made in the other, or ControlPlace() and TakesRay() will disagree with the drawn
        // frame.
        if (Canvas* c = SortingCanvas(node)) {
            order = c->sortingOrder;
            auto* r = c->GetComponent<GraphicRaycaster>();
            raycaster = r && r->enabled();
        }
        Enter(node, m, rect, clip, alpha, blocks);
    }
    return UiDrawItem{&g, m, rect, clip, alpha, blocks, raycaster, order};
}

}  // namespace

void UiSystem::Ensure() {
    Engine* e = Engine::current();
    // Called from the Awake of each canvas and graphic, so the usual case is this early return.
    // Without a running engine nothing is registered, and a later call can still do it.
    if (!e || g_engine == e) return;
    g_engine = e;
    EventSystem::ResetState();
    FocusNavigator::ResetState();
    auto guard = std::make_shared<EngineGuard>();
    // After the input layer (order 0) has taken this frame's pointer, before any Update.
    e->AddHook(EnginePhase::Input, [guard] { EventSystem::Process(); }, 100);
    // The keys after the pointer: a press that hides the ring comes before them.
    e->AddHook(EnginePhase::Input, [guard] { FocusNavigator::Process(); }, 110);
    // Before the renderer's hook, which draws and clears the list.
    e->AddHook(EnginePhase::Render, [guard] {
        if (UiDrawListWanted()) BuildDrawList();
    }, -100);
    // Has to follow the hook at -100, because BuildDrawList() clears the list and would wipe a
    // ring added earlier. Coming last also puts the ring above the UI.
    e->AddHook(EnginePhase::Render, [guard] {
        if (UiDrawListWanted()) FocusNavigator::AppendRing(FrameUiDrawList());
    }, -90);
}

// Items with zero alpha or an empty clip stay in the result; callers leave them out where it
// matters to them.
std::vector<UiDrawItem> UiSystem::Layout() {
    Walker w;
    Engine* e = Engine::current();
    if (!e) return {};
    const UiRect screen{{0.0f, 0.0f}, UiDesign::canvas()};
    for (Canvas* c : e->FindObjectsOfType<Canvas>()) {
        if (!c->enabled() || !c->isRootCanvas()) continue;
        Slot* slot = w.NewSlot(c);
        w.Walk(c->transform(), glm::mat3(1.0f), screen, screen, 1.0f, true, slot);
    }
    // Nested sorting canvases compete with all others, not just within their parent: one with
    // order 5 under a root of order 0 draws above another root of order 3. Slots created with
    // orders 0, 10, 0 come out as first, third, second.
    std::stable_sort(w.slots.begin(), w.slots.end(), [](const auto& a, const auto& b) {
        return a->order != b->order ? a->order < b->order : a->seq < b->seq;
    });
    std::vector<UiDrawItem> out;
    for (auto& s : w.slots) out.insert(out.end(), s->items.begin(), s->items.end());
    return out;
}

namespace {

// Expects items bottom to top and walks them backwards, so the first hit is the top-most. Alpha is
// not looked at: a fully transparent graphic still catches the ray.
std::vector<UiRaycastResult> RaycastItems(const std::vector<UiDrawItem>& items, glm::vec2 screen) {
    std::vector<UiRaycastResult> hits;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->raycastable || !it->blocksRaycasts || !it->graphic->raycastTarget) continue;
        // The clip is in screen space, so it is tested with the untransformed point; HitTest needs
        // the point taken back into the graphic's own frame.
        if (it->clip.size.x <= 0.0f || it->clip.size.y <= 0.0f || !it->clip.Contains(screen)) continue;
        const glm::mat3 inv = glm::inverse(it->toScreen);
        const glm::vec2 local = glm::vec2(inv * glm::vec3(screen, 1.0f));
        if (!it->graphic->HitTest(local, it->rect)) continue;
        hits.push_back(UiRaycastResult{it->graphic, it->graphic->gameObject(), local, it->sortingOrder});
    }
    return hits;
}

}  // namespace

std::vector<UiRaycastResult> UiSystem::RaycastAll(glm::vec2 screen) { return RaycastItems(Layout(), screen); }

namespace {

// The item's rect as it stands on the screen (its bounding box, for rotated or scaled parents),
// cut to what its clip leaves visible.
UiRect ScreenBox(const UiDrawItem& item) {
    // Starts inside out so that the first corner sets both bounds. A 100 by 100 rect turned by 45
    // degrees gives a box about 141 on each side.
    glm::vec2 lo{1e9f}, hi{-1e9f};
    const UiRect& r = item.rect;
    for (const glm::vec2 c : {r.min, glm::vec2(r.max().x, r.min.y), r.max(), glm::vec2(r.min.x, r.max().y)}) {
        const glm::vec2 p = glm::vec2(item.toScreen * glm::vec3(c, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UiRect{lo, hi - lo}.Intersect(item.clip);
}

// A disabled Selectable is passed over, so its graphics count towards the next enabled one above
// it, if there is one.
Selectable* OwningControl(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (auto* s = t->gameObject()->GetComponent<Selectable>(); s && s->enabled() && !s->destroyed()) return s;
    return nullptr;
}

// Returns the raw text, markup included, unlike Texts(), which reports the shown characters.
std::string LabelOf(GameObject* go) {
    for (Text* t : go->GetComponentsInChildren<Text>())
        if (t->enabled() && t->fontStyle != FontStyle::Icon && !t->text.empty()) return t->text;
    return {};
}

}  // namespace

std::vector<UiControlInfo> UiSystem::Controls() { return Controls(nullptr); }

std::vector<UiControlInfo> UiSystem::Controls(const std::function<bool(const Selectable&)>& wanted) {
    return Controls(wanted, nullptr);
}

std::vector<UiControlInfo> UiSystem::Controls(const std::function<bool(const Selectable&)>& wanted,
                                              std::vector<UiCoveredControl>* covered) {
    struct Found {
        Selectable* control = nullptr;
        // `own` unites the graphics on the control's own object, `any` also those of its children.
        // The own box is preferred, so a label or icon that sticks out does not shift the point
        // tested for a press.
        UiRect own, any;
        bool hasOwn = false, hasAny = false;
        std::size_t top = 0;
    };
    const std::vector<UiDrawItem> items = Layout();
    std::vector<Found> found;
    const Selectable* asked = nullptr;
    bool askedAnswer = false;
    auto unite = [](UiRect& into, bool& has, const UiRect& r) {
        if (!has) {
            into = r;
            has = true;
            return;
        }
        const glm::vec2 lo = glm::min(into.min, r.min), hi = glm::max(into.max(), r.max());
        into = UiRect{lo, hi - lo};
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const UiDrawItem& item = items[i];
        // Ray blocking is not tested here; a control in a non-blocking group is gathered and then
        // drops out at the press test below, since its graphics give no hits.
        if (!item.raycastable || item.alpha <= 0.0f) continue;
        Selectable* control = OwningControl(item.graphic->gameObject());
        if (!control) continue;
        if (wanted) {
            // A control's graphics mostly come one after another: ask once for a run of them.
            if (control != asked) {
                asked = control;
                askedAnswer = wanted(*control);
            }
            if (!askedAnswer) continue;
        }
        const UiRect box = ScreenBox(item);
        if (box.size.x <= 0.0f || box.size.y <= 0.0f) continue;
        auto it = std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.control == control; });
        if (it == found.end()) {
            found.push_back(Found{control, {}, {}, false, false, i});
            it = found.end() - 1;
        }
        // Indices rise through the loop, so this ends as the control's top-most graphic. An item
        // belongs to one control at most, so no two share a value and the sort below has no ties.
        it->top = i;
        if (item.graphic->gameObject() == control->gameObject()) unite(it->own, it->hasOwn, box);
        unite(it->any, it->hasAny, box);
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.top > b.top; });

    std::vector<UiControlInfo> out;
    for (const Found& f : found) {
        const UiRect rect = f.hasOwn ? f.own : f.any;
        const auto hits = RaycastItems(items, rect.center());
        // When nothing catches the ray at the centre there is no covering graphic to name, so the
        // control is left out of both lists.
        if (hits.empty()) continue;
        // The press at the centre goes where the event system sends it: the nearest handler above
        // the top-most graphic.
        GameObject* taker = PressTaker(hits.front().gameObject);
        // A hit on the control's own label still passes, because the search climbs from the label
        // to the control. A panel above it leads to another handler or to none, and the control is
        // then listed as covered.
        if (taker != f.control->gameObject()) {
            if (covered) covered->push_back(UiCoveredControl{f.control, rect.center(), hits.front().graphic});
            continue;
        }
        out.push_back(UiControlInfo{f.control, f.control->gameObject(), rect, f.control->IsInteractable(),
                                    LabelOf(f.control->gameObject())});
    }
    return out;
}

std::vector<UiTextInfo> UiSystem::Texts() {
    std::vector<UiTextInfo> out;
    for (const UiDrawItem& item : Layout()) {
        auto* t = dynamic_cast<Text*>(item.graphic);
        if (!t || item.alpha <= 0.01f || t->color.a <= 0.01f || t->text.empty()) continue;
        const UiRect box = ScreenBox(item);
        if (box.size.x <= 0.0f || box.size.y <= 0.0f) continue;
        // Built after the cheaper tests. A text whose shown part is just spaces, tabs or line
        // breaks is left out, even though its raw text is not empty.
        std::string shown = t->Shown();
        if (shown.find_first_not_of(" \n\t") == std::string::npos) continue;
        out.push_back(UiTextInfo{t, box, std::move(shown), t->Fits(), t->fontStyle == FontStyle::Icon});
    }
    return out;
}

std::optional<UiControlPlace> UiSystem::ControlPlace(Selectable& control) {
    GameObject* go = control.gameObject();
    if (!go || go->destroyed() || !go->activeInHierarchy()) return std::nullopt;
    UiRect own, any;
    bool hasOwn = false, hasAny = false;
    int order = 0;
    auto unite = [](UiRect& into, bool& has, const UiRect& r) {
        if (!has) {
            into = r;
            has = true;
            return;
        }
        const glm::vec2 lo = glm::min(into.min, r.min), hi = glm::max(into.max(), r.max());
        into = UiRect{lo, hi - lo};
    };
    // As Controls() gathers a control's box: its drawn graphics that catch rays and are not
    // another control's, its own object's first.
    std::vector<Transform*> open{go->transform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        GameObject* node = t->gameObject();
        // Dropping the node here prunes its whole subtree, as its children are pushed further
        // down.
        if (!node->activeSelf() || node->destroyed()) continue;
        for (const auto& component : node->components()) {
            Graphic* g = detail::ComponentCast<Graphic>(component.get());
            if (!g) continue;
            const std::optional<UiDrawItem> item = ItemOf(*g);
            if (!item || !item->raycastable || item->alpha <= 0.0f) continue;
            // Graphics of a control nested inside this one belong to that inner control and do not
            // enlarge this box.
            if (OwningControl(node) != &control) continue;
            const UiRect box = ScreenBox(*item);
            if (box.size.x <= 0.0f || box.size.y <= 0.0f) continue;
            // The order comes from the first graphic accepted. A node is handled before its
            // children, so the control's own graphic decides when it has one that counts.
            if (!hasAny) order = item->sortingOrder;
            if (node == go) unite(own, hasOwn, box);
            unite(any, hasAny, box);
        }
        for (Transform* child : t->children()) open.push_back(child);
    }
    if (!hasAny) return std::nullopt;
    return UiControlPlace{hasOwn ? own : any, order};
}

// Tests this graphic alone: true does not mean it is top-most, since another one may lie over it.
// The sorting order is written even when the ray misses, but left untouched when the graphic is
// not drawn.
bool UiSystem::TakesRay(Graphic& graphic, glm::vec2 screen, int* sortingOrder) {
    const std::optional<UiDrawItem> item = ItemOf(graphic);
    if (!item) return false;
    if (sortingOrder) *sortingOrder = item->sortingOrder;
    const std::vector<UiDrawItem> one{*item};
    return !RaycastItems(one, screen).empty();
}

GameObject* UiSystem::PressTaker(GameObject* hit) {
    // A press handler further up wins over a click handler nearer to `hit`, because clicks are
    // searched for only when no press handler is found.
    GameObject* taker = FindHandler<IPointerDownHandler>(hit);
    if (!taker) taker = FindHandler<IPointerClickHandler>(hit);
    return taker;
}

UiScreen* UiSystem::TopScreen() {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    const std::vector<UiDrawItem> items = Layout();
    UiScreen* top = nullptr;
    std::size_t topStart = 0;
    for (UiScreen* screen : e->FindObjectsOfType<UiScreen>()) {
        if (!screen->enabled()) continue;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Transform* t = items[i].graphic->gameObject()->transform();
            bool inside = false;
            for (; t; t = t->parent())
                if (t == screen->transform()) {
                    inside = true;
                    break;
                }
            if (!inside || items[i].alpha <= 0.0f) continue;
            // Each screen is judged by its first visible item. If a menu starts at item 0 and a
            // popup at item 12, the popup wins, even if the menu also has items after it. On a
            // tie, as when nested screens share their first picture, the one found later is taken.
            if (!top || i >= topStart) {
                top = screen;
                topStart = i;
            }
            break;
        }
    }
    return top;
}

bool UiSystem::IsPointerOverUi(glm::vec2 screen) { return !RaycastAll(screen).empty(); }

bool UiSystem::IsPointerOverUi() { return IsPointerOverUi(Input::mousePosition()); }

void UiSystem::BuildDrawList() {
    UiDrawList& list = FrameUiDrawList();
    list.Clear();
    UiGeometry geom;
    for (const UiDrawItem& item : Layout()) {
        if (item.clip.size.x <= 0.0f || item.clip.size.y <= 0.0f || item.alpha <= 0.0f) continue;
        geom.Clear();
        item.graphic->Populate(geom, item.rect, item.alpha);
        const glm::vec4 clip{item.clip.min, item.clip.size};
        for (UiPiece& piece : geom.pieces()) {
            if (piece.vertices.empty()) continue;
            // Only the last batch is compared, since joining an earlier one would change what
            // covers what. Textures A, A, B, A under one clip give three batches, not two.
            if (list.batches.empty() || list.batches.back().texture != piece.texture || list.batches.back().clip != clip)
                list.batches.push_back(UiBatch{piece.texture, clip, {}});
            auto& out = list.batches.back().vertices;
            out.reserve(out.size() + piece.vertices.size());
            // Populate works in the graphic's own frame; each vertex is copied and moved to the
            // screen here, so graphics with different matrices can share a batch.
            for (UiVertex v : piece.vertices) {
                v.position = glm::vec2(item.toScreen * glm::vec3(v.position, 1.0f));
                out.push_back(v);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

void Graphic::Awake() {
    EnsureRect(gameObject());
    UiSystem::Ensure();
}

// A disabled canvas above still counts. Layout() starts from enabled roots only, so switching off
// the outer canvas hides the canvases nested in it too.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() {
    EnsureRect(gameObject());
    UiSystem::Ensure();
}

Canvas* Canvas::Create(const std::string& name, int order, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Stretch();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = order;
    // Without a ray caster the canvas would draw, but its graphics would be marked as not
    // raycastable and would take no presses.
    go->AddComponent<GraphicRaycaster>();
    return c;
}

}  // namespace swish
