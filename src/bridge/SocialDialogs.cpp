/*
 * Builds the Facebook, Google Play and rating dialogs and the friends' ranking as trees of UI
 * objects, and ties their buttons to the native bridge. RegisterTemplates hands the builders to
 * Resources under the template names, and RateDialog::OfferOnce asks PopDialogManager for its
 * dialog by such a name. Opening the Facebook dialog requests the friends' scores; showing the
 * ranking later makes its rows from whatever list the bridge holds by then. Button handlers that
 * need their dialog or layer hold it weakly, and every use of the bridge first checks that it
 * exists.
 */
#include "bridge/SocialDialogs.h"

#include "audio/AudioAssistant.h"
#include "bridge/FacebookRanking.h"
#include "bridge/GameSDKManager.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/tween/Tween.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "ui/PopDialogManager.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

std::string T(const std::string& key) { return Localization::Text(key); }

UiImage* Frame(GameObject* root, glm::vec2 size, const std::string& title) {
    UiImage* panel = UiKit::DialogPanel(root, size);
    UiKit::Label(panel->transform(), "Title", title, UiType::Title, {0.5f, 1.0f}, {420, 60}, {0, -28},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    return panel;
}

// The click goes to the dialog's own CloseBtnCallback. The handler keeps a weak handle, so a click
// that comes after the dialog is gone does nothing.
Button* CloseControl(Transform* panel, DialogBase* d) {
    Button* close = UiKit::MakeButton(panel, "Close", UiIcon::Close, ButtonKind::Icon, {1.0f, 1.0f}, {88, 88}, {-8, -8});
    Weak<DialogBase> w(d);
    close->onClick.Add([w] {
        if (w) w->CloseBtnCallback();
    });
    return close;
}

// y counts from the panel's top edge, so lower buttons have more negative values. Callers step by
// 106: the button's height of 88 plus a gap of 18, giving -130, -236 and -342.
Button* Action(Transform* panel, const char* name, const std::string& label, float y, ButtonKind kind = ButtonKind::Secondary) {
    return UiKit::MakeButton(panel, name, label, kind, {0.5f, 1.0f}, {440, 88}, {0, y});
}

// Null while no bridge object exists, so callers test the result before using it.
GameSDKManager* Sdk() { return GameSDKManager::share; }

// Indexed by the medal number from FacebookRanking::Place; SetRanking keeps the index within 0 to
// 2.
const glm::vec4 k_Medals[3] = {HexColor(0xFFC93C), HexColor(0xC0C8D8), HexColor(0xCD7F32)};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The ranking

FacebookRankItem* FacebookRankItem::Create(Transform* parent, float width) {
    UiImage* row = UiKit::Shape(parent, "Friend", {0.5f, 1.0f}, {width, 96}, UiColor::Background, 18.0f);
    // The row takes no touches itself, which leaves them to the scrolling view behind it.
    row->raycastTarget = false;
    auto* item = row->gameObject()->AddComponent<FacebookRankItem>();
    Transform* t = row->transform();
    // Medal and place number share the same slot at the left edge. The number is created second so
    // that it lies over the medal, and SetRanking decides whether the medal shows.
    item->rankImage = UiKit::Icon(t, UiIcon::Trophy, 34, {0.0f, 0.5f}, {10, 0}, k_Medals[0]);
    item->rankingText = UiKit::Label(t, "Rank", "", UiType::Body, {0.0f, 0.5f}, {50, 50}, {10, 0}, TextAnchor::MiddleCenter,
                                     UiColor::Text, true);
    // A corner radius of 36, half the side of 72, makes the picture's frame round.
    item->headImage = UiKit::Shape(t, "Head", {0.0f, 0.5f}, {72, 72}, UiColor::Track, 36.0f, {70, 0});
    item->headImage->preserveAspect = true;
    UiKit::Icon(item->headImage->transform(), "\xEF\x80\x87", 36, {0.5f, 0.5f}, {0, 0}, UiColor::TextSecondary);  // user
    // The 330 taken off the width covers the name's left offset of 156, the score's 150, its right
    // margin of 16 and a gap of 8. In a row 512 wide the name runs from 156 to 338 and the score
    // starts at 346.
    item->nameText = UiKit::Label(t, "Name", "", UiType::Body, {0.0f, 0.5f}, {width - 330, 50}, {156, 0},
                                  TextAnchor::MiddleLeft, UiColor::Text, true);
    item->nameText->richText = false;  // a name shows as typed
    item->scoreText = UiKit::Label(t, "Score", "", UiType::Body, {1.0f, 0.5f}, {150, 50}, {-16, 0}, TextAnchor::MiddleRight,
                                   UiColor::Coin, true);
    return item;
}

// index is the zero-based position in the sorted list. A negative medal means the place has none:
// the icon is hidden and the number takes the normal body size and colour.
void FacebookRankItem::SetRanking(int index) {
    const RankingPlace place = FacebookRanking::Place(index);
    if (rankImage) {
        rankImage->gameObject()->SetActive(place.medal >= 0);
        if (place.medal >= 0 && place.medal < 3) rankImage->color = k_Medals[place.medal];
    }
    if (rankingText) {
        rankingText->text = place.rankingText;
        // With a medal, the place number sits small on it.
        rankingText->fontSize = place.medal >= 0 ? UiType::Small - 6 : UiType::Body;
        rankingText->color = place.medal >= 0 ? UiColor::Background : UiColor::Text;
    }
}

void FacebookRankItem::SetName(const std::string& name) {
    if (nameText) nameText->text = name;
}

void FacebookRankItem::SetScore(int score) {
    if (scoreText) scoreText->text = FormatN0(score);
}

// Runs as a coroutine on the row, which shows the placeholder icon until the picture arrives. An
// empty address or a failed download leaves that placeholder in place. The weak handle matters
// because Rebuild may destroy the row while its download is still under way.
void FacebookRankItem::downloadPicture(const std::string& url) {
    if (url.empty()) return;
    Weak<FacebookRankItem> self(this);
    StartCoroutine(FacebookRanking::DownloadPicture(url, [self](RankingPicture picture) {
        if (!self || !self->headImage || !picture.image) return;
        self->headImage->sprite = Sprite::Whole(picture.image);
        // Replaces the placeholder's track colour, which would otherwise tint the picture.
        self->headImage->color = UiColor::Text;
        // The placeholder icon is a child of the head image and would cover the new picture.
        for (Transform* c : self->headImage->transform()->children()) c->gameObject()->SetActive(false);
        self->_hasPicture = true;
    }));
}

FacebookRankLayer* FacebookRankLayer::Create(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "FacebookRankLayer");
    auto* layer = root->AddComponent<FacebookRankLayer>();
    UiImage* bg = UiKit::Fill(root->transform(), "Background")->AddComponent<UiImage>();
    bg->color = UiColor::Panel;
    bg->cornerRadius = 24.0f;
    UiKit::Label(root->transform(), "Title", T("Text/Social/Ranking"), UiType::Heading, {0.5f, 1.0f}, {400, 50}, {0, -24},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    Button* back = UiKit::MakeButton(root->transform(), "Back", UiIcon::Back, ButtonKind::Icon, {0.0f, 1.0f}, {88, 88}, {8, -8});
    Weak<FacebookRankLayer> self(layer);
    back->onClick.Add([self] {
        if (self) self->Close();
    });
    GameObject* view = UiKit::Rect(root->transform(), "View", {0.5f, 0.0f}, {512, 0}, {0, 24});
    RectTransform* vr = EnsureRect(view);
    // With the anchors stretched to the parent's corners, sizeDelta is relative to the layer: 48
    // narrower and 140 shorter. Moving the centre down by 46 leaves margins of 24 at the sides and
    // bottom and 116 at the top for the title and back button. In the 560 by 600 panel the view is
    // 512 by 460, as wide as a row.
    vr->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f});
    vr->sizeDelta = {-48.0f, -140.0f};
    vr->SetAnchoredPosition({0.0f, -46.0f});
    // Fully transparent, so the layer's background shows through.
    view->AddComponent<UiImage>()->color = glm::vec4(0.0f);
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = UiKit::Rect(view->transform(), "Content", {0.5f, 1.0f}, {512, 10});
    auto* column = content->AddComponent<LayoutGroup>();
    column->axis = LayoutGroup::Axis::Vertical;
    column->spacing = 10.0f;
    scroll->content = content->GetComponent<RectTransform>();
    layer->content = content->transform();
    layer->emptyText = UiKit::Label(root->transform(), "Empty", T("Text/Social/NoFriends"), UiType::Body, {0.5f, 0.5f},
                                    {440, 120}, {0, 0}, TextAnchor::MiddleCenter, UiColor::TextSecondary)
                           ->gameObject();
    // Starts hidden, so that the first SetActive(true) from RankBtnCallback triggers OnEnable and
    // fills the list.
    root->SetActive(false);
    return layer;
}

