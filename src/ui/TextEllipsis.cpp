/*
 * Each late update cuts the text one character at a time until it fits together with its ellipsis,
 * and keeps the uncut string so that a change of box starts from it again.
 */
#include "ui/TextEllipsis.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace swish {

namespace {

// Drops the last character (a whole UTF-8 sequence) of `s`.
void PopCharacter(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        // UTF-8 continuation bytes have the form 10xxxxxx, so popping stops once a lead or ASCII
        // byte has gone.
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

void TextEllipsis::LateUpdate() { Apply(); }

void TextEllipsis::Apply() {
    auto* t = GetComponent<Text>();
    auto* rt = GetComponent<RectTransform>();
    if (!t || !rt) return;
    const glm::vec2 box = rt->rect().size;
    if (t->text == _shown && box == _box) return;
    // Text other than what was last put here was set from outside, so it becomes the new full
    // string.
    if (t->text != _shown) _full = t->text;
    _box = box;
    t->text = _full;
    if (!t->Fits()) {
        static const std::string k_Ellipsis = "\xE2\x80\xA6";
        std::string cut = _full;
        while (!cut.empty() && !t->Fits()) {
            PopCharacter(cut);
            while (!cut.empty() && cut.back() == ' ') cut.pop_back();
            t->text = cut + k_Ellipsis;
        }
    }
    _shown = t->text;
}

}  // namespace swish
