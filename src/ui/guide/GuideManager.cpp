/*
 * Keeps the numbered guides' progress and shows a step by standing a mask over the canvas and
 * lifting one control above it. There is one mask and at most one lifted control: a new highlight
 * first undoes the last one, and what was added to or changed on the control is remembered so that
 * it can be put back. LateUpdate watches the lifted control and drops the mask when it goes away.
 * Finishing a guide ties the two sides together, as it hides the mask and then stores the flag.
 */
#include "ui/guide/GuideManager.h"

#include "core/Log.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/guide/GuideMask.h"

namespace swish {

void GuideManager::Awake() { RegisterShare(this); }

void GuideManager::Start() { EnsureGuides(); }

// A guide lifts a control that the player can still take away (the back key closes the screen it
// is on): a mask left standing over a page without its control would leave nothing to press.
void GuideManager::LateUpdate() {
    // A lift counts as shown only once its control has been seen active. Without this, a control
    // lifted just before its screen opens would lose the mask in the same frame. A step without a
    // control never gets that far, so its mask stays until another call hides it.
    if (!_guiding || !_liftShown) {
        if (const GameObject* c = _lastStep.get(); _guiding && c && c->activeInHierarchy()) _liftShown = true;
        return;
    }
    const GameObject* c = _lastStep.get();
    if (!c || c->destroyed() || !c->activeInHierarchy()) HideMask();
}

void GuideManager::OnDestroy() { UnregisterShare(this); }

// Screens may ask about guides in their own first frame, before this one's has run.
void GuideManager::EnsureGuides() {
    // Ids run from 1, so a count of 3 gives guides 1, 2 and 3. With a count of 0 or less the list
    // stays empty and Guide returns null for any id.
    if (!_guides.empty() || guideCount <= 0) return;
    _guides.reserve(static_cast<std::size_t>(guideCount));
    for (int id = 1; id <= guideCount; ++id) _guides.emplace_back(id);
}

GuideCfg* GuideManager::Guide(int id) {
    EnsureGuides();
    for (GuideCfg& g : _guides)
        if (g.guideId == id) return &g;
    return nullptr;
}

bool GuideManager::IsGuideAtStep(int id, int step) {
    const GuideCfg* g = Guide(id);
    if (!g || g->Finished() || g->Step != step) return false;
    // The event retires step 1 only: a guide already at step 2 goes on even if its event has
    // happened.
    return step != 1 || !g->EventFinished();
}

void GuideManager::SetGuideAtStep(int id, int step) {
    if (GuideCfg* g = Guide(id)) g->Step = step;
}

void GuideManager::FinishGuide(int id) {
    const GuideCfg* g = Guide(id);
    // A guide that is unknown or already finished returns before HideMask, so a repeated report
    // does not take down a mask another guide is showing.
    if (!g || g->Finished()) return;
    HideMask();
    g->SetFinished(true);
    DebugLine("guide ", id, " finished");
}

void GuideManager::FinishedEvent(int id) {
    const GuideCfg* g = Guide(id);
    if (g && !g->EventFinished()) g->SetEventFinished(true);
}

// Works with or without a live manager. The stored flags depend on the id alone, so a temporary
// GuideCfg can set them when there is no mask to hide.
void GuideManager::ReportFinished(int id) {
    if (share) {
        share->FinishedEvent(id);
        share->FinishGuide(id);
        return;
    }
    const GuideCfg g(id);
    if (!g.Finished()) g.SetFinished(true);
}

// Destroys only components that the highlight added; a canvas the control already had is kept and
// gets its old sorting back. With nothing lifted it changes nothing on any control, so it can be
// called at any time.
void GuideManager::RemoveLift() {
    if (Canvas* c = _addedCanvas.get()) GameObject::Destroy(c);
    if (GraphicRaycaster* r = _addedRaycaster.get()) GameObject::Destroy(r);
    if (BotTarget* b = _addedBotTarget.get()) GameObject::Destroy(b);
    // A control that had a canvas of its own gets its own sorting back.
    if (GameObject* last = _lastStep.get(); last && _hadOverride) {
        if (auto* c = last->GetComponent<Canvas>()) {
            c->overrideSorting = *_hadOverride;
            c->sortingOrder = _oldOrder;
        }
    }
    _addedCanvas = nullptr;
    _addedRaycaster = nullptr;
    _addedBotTarget = nullptr;
    _hadOverride.reset();
    _lastStep = nullptr;
    _liftShown = false;
}

void GuideManager::HideMask() {
    RemoveLift();
    // The mask is switched off, not destroyed, and the next highlight uses it again.
    if (GuideMask* m = _mask.get()) m->gameObject()->SetActive(false);
    _guiding = false;
}

void GuideManager::SetMaskAndBtnHiglight(GameObject* control, GameObject* arrowTarget, const std::string& message) {
    GameObject* canvasObject = GameObject::FindWithTag("Canvas");
    if (!canvasObject) {
        Log("guide mask: no canvas tagged \"Canvas\" in this scene");
        return;
    }
    _canvasTran = canvasObject;
    // Has to run before the new control's sorting is read below: lifting the same control twice
    // would otherwise save the lifted order as its old one.
    RemoveLift();

    GuideMask* mask = _mask.get();
    if (!mask) {
        mask = GuideMask::Create(canvasObject->transform());
        _mask = mask;
    }
    Transform* mt = mask->transform();
    if (mt->parent() != canvasObject->transform()) mt->SetParent(canvasObject->transform(), false);
    mt->localPosition = glm::vec3(0.0f);
    mt->localScale = glm::vec3(1.0f);
    // Moved to the end each time, since siblings may have been added since the mask was last
    // shown.
    mt->SetAsLastSibling();
    if (auto* rt = mask->GetComponent<RectTransform>()) rt->Stretch();
    mask->gameObject()->SetActive(true);

    // A null control raises the mask alone: nothing is lifted, and the text and arrow are not
    // touched here.
    if (control) {
        const Canvas* host = canvasObject->GetComponent<Canvas>();
        if (!host) host = canvasObject->GetComponentInParent<Canvas>();
        const int baseOrder = host ? host->sortingOrder : 0;
        Canvas* own = control->GetComponent<Canvas>();
        if (own) {
            _hadOverride = own->overrideSorting;
            _oldOrder = own->sortingOrder;
        } else {
            own = control->AddComponent<Canvas>();
            _addedCanvas = own;
        }
        own->overrideSorting = true;
        own->sortingOrder = baseOrder + k_LiftOrder;
        // Adds only what is missing and remembers it, so RemoveLift leaves the control's own
        // raycaster and bot target in place.
        if (!control->GetComponent<GraphicRaycaster>()) _addedRaycaster = control->AddComponent<GraphicRaycaster>();
        if (!control->GetComponent<BotTarget>()) {
            auto* bot = control->AddComponent<BotTarget>();
            bot->priority = k_BotPriority;
            _addedBotTarget = bot;
        }
        mask->SetText(message);
        if (auto* rt = control->GetComponent<RectTransform>()) mask->PlaceDialogAwayFrom(rt->ScreenRect().center().y);
        // An empty message still replaces the old text, but the dialog does not pop in for it.
        if (!message.empty()) mask->DialogPopIn();
        RectTransform* target = arrowTarget ? arrowTarget->GetComponent<RectTransform>() : nullptr;
        mask->PointAt(target);
        _lastStep = control;
    }
    _guiding = true;
}

void GuideManager::SetMaskGuideText(const std::string& message) {
    if (GuideMask* m = _mask.get()) m->SetText(message);
}

}  // namespace swish
