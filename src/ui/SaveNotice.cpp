#include "ui/SaveNotice.h"

#include "platform/l10n/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "ui/UiKit.h"

namespace swish {

SaveNotice* SaveNotice::Create() {
    // Above the screens and dialogs, below nothing: the message must be seen wherever the player is.
    Canvas* canvas = Canvas::Create("SaveNoticeCanvas", 900);
    GameObject::DontDestroyOnLoad(canvas->gameObject());
    auto* notice = canvas->gameObject()->AddComponent<SaveNotice>();
    UiImage* strip = UiKit::Shape(canvas->transform(), "SaveNotice", {0.5f, 1.0f}, {640, 34}, UiColor::Warning);
    strip->raycastTarget = false;
    Text* text = UiKit::FillLabel(strip->transform(), Localization::Text("Text/UI/SAVE_FAILS"), UiType::Small, true);
    text->raycastTarget = false;
    notice->_strip = strip->gameObject();
    notice->_strip->SetActive(false);
    return notice;
}

void SaveNotice::Update() {
    // The store's state changes seldom; a look twice a second is plenty.
    _sinceCheck += Time::unscaledDeltaTime;
    if (_sinceCheck < 0.5f) return;
    _sinceCheck = 0.0f;
    const bool fails = PlayerPrefs::Store().savingFails();
    if (_strip->activeSelf() != fails) _strip->SetActive(fails);
}

bool SaveNotice::showing() const { return _strip && _strip->activeSelf(); }

}  // namespace swish
