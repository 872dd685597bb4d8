/*
 * Builds the player card, keeps its level and experience current and turns typed text into a
 * player name. A typed name goes from the entry's end-edit event or the save button to
 * FixNameButtonCallback, through CleanName and into the shared UserData record; ShowName then puts
 * the stored name back on the card. Update polls the same record for the numbers, so nothing here
 * listens for changes. Parts that are null are skipped: Create sets no nameText, for example,
 * because the entry itself shows the name.
 */
#include "player/PlayerInfoPanel.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "audio/AudioAssistant.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Font.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/UserData.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

std::string T(const std::string& key) { return Localization::Text("Text/Profile/" + key); }

// Decodes one UTF-8 character at `i`; a broken or over-long sequence gives none and skips a byte.
std::optional<std::uint32_t> Decode(const std::string& s, std::size_t& i) {
    // The bytes are read as unsigned because a plain char may be signed, and a negative value
    // would pass the c < 0x80 test as ASCII.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The lead byte gives the number of continuation bytes and the top bits of the character. For
    // C3 A9, extra is 1 and cp starts as 3; the loop below makes it (3 << 6) | 0x29 = 0xE9.
    int extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
        cp = c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07;
    } else {
        ++i;
        return std::nullopt;
    }
    // A sequence cut off by the end of the string is caught before the loop reads past it. Just
    // one byte is skipped, so in E2 41 the letter A is still decoded on the next call.
    if (extra > 0 && i + extra >= s.size()) {
        ++i;
        return std::nullopt;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return std::nullopt;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Smallest value that needs each number of extra bytes, indexed by extra. C0 80 decodes to 0,
    // which is below 0x80, so it is refused as over-long; surrogates and values above 0x10FFFF are
    // refused with it.
    static constexpr std::uint32_t k_Smallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < k_Smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return std::nullopt;
    }
    i += 1 + extra;
    return cp;
}

// Characters that steer the text instead of showing: C0 and C1 controls, DEL, the invisible
// joiners and marks, the explicit direction overrides and the byte-order mark.
bool IsControl(std::uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF;
}

bool IsSpace(std::uint32_t cp) { return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == 0xA0 || cp == 0x3000; }

}  // namespace

std::optional<std::string> PlayerInfoPanel::CleanName(const std::string& typed) {
    std::vector<std::uint32_t> kept;
    bool spaceBefore = false;
    for (std::size_t i = 0; i < typed.size();) {
        const std::optional<std::uint32_t> cp = Decode(typed, i);
        if (!cp) continue;
        // Spaces are tested before controls because tab and line breaks are in both sets: they
        // must separate words, not vanish. A space is only remembered here and written when a
        // visible character follows, which trims both ends and merges runs.
        if (IsSpace(*cp)) {
            spaceBefore = !kept.empty();
            continue;
        }
        if (IsControl(*cp)) continue;
        if (spaceBefore) kept.push_back(' ');
        spaceBefore = false;
        kept.push_back(*cp);
    }
    if (kept.empty()) return std::nullopt;
    // The limit counts decoded characters, not bytes, so the cut can't split a UTF-8 sequence. It
    // can fall right after a separating space: 15 letters, a space and another word are cut to 16,
    // and the loop below drops the space, leaving 15.
    if (kept.size() > static_cast<std::size_t>(k_NameMaxCharacters)) kept.resize(k_NameMaxCharacters);
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    std::string out;
    for (std::uint32_t cp : kept) AppendUtf8(cp, out);
    return out;
}

void PlayerInfoPanel::OnEnable() {
    ShowName();
    Update();
}

void PlayerInfoPanel::ShowName() {
    const std::string name = UserData::share ? UserData::share->PlayerName() : std::string();
    if (nameText) nameText->text = name;
    if (inputField) inputField->SetText(name);
}

void PlayerInfoPanel::Update() {
    UserData* user = UserData::share;
    if (!user) return;
    if (lvText) lvText->text = T("LEVEL") + " " + std::to_string(user->Lv());
    const int need = user->GetCurrentLvExp();
    // A level that needs no experience shows a full bar and avoids a division by zero. Otherwise
    // 30 of 120 gives 0.25, and the clamp holds experience beyond the need at 1.
    const float fill = need > 0 ? std::clamp(static_cast<float>(user->Exp()) / static_cast<float>(need), 0.0f, 1.0f) : 1.0f;
    if (expBar) expBar->SetFillAmount(fill);
    if (expText) expText->text = FormatN0(user->Exp()) + " / " + FormatN0(need);
}

