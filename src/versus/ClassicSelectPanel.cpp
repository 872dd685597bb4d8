/*
 * Shows the versus courts as cards on a paged view and opens the match panel for the one picked.
 * Open builds the canvas once and finds it again through share; Build then makes a page for each
 * court it finds. Play, a press on a card's front, the older list and OpenMatch all lead to
 * SelectScene, which checks the fee before it shows the match panel. A watched video goes another
 * way, from EventVideoWatched to VideoForFree, without that check. A court's type value also
 * serves as its page index.
 */
#include "versus/ClassicSelectPanel.h"

#include "core/Log.h"

#include <cstdio>

#include "audio/AudioAssistant.h"
#include "balls/Ball.h"
#include "bridge/GameSDKManager.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/PlayerReports.h"
#include "player/ScreenKit.h"
#include "player/UserData.h"
#include "session/GameSceneProfile.h"
#include "ui/guide/GuideManager.h"
#include "ui/PageView.h"
#include "ui/CardTurn.h"
#include "ui/UiKit.h"
#include "versus/ClassicMatchPanel.h"
#include "versus/ClassicScenePageManager.h"
#include "versus/VersusScenes.h"

namespace swish {

namespace {

// A pattern without the mark comes back as it is, and a second mark would stay in the text.
std::string Format1(const std::string& pattern, int value) {
    // "{0}" in the rule text stands for the number.
    std::string out = pattern;
    const auto at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(value));
    return out;
}

// Returns the amount label rather than the row, because the card keeps that label and Init writes
// the real figure through it. The "0" stands until then.
Text* MoneyRow(Transform* parent, const char* name, const std::string& caption, glm::vec2 pos) {
    GameObject* row = UiKit::Rect(parent, name, {0.5f, 0.5f}, {440, 44}, pos);
    UiKit::Label(row->transform(), "Caption", caption, UiType::Body, {0.0f, 0.5f}, {200, 40}, {0, 0}, TextAnchor::MiddleLeft,
                 UiColor::TextSecondary);
    UiKit::Icon(row->transform(), UiIcon::Coin, 26, {1.0f, 0.5f}, {-170, 0}, UiColor::Coin);
    return UiKit::Label(row->transform(), "Amount", "0", UiType::Heading, {1.0f, 0.5f}, {160, 40}, {0, 0},
                        TextAnchor::MiddleRight, UiColor::Coin, true);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ClassicScenePage

ClassicScenePage* ClassicScenePage::Create(Transform* parent, const GameSceneProfile& pf) {
    UiImage* card = UiKit::Box(parent, "Court " + pf.SceneName(), {0.5f, 0.5f}, {500, 560});
    card->shadow = true;
    auto* page = card->gameObject()->AddComponent<ClassicScenePage>();
    Button* press = card->gameObject()->AddComponent<Button>();
    press->onClick.Add([page] { page->OnClick(); });
    Transform* c = card->transform();

    GameObject* front = UiKit::Fill(c, "Front");
    page->frontSide = front;
    Transform* f = front->transform();
    page->titleImage = UiKit::Label(f, "Title", "", UiType::Title, {0.5f, 1.0f}, {460, 60}, {0, -20}, TextAnchor::MiddleCenter,
                                    UiColor::Text, true);
    page->sceneImage = UiKit::Shape(f, "Court", {0.5f, 1.0f}, {440, 200}, UiColor::Track, 16.0f, {0, -88});
    page->sceneImage->raycastTarget = false;
    page->prizeLabel = MoneyRow(f, "Prize", Localization::Text("Text/Versus/PRIZE"), {0, -50});
    page->feeLabel = MoneyRow(f, "Fee", Localization::Text("Text/Versus/FEE"), {0, -100});
    page->playButton = UiKit::MakeButton(f, "Play", Localization::Text("Text/Versus/PLAY"), ButtonKind::Primary, {0.5f, 0.0f},
                                         {260, 88}, {-60, 28});
    // The listener is tested at press time, since Build adds it after Create has returned. Without
    // one a press does nothing.
    page->playButton->onClick.Add([page] {
        if (page->_clickListener && page->_pf) page->_clickListener(*page->_pf);
    });
    page->rulesButton = UiKit::MakeButton(f, "Rules", "?", ButtonKind::Secondary, {0.5f, 0.0f}, {88, 88}, {140, 28});
    page->rulesButton->onClick.Add([page] { page->TurnToBack(); });
    // A badge in the court picture's top corner, over its sky.
    Button* video = UiKit::MakeButton(f, "Video", UiIcon::Video + "  " + Localization::Text("Text/Versus/FREE"),
                                      ButtonKind::Secondary, {1.0f, 1.0f}, {140, 52}, {-42, -100});
    video->onClick.Add([page] { page->VideoButtonCallback(); });
    page->videoButton = video->gameObject();
    // Hidden at first; Update decides from then on whether it shows.
    page->videoButton->SetActive(false);

    GameObject* back = UiKit::Fill(c, "Back");
    page->backSide = back;
    Transform* b = back->transform();
    UiKit::Label(b, "Heading", Localization::Text("Text/Versus/RULES"), UiType::Heading, {0.5f, 1.0f}, {460, 50}, {0, -30},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    page->backDescLabel = UiKit::Label(b, "Desc", "", UiType::Body, {0.5f, 0.5f}, {440, 200}, {0, 60},
                                       TextAnchor::MiddleCenter, UiColor::Text);
    page->backPrizeLabel = MoneyRow(b, "Prize", Localization::Text("Text/Versus/PRIZE"), {0, -90});
    UiKit::Label(b, "Hint", Localization::Text("Text/Versus/TAP_TO_TURN"), UiType::Small, {0.5f, 0.0f}, {440, 36}, {0, 30},
                 TextAnchor::MiddleCenter, UiColor::TextSecondary);
    back->SetActive(false);
    // Last, because Init writes into the labels and the picture made above.
    page->Init(pf);
    return page;
}

void ClassicScenePage::Init(const GameSceneProfile& p) {
    // The card keeps a pointer and not a copy, so the profile has to outlive the card. The
    // listeners pass on this same object.
    _pf = &p;
    if (titleImage) titleImage->text = Localization::Text("Text/Versus/Court/" + p.SceneName());
    if (sceneImage) {
        sceneImage->sprite = Sprites::Find(p.sp);
        // White leaves the sprite its own colours. With no sprite the track colour fills the
        // shape, so the card shows a plain block in place of a picture.
        sceneImage->color = sceneImage->sprite ? glm::vec4(1.0f) : UiColor::Track;
    }
    ScreenKit::ShowMoney(prizeLabel, p.classicCfg.prize);
    ScreenKit::ShowMoney(backPrizeLabel, p.classicCfg.prize);
    ScreenKit::ShowMoney(feeLabel, p.classicCfg.entryFee);
    if (backDescLabel) backDescLabel->text = Format1(Localization::Text("Text/GameRule"), p.classicCfg.gameTime);
    // The computer's difficulty is the developer's figure, not the player's: the debug log has it.
    char v[16];
    // Two decimals, so 0.756 is logged as 0.76. snprintf stays within the 16 characters of v, the
    // closing zero included.
    std::snprintf(v, sizeof v, "%.2f", p.ClassicAIDiff());
    DebugLine(p.SceneName(), ": ", Localization::Text("Text/Versus/AI_DIFFICULTY"), v);
}

// Polled, because whether a video is ready can change while the card is on show. SetActive is
// called on a change alone, not in every frame.
void ClassicScenePage::Update() {
    if (!videoButton || !_pf) return;
    const bool show = _pf->type == GameSceneType::S1 && GameSDKManager::share && GameSDKManager::share->HasVideo();
    if (videoButton->activeSelf() != show) videoButton->SetActive(show);
}

// This starts the video and opens nothing itself. The answer comes back through EventVideoWatched,
// which ClassicSelectPanel listens to while it is enabled.
void ClassicScenePage::VideoButtonCallback() {
    AudioAssistant::PlayButton();
    if (GameSDKManager::share) GameSDKManager::share->ShowVideo(VideoForSomething::FREE_PVP1);
}

// With the rules showing, a press anywhere on the card leads back to the front and picks nothing.
// On the front it picks the court through the same listener as Play.
void ClassicScenePage::OnClick() {
    if (_back) {
        TurnToFront();
        return;
    }
    if (_clickListener && _pf) _clickListener(*_pf);
}

void ClassicScenePage::TurnToFront() {
    if (_back) Turn(false);
}

void ClassicScenePage::TurnToBack() {
    if (!_back) Turn(true);
}

// _back takes its new value at once, so showingBack and the two public turns go by the side the
// card is heading for. Requests made before TurnCard reports the end are dropped.
void ClassicScenePage::Turn(bool toBack) {
    if (_turning) return;
    _turning = true;
    _back = toBack;
    TurnCard(transform(), frontSide, backSide, toBack, [this] { _turning = false; });
}

// ---------------------------------------------------------------------------------------------
// ClassicSelectPanel

ClassicSelectPanel* ClassicSelectPanel::Open(Transform* parent, int page) {
    // If a selection already exists it is shown again: parent is ignored and nothing is rebuilt. A
    // page number without a profile leaves it on the court it had.
    if (ClassicSelectPanel* open = share) {
        open->gameObject()->SetActive(true);
        if (GameSceneAssistant::share)
            if (const auto* pf = GameSceneAssistant::share->GetGameSceneProfileByType(static_cast<GameSceneType>(page)))
                open->SetPage(*pf);
        return open;
    }
    Canvas* canvas = Canvas::Create("ClassicSelectCanvas", 20, parent);
    Transform* root = canvas->transform();
    UiImage* bg = UiKit::Fill(root, "ClassicSelectPanel")->AddComponent<UiImage>();
    bg->color = UiColor::Background;
    auto* panel = bg->gameObject()->AddComponent<ClassicSelectPanel>();
    // Set before Build, which opens on this page. The clamp brings a number from outside to the
    // nearer end: 7 becomes 4 and -1 becomes 0.
    panel->_pageIndex = std::clamp(page, 0, 4);
    Transform* p = bg->transform();
    UiKit::Label(p, "Title", Localization::Text("Text/Versus/TITLE"), UiType::Title, {0.5f, 1.0f}, {460, 70}, {0, -30},
                 TextAnchor::MiddleCenter, UiColor::Text, true);
    panel->backButton = UiKit::MakeButton(p, "Back", UiIcon::Back, ButtonKind::Icon, {0.0f, 1.0f}, {88, 88}, {20, -20});
    panel->backButton->onClick.Add([] {
        AudioAssistant::PlayClose();
        if (onBack) onBack();
    });
    // Whether the control shows is settled here, while a press reads onBack afresh. So onBack has
    // to be set before the selection is first built for the control to appear.
    panel->backButton->gameObject()->SetActive(static_cast<bool>(onBack));

    // The cards, the page count and the equipped ball all stand clear of the advert strip along
    // the bottom (100 high).
    GameObject* viewport = UiKit::Rect(p, "Viewport", {0.5f, 0.5f}, {640, 600}, {0, 40});
    viewport->AddComponent<UiImage>()->color = glm::vec4(0.0f);
    viewport->AddComponent<RectMask>();
    auto* scroll = viewport->AddComponent<ScrollRect>();
    // Sideways dragging only, with no coasting after release, which leaves the resting place to
    // PageView.
    scroll->vertical = false;
    scroll->inertia = false;
    GameObject* content = UiKit::Rect(viewport->transform(), "Content", {0.0f, 0.5f}, {640, 600});
    content->AddComponent<LayoutGroup>();
    scroll->content = content->GetComponent<RectTransform>();
    auto* view = viewport->AddComponent<PageView>();
    view->rect = scroll;
    view->content = scroll->content;
    // The viewport, this page size and the page rects made in Build are all 640 by 600, so one
    // page fills the view. Change them together, or the pages no longer line up with it.
    view->pageSize = {640.0f, 600.0f};
    panel->pageView = view;

    // The other courts are a swipe away; the arrows and the count say so.
    Button* prev = UiKit::MakeButton(p, "Prev", UiIcon::Back, ButtonKind::Icon, {0.0f, 0.5f}, {88, 88}, {4, 40});
    prev->onClick.Add([view] { view->PrePage(); });
    Button* next = UiKit::MakeButton(p, "Next", UiIcon::Forward, ButtonKind::Icon, {1.0f, 0.5f}, {88, 88}, {-4, 40});
    next->onClick.Add([view] { view->NextPage(); });
    panel->pageLabel = UiKit::Label(p, "PageCount", "", UiType::Small, {0.5f, 0.0f}, {200, 30}, {0, 204},
                                    TextAnchor::MiddleCenter, UiColor::TextSecondary);

    // The equipped ball and the way to the older court list, above the advert strip.
    UiImage* ballBar = UiKit::Box(p, "UsingBall", {0.5f, 0.0f}, {360, 80}, {-90, 114});
    panel->usingBall = UiKit::Shape(ballBar->transform(), "Ball", {0.0f, 0.5f}, {60, 60}, UiColor::Track, 30.0f, {16, 0});
    panel->usingBallName = UiKit::Label(ballBar->transform(), "Name", "", UiType::Body, {0.0f, 0.5f}, {300, 40}, {90, 0},
                                        TextAnchor::MiddleLeft, UiColor::Text, true);
    // The older list and the match panel hang on the canvas root, after the selection panel, so
    // that they lie over the courts.
    panel->olderList = ClassicScenePageManager::Create(root);
    // SetPage runs first, so the selection behind already shows the chosen court even when
    // SelectScene turns the player away over the fee. A name with no court is ignored.
    panel->olderList->onChoose = [panel](int index) {
        if (const auto* pf = VersusScenes::Court(k_GameSceneTypeNames[static_cast<std::size_t>(index)])) {
            panel->SetPage(*pf);
            panel->SelectScene(*pf);
        }
    };
    Button* all = UiKit::MakeButton(p, "AllCourts", Localization::Text("Text/Versus/ALL_COURTS"), ButtonKind::Secondary,
                                    {0.5f, 0.0f}, {190, 80}, {190, 114});
    all->onClick.Add([panel] {
        AudioAssistant::PlayButton();
        panel->olderList->Open();
    });
    panel->matchPanel = ClassicMatchPanel::Create(root);
    // Build needs pageView and the starting index, and its first OnPageChanged writes into
    // pageLabel, so it runs after they are set.
    panel->Build();
    return panel;
}

// Goes through Open, so a living selection is reused. SelectScene's answer is not passed on: the
// caller gets the panel either way, and after a refusal the player is left on this court's card.
ClassicSelectPanel* ClassicSelectPanel::OpenMatch(Transform* parent, const GameSceneProfile& court) {
    ClassicSelectPanel* panel = Open(parent, static_cast<int>(court.type));
    panel->SelectScene(court);
    return panel;
}

// Open looks at share before it builds anything. Registering here and unregistering in OnDestroy
// makes it find a living panel and not a destroyed one.
void ClassicSelectPanel::Awake() { RegisterShare(this); }
void ClassicSelectPanel::OnDestroy() { UnregisterShare(this); }

void ClassicSelectPanel::OnEnable() {
    // However the selection was reached (the versus entry, a page asked for, a replay), the guide
    // that pointed at versus is done once it shows.
    if (GuideManager* guides = GuideManager::share; guides && guides->IsGuideAtStep(11, 1)) {
        guides->FinishGuide(11);
        guides->HideMask();
    }
    // The event carries the reason for the video, so rewards meant for other screens are passed
    // over. The handle is kept because OnDisable needs it to take this handler off again.
    _videoHandle = GameSDKManager::EventVideoWatched.Add([this](VideoForSomething reason) {
        if (reason == VideoForSomething::FREE_PVP1 && isActiveAndEnabled()) VideoForFree();
    });
}

// Pairs with the Add in OnEnable. Without it, hiding and showing the panel would leave two
// handlers, and one video would call VideoForFree twice.
void ClassicSelectPanel::OnDisable() { GameSDKManager::EventVideoWatched.Remove(_videoHandle); }

// Runs once, guarded by _built, and needs pageView. A name without a profile gets no page, so
// pages can be shorter than the table of names.
void ClassicSelectPanel::Build() {
    if (_built || !pageView) return;
    _built = true;
    std::vector<GameObject*> cards;
    for (const char* name : k_GameSceneTypeNames) {
        const GameSceneProfile* pf = VersusScenes::Court(name);
        if (!pf) continue;
        // Each card stands centred on a page as wide as the screen.
        GameObject* page = UiKit::Rect(transform(), "Page " + pf->SceneName(), {0.5f, 0.5f}, {640, 600});
        ClassicScenePage* card = ClassicScenePage::Create(page->transform(), *pf);
        card->AddClickListener([this](const GameSceneProfile& court) {
            AudioAssistant::PlayButton();
            SelectScene(court);
        });
        // Both lists grow together: pages[i] is the card standing on cards[i]. That is what lets
        // OnPageChanged use the view's page index on pages.
        pages.push_back(card);
        cards.push_back(page);
    }
    pageView->InitPageWithList(cards);
    pageView->OnPageChanged = [this](int i) { OnPageChanged(i); };
    // At once, without the glide.
    pageView->SetPage(_pageIndex, true);
    // Called directly, so the page count is written at the start whether or not SetPage raises the
    // callback.
    OnPageChanged(_pageIndex);
    // The computer hand plays the court it was sent to.
    if (_pageIndex >= 0 && _pageIndex < static_cast<int>(pages.size()))
        _playTarget = pages[static_cast<std::size_t>(_pageIndex)]->playButton->gameObject()->AddComponent<BotTarget>();
}

void ClassicSelectPanel::Start() {}

void ClassicSelectPanel::Update() {
    // While the match panel covers the courts their Play cannot be pressed: the hand is not sent
    // looking for it under the panel every frame.
    if (_playTarget) {
        const bool covered = matchPanel && matchPanel->gameObject()->activeInHierarchy();
        // Acts when the two disagree: enabled while covered is switched off, disabled while
        // uncovered is switched on, and the other two cases are left alone.
        if (_playTarget->enabled() == covered) _playTarget->SetEnabled(!covered);
    }
    // Read in every frame, so a newly equipped ball shows without an event. With no current ball
    // the last picture and name stay.
    const BallProfile* ball = Ball::GetCurrentBall();
    if (!ball || !usingBall) return;
    usingBall->sprite = Sprites::Find("Sprite/Ball_" + std::to_string(ball->id));
    usingBall->color = usingBall->sprite ? glm::vec4(1.0f) : UiColor::Track;
    if (usingBallName) usingBallName->text = Localization::Text("Text/Versus/BALL") + ball->DisplayName();
}

// A missing player record is refused just like a short balance, and the match panel then stays as
// it was.
bool ClassicSelectPanel::SelectScene(const GameSceneProfile& p) {
    const GameMoney& fee = p.classicCfg.entryFee;
    // The fee is taken as the court loads; here the wallet only checks it and tells a short balance.
    if (!UserData::share || !UserData::share->CheckBalance(fee)) return false;
    if (matchPanel) {
        // The court is set before the panel goes active, so the panel does not appear with an
        // earlier court. The false marks the entry as one to be paid; VideoForFree passes true.
        matchPanel->SetScene(p, false);
        matchPanel->gameObject()->SetActive(true);
    }
    return true;
}

// Opens S1 whatever page is showing. The balance is not asked about, because the watched video
// takes the place of the fee.
void ClassicSelectPanel::VideoForFree() {
    const GameSceneProfile* s1 = VersusScenes::Court("S1");
    if (!s1 || !matchPanel) return;
    matchPanel->SetScene(*s1, true);
    matchPanel->gameObject()->SetActive(true);
}

// The type value is the page index, so value 2 means the third page. Before Build has run the
// index is merely stored, and Build then opens on it.
void ClassicSelectPanel::SetPage(const GameSceneProfile& p) {
    _pageIndex = static_cast<int>(p.type);
    if (pageView && _built) pageView->SetPage(_pageIndex, true);
}

// The index counts from 0 and the label from 1: index 0 of five pages reads "1 / 5". Cards on
// other pages turn to their fronts, so swiping back does not meet a rules side left open.
void ClassicSelectPanel::OnPageChanged(int index) {
    if (pageLabel) pageLabel->text = std::to_string(index + 1) + " / " + std::to_string(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (static_cast<int>(i) != index) pages[i]->TurnToFront();
}

}  // namespace swish
