/*
 * Turns pointer events and queued typing into state and events on buttons, toggles and text
 * fields. Pointer handlers set flags, move the selection, start the squeeze or raise events;
 * LateUpdate then turns the pressed and disabled state into tints on the graphics. A version
 * counter shared by the controls makes each write its tints again after another may have painted
 * over them. Toggles in a group switch one another off through Apply. A text field takes typed
 * input in Update while it stays selected, and redraws in LateUpdate.
 */
#include <algorithm>

#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace swish {

// ---------------------------------------------------------------------------------------------
// Selectable

void Selectable::Awake() {
    EnsureRect(gameObject());
    UiSystem::Ensure();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// Climbs from the control itself, so a CanvasGroup on its own object counts too. A group with
// ignoreParentGroups still has its own flag checked before it ends the climb.
bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        auto* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (g && g->enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

bool Selectable::IsSelected() const { return EventSystem::currentSelectedGameObject() == gameObject(); }

void Selectable::Select() { EventSystem::SetSelectedGameObject(gameObject()); }

void Selectable::OnEnable() { ++s_tintVersion; }

void Selectable::LateUpdate() {
    const bool disabled = !IsInteractable();
    const TintState state{disabled, _pressed, targetGraphic, pressedTint, disabledTint};
    const Engine* engine = gameObject()->engine();
    const std::uint64_t structure = engine ? engine->structureVersion() : 0, hierarchy = GameObject::hierarchyVersion();
    const bool changed = !_tinted || state != _tintState;
    // Skips the writes unless this control's state changed, another control may have overwritten
    // its tints, or objects were added or moved.
    if (!changed && _tintSeen == s_tintVersion && _structureSeen == structure && _hierarchySeen == hierarchy) return;
    // The loop below also reaches graphics of controls nested in this one, so they must write
    // theirs again. Bumping before _tintSeen is stored keeps this control from waking itself, and
    // a rewrite without a change does not bump: 7 becomes 8, the others catch up to 8, and it
    // settles.
    if (changed) ++s_tintVersion;
    _tinted = true;
    _tintState = state;
    _tintSeen = s_tintVersion;
    _structureSeen = structure;
    _hierarchySeen = hierarchy;
    // Disabled fades the whole control (its label and icon too); pressed darkens its own graphic.
    if (disabled || _dimmed) {
        for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>())
            if (g != targetGraphic) g->stateTint = disabled ? disabledTint : glm::vec4(1.0f);
        // Stays set until one pass after re-enabling has put the children back to white; later
        // passes leave them alone, so a nested control keeps its own tint.
        _dimmed = disabled;
    }
    if (!targetGraphic) return;
    targetGraphic->held = _pressed && !disabled;
    targetGraphic->focused = !disabled && IsSelected();
    if (disabled)
        targetGraphic->stateTint = disabledTint;
    else if (_pressed)
        targetGraphic->stateTint = pressedTint;
    else
        targetGraphic->stateTint = glm::vec4(1.0f);
}

void Selectable::OnDisable() {
    // The tints this control wrote stay, but those it overwrote may show again: every control
    // writes its own again.
    ++s_tintVersion;
    // Clearing _pressed makes a later OnPointerUp return early, so the way back to the rest scale
    // has to start here.
    if (_pressed) Squeeze(false);
    _pressed = false;
}

void Selectable::Squeeze(bool in) {
    if (!pressScale) return;
    constexpr float kPressed = 0.95f, kTime = 0.08f;
    // Only the squeeze's own tween is replaced: other motion of the control (a pulse, a panel's
    // opening) carries on.
    const bool squeezing = _squeeze && _squeeze->IsActive();
    if (_squeeze) _squeeze->Kill();
    if (in) {
        // Pressed again while still springing back, say at 0.97 of a rest scale of 1, the old rest
        // scale is kept; reading it anew would shrink the control a little with every quick tap.
        if (!squeezing) _restScale = transform()->localScale;
        _squeeze = DOScale(transform(), _restScale * kPressed, kTime)->SetUpdate(true);
    } else {
        _squeeze = DOScale(transform(), _restScale, kTime)->SetUpdate(true);
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    Select();
    Squeeze(true);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Interactability is not asked here: a control disabled while held must still spring back.
    if (!_pressed) return;
    _pressed = false;
    Squeeze(false);
}

// ---------------------------------------------------------------------------------------------
// Button

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

// ---------------------------------------------------------------------------------------------
// Toggle

void Toggle::Start() {
    // Shows or hides the graphic to match the initial value, without events. If two toggles of a
    // group begin on, the first to start turns the other off.
    Apply(_isOn, false);
}

void Toggle::SetGroup(ToggleGroup* g) {
    // Leaving first keeps a toggle from being listed twice when it is given the same group again.
    // OnDestroy relies on this to take its raw pointer out of the list.
    if (group) std::erase(group->_toggles, this);
    group = g;
    if (group) group->_toggles.push_back(this);
}

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
    if (group && !on && !group->allowSwitchOff && _isOn) {
        // The last one on in a group that needs one stays on.
        const bool other = std::any_of(group->_toggles.begin(), group->_toggles.end(),
                                       [this](Toggle* t) { return t != this && t->_isOn; });
        if (!other) return;
    }
    const bool changed = _isOn != on;
    // Set before any event, so handlers of the toggles switched off below already see this one on.
    // With A on and B switched on, A raises false first, then B raises true.
    _isOn = on;
    if (graphic && graphic->gameObject() != gameObject()) graphic->gameObject()->SetActive(on);
    // Walks a copy, because a handler may move toggles in or out of the group.
    if (on && group)
        for (Toggle* t : std::vector<Toggle*>(group->_toggles))
            if (t != this && t->_isOn) {
                t->_isOn = false;
                if (t->graphic && t->graphic->gameObject() != t->gameObject()) t->graphic->gameObject()->SetActive(false);
                if (notify) t->onValueChanged.Raise(false);
            }
    if (changed && notify) onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : _toggles)
        if (t->isOn()) return t;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// InputField

void TextEntry::FeedText(const std::string& utf8) { Input::Typed().text += utf8; }
void TextEntry::FeedBackspace() { ++Input::Typed().backspaces; }
void TextEntry::FeedSubmit() { Input::Typed().submit = true; }
void TextEntry::Clear() { Input::Typed().Clear(); }

namespace {

std::vector<std::string> SplitCharacters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the UTF-8 length: C3 shifted right by 5 is 6, so C3 A9 is one
        // two-byte character. A stray byte counts as one, and a sequence cut short at the end is
        // clamped, so the loop always advances.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        n = std::min(n, s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

bool InputField::Accepts(const std::string& ch) const {
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed, and
    // accented letters would be refused as control characters.
    if (ch.empty() || static_cast<unsigned char>(ch[0]) < 0x20) return false;
    switch (contentType) {
        case ContentType::IntegerNumber: return ch.size() == 1 && ((ch[0] >= '0' && ch[0] <= '9') || (ch[0] == '-' && _text.empty()));
        case ContentType::Alphanumeric: return ch.size() == 1 && std::isalnum(static_cast<unsigned char>(ch[0]));
        case ContentType::Standard: return true;
    }
    return true;
}

// Cuts to characterLimit in whole characters (0 or less means no limit) without asking Accepts.
// With a limit of 3, "abcde" becomes "abc"; if that is already the text, no event is raised.
void InputField::SetText(const std::string& t) {
    std::string kept;
    int count = 0;
    for (const std::string& ch : SplitCharacters(t)) {
        if (characterLimit > 0 && count >= characterLimit) break;
        kept += ch;
        ++count;
    }
    if (kept == _text) return;
    _text = kept;
    Refresh();
    onValueChanged.Raise(_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    Select();
    // Drops what was typed before the edit began; a second click while editing keeps pending
    // input.
    if (!_editing) TextEntry::Clear();
    _editing = true;
}

void InputField::OnDeselect() {
    // Raises onEndEdit once per edit, however often it is called.
    if (!_editing) return;
    _editing = false;
    Refresh();
    onEndEdit.Raise(_text);
}

void InputField::Update() {
    if (!_editing) return;
    if (!IsSelected()) {
        OnDeselect();
        return;
    }
    std::vector<std::string> chars = SplitCharacters(_text);
    bool changed = false;
    TypedText& typed = Input::Typed();
    // Runs the count down to zero even on empty text, so surplus backspaces do not carry over to
    // later typing.
    for (; typed.backspaces > 0; --typed.backspaces)
        if (!chars.empty()) {
            chars.pop_back();
            changed = true;
        }
    for (const std::string& ch : SplitCharacters(typed.text)) {
        if (characterLimit > 0 && static_cast<int>(chars.size()) >= characterLimit) break;
        if (!Accepts(ch)) continue;
        chars.push_back(ch);
        changed = true;
    }
    // Refused characters and those beyond the limit are dropped too, not kept for the next frame.
    typed.text.clear();
    if (changed) {
        std::string joined;
        for (const auto& c : chars) joined += c;
        _text = joined;
        onValueChanged.Raise(_text);
    }
    if (typed.submit) {
        typed.submit = false;
        // Losing the selection is what ends the edit, after onValueChanged has delivered the final
        // text.
        EventSystem::SetSelectedGameObject(nullptr);
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    Refresh();
}

void InputField::Refresh() {
    // The caret shows in even half seconds: at 0.7 s, 1.4 truncates to 1, so it is hidden. It is
    // added to the displayed text only, never to _text.
    const bool caret = _editing && static_cast<long>(Time::unscaledTime * 2.0) % 2 == 0;
    if (textComponent) textComponent->text = _text + (caret ? "|" : "");
    if (placeholder) placeholder->gameObject()->SetActive(_text.empty() && !_editing);
}

}  // namespace swish