// Throws away all rows and makes them again, so no row state survives between showings. Until
// Create has set content, it does nothing.
void FacebookRankLayer::Rebuild() {
    if (!content) return;
    // Walks a copy of the child list, since destroying objects may change the original during the
    // loop.
    for (Transform* c : std::vector<Transform*>(content->children())) GameObject::Destroy(c->gameObject());
    items.clear();
    std::vector<FacebookUserInfo>* list = Sdk() ? &Sdk()->GetFacebookRankList() : nullptr;
    if (list) {
        // Sorts the bridge's own list in place, not a copy. It must come before the loop, because
        // each row's place is taken from its index.
        FacebookRanking::Sort(*list);
        for (std::size_t i = 0; i < list->size(); ++i) {
            const FacebookUserInfo& info = (*list)[i];
            FacebookRankItem* item = FacebookRankItem::Create(content, 512.0f);
            item->SetRanking(static_cast<int>(i));
            item->SetName(info.name);
            item->SetScore(info.score);
            item->downloadPicture(info.imageSource);
            items.push_back(item);
        }
    }
    // Covers both an empty list and a missing bridge, as neither yields any rows.
    if (emptyText) emptyText->SetActive(items.empty());
}

// Only hides the layer; its rows stay until the next showing rebuilds them.
void FacebookRankLayer::Close() {
    AudioAssistant::PlayClose();
    gameObject()->SetActive(false);
}