bool PlayerInfoPanel::FixNameButtonCallback(const std::string& name) {
    const std::optional<std::string> clean = CleanName(name);
    if (!clean || !UserData::share) {
        // The stored name is put back before the message is shown, because the entry's
        // onValueChanged listener hides nameStatus; in the other order a refill that raises the
        // event would hide the refusal.
        ShowName();
        if (nameStatus) {
            nameStatus->text = T("NAME_EMPTY");
            nameStatus->gameObject()->SetActive(true);
        }
        return false;
    }
    // An unchanged name is still stored while NameSet is false, so confirming the name already
    // shown counts as choosing it. After that, confirming the same name again writes nothing.
    if (*clean != UserData::share->PlayerName() || !UserData::share->NameSet()) UserData::share->SetPlayerName(*clean);
    if (nameStatus) nameStatus->gameObject()->SetActive(false);
    ShowName();
    return true;
}

PlayerInfoPanel* PlayerInfoPanel::Create(Transform* parent, float width, glm::vec2 pos) {
    UiImage* card = UiKit::Box(parent, "PlayerCard", {0.5f, 1.0f}, {width, k_Height}, pos);
    auto* p = card->gameObject()->AddComponent<PlayerInfoPanel>();
    Transform* t = card->transform();

    p->headImage = UiKit::Shape(t, "Head", {0.0f, 1.0f}, {96, 96}, UiColor::Primary, 48.0f, {24, -32});
    p->headImage->outlineWidth = 3.0f;
    p->headImage->outlineColor = UiColor::Text;
    UiKit::Icon(p->headImage->transform(), "\xEF\x80\x87", 48, {0.5f, 0.5f}, {0, 0});  // user

    const float left = 140.0f;
    // The 132 is the 120 wide save button plus a gap of 12, and the 24 is the right margin. A card
    // 600 wide gets an entry of 600 - 140 - 24 - 132 = 304.
    const float entryWidth = width - left - 24.0f - 132.0f;
    UiImage* field = UiKit::Shape(t, "NameEntry", {0.0f, 1.0f}, {entryWidth, 68}, UiColor::Background, 18.0f, {left, -16});
    field->outlineWidth = 2.0f;
    field->outlineColor = UiColor::TextSecondary;
    p->inputField = field->gameObject()->AddComponent<InputField>();
    p->inputField->characterLimit = k_NameMaxCharacters;
    p->inputField->textComponent = UiKit::Label(field->transform(), "Text", "", UiType::Body, {0.5f, 0.5f},
                                                {entryWidth - 28.0f, 60}, {0, 0}, TextAnchor::MiddleLeft, UiColor::Text, true);
    p->inputField->textComponent->richText = false;  // a name shows as typed
    p->inputField->textComponent->wrap = false;
    p->inputField->placeholder = UiKit::Label(field->transform(), "Placeholder", T("NAME_HINT"), UiType::Body, {0.5f, 0.5f},
                                              {entryWidth - 28.0f, 60}, {0, 0}, TextAnchor::MiddleLeft, UiColor::TextSecondary);
    p->inputField->onEndEdit.Add([p](const std::string& typed) { p->FixNameButtonCallback(typed); });
    p->inputField->onValueChanged.Add([p](const std::string&) {
        if (p->nameStatus) p->nameStatus->gameObject()->SetActive(false);
    });

    Button* save = UiKit::MakeButton(t, "FixName", T("SAVE_NAME"), ButtonKind::Secondary, {1.0f, 1.0f}, {120, 68}, {-24, -16});
    save->onClick.Add([p] {
        AudioAssistant::PlayButton();
        p->FixNameButtonCallback(p->inputField->text());
    });

    p->lvText = UiKit::Label(t, "Level", "", UiType::Body, {0.0f, 0.0f}, {140, 36}, {left, 14}, TextAnchor::MiddleLeft,
                             UiColor::Highlight, true);
    // The bar begins 150 after the level's left edge, clear of its 140 wide label, and leaves 130
    // for the 126 wide numbers and 24 for the margin. On a card 600 wide that makes 156.
    const float barWidth = width - left - 150.0f - 24.0f - 130.0f;
    p->expBar = UiKit::Bar(t, "Exp", {0.0f, 0.0f}, barWidth, UiColor::Highlight, {left + 150.0f, 24});
    p->expText = UiKit::Label(t, "ExpValue", "", UiType::Small, {1.0f, 0.0f}, {126, 36}, {-24, 14}, TextAnchor::MiddleRight,
                              UiColor::TextSecondary);
    p->nameStatus = UiKit::Label(t, "NameStatus", "", UiType::Small, {0.0f, 1.0f}, {width - left - 24.0f, 24},
                                 {left, -86}, TextAnchor::MiddleLeft, UiColor::Warning);
    p->nameStatus->gameObject()->SetActive(false);
    // The card was enabled before its parts existed.
    p->ShowName();
    p->Update();
    return p;
}

}  // namespace swish
