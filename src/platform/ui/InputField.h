// A one-line text entry (the player's name). Clicking it takes the focus; typed text arrives
// through TextEntry from the window (or a test), Enter or losing the focus ends the edit.
#pragma once

#include <string>

#include "core/Event.h"
#include "platform/ui/Selectable.h"

namespace swish {

class Text;

// Keyboard text for the focused field. The window feeds the same buffer (Input::Typed) from its
// text events; tests and other hosts feed it here.
class TextEntry {
public:
    static void FeedText(const std::string& utf8);
    static void FeedBackspace();
    static void FeedSubmit();
    static void Clear();
};

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, Alphanumeric };

    Text* textComponent = nullptr;
    Text* placeholder = nullptr;
    int characterLimit = 0;  // 0: no limit; counted in characters, not bytes
    ContentType contentType = ContentType::Standard;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    void SetText(const std::string& t);
    bool isFocused() const { return IsSelected(); }
    bool isEditing() const { return _editing; }

    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool Accepts(const std::string& ch) const;
    void Refresh();
    std::string _text;
    bool _editing = false;
};

}  // namespace swish