void FacebookRankLayer::OnEnable() { Rebuild(); }

// ---------------------------------------------------------------------------------------------
// The dialogs

GameObject* FacebookDialog::Build(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "FacebookDialog");
    auto* d = root->AddComponent<FacebookDialog>();
    UiImage* panel = Frame(root, {560, 600}, "Facebook");
    Transform* t = panel->transform();
    CloseControl(t, d);
    Button* like = Action(t, "Like", T("Text/Social/Like"), -130, ButtonKind::Primary);
    Button* share = Action(t, "Share", T("Text/Social/Share"), -236);
    Button* rank = Action(t, "Rank", T("Text/Social/Ranking"), -342);
    Weak<FacebookDialog> w(d);
    like->onClick.Add([w] { if (w) w->LikeBtnCallback(); });
    share->onClick.Add([w] { if (w) w->ShareBtnCallback(); });
    rank->onClick.Add([w] { if (w) w->RankBtnCallback(); });
    // Created after the buttons as a child of the same panel, so it covers them when shown.
    d->facebookRankingLayer = FacebookRankLayer::Create(t);
    return root;
}

void FacebookDialog::OnEnable() {
    DialogBase::OnEnable();
    // Asked on opening rather than when the ranking is pressed, because the answer comes back
    // later as a message and this gives it time to arrive.
    if (Sdk()) Sdk()->FacebookGetFriendsScore();
}

void FacebookDialog::LikeBtnCallback() {
    AudioAssistant::PlayButton();
    if (Sdk()) Sdk()->FacebookLike();
}

void FacebookDialog::ShareBtnCallback() {
    AudioAssistant::PlayButton();
    if (Sdk()) Sdk()->FacebookShare();
}

void FacebookDialog::RankBtnCallback() {
    AudioAssistant::PlayButton();
    if (!facebookRankingLayer) return;
    // Activating the layer runs its OnEnable, which rebuilds the rows; moving it to the last
    // sibling then keeps it above the panel's other children.
    facebookRankingLayer->gameObject()->SetActive(true);
    facebookRankingLayer->transform()->SetAsLastSibling();
}

GameObject* GoogleDialog::Build(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "GoogleDialog");
    auto* d = root->AddComponent<GoogleDialog>();
    UiImage* panel = Frame(root, {560, 480}, "Google Play");
    Transform* t = panel->transform();
    CloseControl(t, d);
    // These three handlers use only the static helpers and never the dialog, so they need no weak
    // handle.
    Action(t, "Like", T("Text/Social/Like"), -130, ButtonKind::Primary)->onClick.Add([] {
        AudioAssistant::PlayButton();
        if (Sdk()) Sdk()->GoogleLike();
    });
    Action(t, "Share", T("Text/Social/Share"), -236)->onClick.Add([] {
        AudioAssistant::PlayButton();
        if (Sdk()) Sdk()->GoogleShare();
    });
    Action(t, "Rank", T("Text/Social/Leaderboard"), -342)->onClick.Add([] {
        AudioAssistant::PlayButton();
        if (Sdk()) Sdk()->GoogleLb();
    });
    return root;
}

GameObject* RateDialog::Build(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "RateDialog");
    auto* d = root->AddComponent<RateDialog>();
    UiImage* panel = Frame(root, {560, 440}, T("Text/Social/RateTitle"));
    Transform* t = panel->transform();
    // Five stars 60 apart, centred on the panel: x runs -120, -60, 0, 60, 120.
    for (int i = 0; i < 5; ++i)
        UiKit::Icon(t, UiIcon::Star, 40, {0.5f, 1.0f}, {-120.0f + 60.0f * static_cast<float>(i), -120}, UiColor::Coin);
    UiKit::Label(t, "Text", T("Text/Social/RateText"), UiType::Body, {0.5f, 1.0f}, {500, 90}, {0, -170});
    // Two buttons of 232 with side margins of 24 leave a gap of 48 in the middle of the 560 panel.
    Button* later = UiKit::MakeButton(t, "Close", T("Text/Social/Later"), ButtonKind::Secondary, {0.0f, 0.0f}, {232, 88}, {24, 24});
    Button* rate = UiKit::MakeButton(t, "Rate", T("Text/Social/Rate"), ButtonKind::Primary, {1.0f, 0.0f}, {232, 88}, {-24, 24});
    Weak<RateDialog> w(d);
    later->onClick.Add([w] { if (w) w->Close(); });
    // A computer hand playing on says "later", as most players do.
    later->gameObject()->AddComponent<BotTarget>()->priority = 50;
    rate->onClick.Add([w] { if (w) w->RateBtnCallback(); });
    return root;
}

// Brings the dialog in front of its siblings each time it is enabled.
void RateDialog::OnEnable() { transform()->SetAsLastSibling(); }

void RateDialog::RateBtnCallback() {
    AudioAssistant::PlayButton();
    if (Sdk()) Sdk()->GoogleLike();
    // Records that the button was pressed, not that a rating was given, since GoogleLike returns
    // no result. From then on OfferOnce declines.
    PlayerPrefs::SetInt(k_IsRate, 1);
    CloseDialog();
}

// Leaves the rated flag alone. After an automatic offer the stored k_Offered flag is what prevents
// another one.
void RateDialog::Close() {
    AudioAssistant::PlayClose();
    CloseDialog();
}

bool RateDialog::OfferOnce() {
    // The manager is checked before the offered flag is written, so a call made while there is no
    // manager doesn't use up the single offer.
    if (PlayerPrefs::GetInt(k_IsRate, 0) == 1 || PlayerPrefs::GetInt(k_Offered, 0) == 1 || !PopDialogManager::share) return false;
    // Stored before the dialog is popped, so the offer counts as made however the player leaves
    // the dialog.
    PlayerPrefs::SetInt(k_Offered, 1);
    return PopDialogManager::share->Pop(k_Template) != nullptr;
}

// Passes the builder functions themselves, so no dialog is built here. It has to run before any of
// these names is asked for.
void SocialDialogs::RegisterTemplates() {
    Resources::Register(FacebookDialog::k_Template, FacebookDialog::Build);
    Resources::Register(GoogleDialog::k_Template, GoogleDialog::Build);
    Resources::Register(RateDialog::k_Template, RateDialog::Build);
}

}  // namespace swish
