/*
 * Runs small interface effects on a fresh engine with fixed frame times, so that distances, counts
 * and moments can be worked out by hand. Sounds are checked through the static mix buffer of
 * AudioAssistant: ListeningAudio stops it from emptying itself, Played counts and removes a name,
 * and MixWindowReset puts the shared state back for later tests. The engine comes first in a test,
 * since the scene objects are created in it. Components that start work when enabled are set up on
 * an inactive object and then switched on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioAssistant.h"
#include "platform/audio/AudioDevice.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Time.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "ui/CircularRolling.h"
#include "ui/CoinsAnimate.h"
#include "ui/ColorChangerVertex.h"
#include "ui/ImageLabel.h"
#include "ui/LockMask.h"
#include "ui/PageView.h"
#include "ui/TextAnimate.h"
#include "ui/UiKit.h"
#include "support/ScriptedPointer.h"
#include "support/TestEngine.h"

using namespace swish;

namespace {

// An audio player whose every sound is a silent stub and whose mix buffer is never emptied on its
// own, so tests can see what was asked to play (Played takes the names out again).
struct MixWindowReset {
    // The delay and the buffer are static and would carry over into the next test. Doing this in a
    // destructor covers a test that returns early from a failed ASSERT as well.
    ~MixWindowReset() {
        AudioAssistant::mixBufferClearDelay = 0.05f;
        AudioAssistant::mixBuffer.clear();
    }
};

// Needs a live engine, as it creates a scene object. Each known name gets one clip of 80 zero
// samples at 8000 Hz, 10 ms of silence, so a request by name finds a sound. The huge delay keeps
// names in the buffer until Played takes them.
AudioAssistant* ListeningAudio() {
    AudioDevice::SetSilent(true);
    AudioAssistant::mixBufferClearDelay = 1e9f;
    AudioAssistant::mixBuffer.clear();
    GameObject* go = GameObject::Create("audio");
    auto* a = go->AddComponent<AudioAssistant>();
    for (const std::string& n : AudioAssistant::SoundNames())
        a->sounds.push_back(Sound{n, {std::make_shared<AudioClip>(n, 1, 8000, std::vector<float>(80, 0.0f))}});
    return a;
}

// std::erase returns how many entries it removed, so a call reports only the plays since the
// previous call for that name. Adding up the results frame by frame therefore counts no play
// twice.
int Played(const std::string& name) {
    return static_cast<int>(std::erase(AudioAssistant::mixBuffer, name));
}

}  // namespace

TEST(CoinsAnimate, ClampsTheCountAndFliesEveryCoinToTheTarget) {
    test::TestEngine t;
    EXPECT_FLOAT_EQ(CoinsAnimate::Play(0, {0, 0, 0}, {4, 0, 0}, 5), 0.0f);  // none in the scene
    Resources::Register("Test/Coin", [](Transform* parent) { return GameObject::Create("coin", parent); });
    auto* coins = GameObject::Create("coins")->AddComponent<CoinsAnimate>();
    coins->coinTemplates = {"Test/Coin"};
    coins->mRate = 0.0f;  // one a frame

    struct Case {
        int asked;
        int flown;
    };
    // The count is held between 1 and 20: 50 becomes 20, 0 becomes 1, and 3 stays as it is.
    for (const Case c : {Case{50, 20}, Case{0, 1}, Case{3, 3}}) {
        const float time = CoinsAnimate::Play(0, {0, 0, 0}, {4, 0, 0}, c.asked);
        EXPECT_FLOAT_EQ(time, 2.0f);  // 4 units at 2 units a second
        int most = 0;
        // 400 frames of 0.02 s make 8 s. Twenty coins at one a frame are out after about 0.4 s,
        // well before the first one lands at 2 s, so the highest count seen equals the number
        // spawned. The rest of the time lets the last coin arrive.
        for (int f = 0; f < 400; ++f) {
            t.Step(1, 0.02f);
            most = std::max(most, static_cast<int>(coins->flyingCount()));
        }
        EXPECT_EQ(coins->transform()->childCount(), 0u) << c.asked;  // all arrived and were removed
        // All coins are out at once near the end of the spawning.
        EXPECT_EQ(most, c.flown) << c.asked;
    }
}

TEST(CoinsAnimate, AFlatSpeedCurveOfZeroStillMovesAtTheFloor) {
    test::TestEngine t;
    Resources::Register("Test/Coin", [](Transform* parent) { return GameObject::Create("coin", parent); });
    auto* coins = GameObject::Create("coins")->AddComponent<CoinsAnimate>();
    coins->coinTemplates = {"Test/Coin"};
    coins->mMoveSpeedCurve = [](float) { return 0.0f; };
    CoinsAnimate::Play(0, {0, 0, 0}, {2, 0, 0}, 1);  // 1 s of flight, at a tenth of the speed: 10 s
    t.Step(1, 0.02f);
    t.RunFor(5.0, 0.02f);
    ASSERT_EQ(coins->flyingCount(), 1u);
    // At a tenth of 2 units a second the coin covers 0.2 units a second, so about 5 s bring it to
    // x = 1, halfway. The next 5.2 s take it past the 10 s the flight needs.
    EXPECT_NEAR(coins->transform()->GetChild(0)->localPosition.x, 1.0f, 0.05f);
    t.RunFor(5.2, 0.02f);
    EXPECT_EQ(coins->flyingCount(), 0u);
}

TEST(TextAnimate, FadesAfterItsDelayAndHidesOrNeverFadesAtSpeedZero) {
    struct Case {
        float fadeSpeed;
        bool activeAfterTwoSeconds;
    };
    for (const Case c : {Case{0.0f, true}, Case{5.0f, false}}) {
        test::TestEngine t;
        Canvas* canvas = Canvas::Create("c");
        Text* text = UiKit::Label(canvas->transform(), "points", "+2", 32, {0.5f, 0.5f}, {100, 40});
        // Switched off while the component is added and its speeds are set, so that it starts with
        // these values when the object is shown.
        text->gameObject()->SetActive(false);
        auto* a = text->gameObject()->AddComponent<TextAnimate>();
        a->fadeSpeed = c.fadeSpeed;
        a->ySpeed = 1.0f;
        text->gameObject()->SetActive(true);
        t.RunFor(0.3, 0.02f);  // 15 steps: no fade yet
        EXPECT_FLOAT_EQ(text->color.a, 1.0f);
        // A step adds 0.02 x 100 x 1 = 2 units, 30 after 15 steps. The tolerance of 2.5 allows for
        // one step more or less.
        EXPECT_NEAR(text->transform()->localPosition.y, 0.3f * 100.0f, 2.5f);  // step x 100 x ySpeed per step
        t.RunFor(1.7, 0.02f);
        EXPECT_EQ(text->gameObject()->activeSelf(), c.activeAfterTwoSeconds) << c.fadeSpeed;
        if (!c.activeAfterTwoSeconds) {
            EXPECT_FLOAT_EQ(text->color.a, 1.0f);  // reset when hidden, ready for the next time
            text->gameObject()->SetActive(true);
            EXPECT_NEAR(text->transform()->localPosition.y, 0.0f, 1e-4f);  // back at its place
        }
    }
}

namespace {

// A horizontal pager of n pages, each as large as the 600 x 700 viewport, which records the page
// changes it reports. With n = 0 it starts empty, ready for InitGridPages.
struct Pages {
    Canvas* canvas = Canvas::Create("pages");
    ScrollRect* scroll = nullptr;
    PageView* view = nullptr;
    std::vector<int> changes;

    explicit Pages(int n) {
        GameObject* viewport = UiKit::Rect(canvas->transform(), "view", {0.5f, 0.5f}, {600, 700});
        viewport->AddComponent<UiImage>()->color = glm::vec4(0.0f);
        viewport->AddComponent<RectMask>();
        scroll = viewport->AddComponent<ScrollRect>();
        scroll->vertical = false;
        // Without inertia the content does not coast after the release, so where it comes to rest
        // is the page view's doing.
        scroll->inertia = false;
        GameObject* content = UiKit::Rect(viewport->transform(), "content", {0.0f, 0.5f}, {600, 700});
        content->AddComponent<LayoutGroup>();
        scroll->content = content->GetComponent<RectTransform>();
        view = viewport->AddComponent<PageView>();
        view->rect = scroll;
        view->content = scroll->content;
        view->delay = 0.0f;
        // The callback holds this, so a Pages object must stay in place and alive for as long as
        // its pages can change.
        view->OnPageChanged = [this](int i) { changes.push_back(i); };
        std::vector<GameObject*> list;
        for (int i = 0; i < n; ++i) list.push_back(UiKit::Box(canvas->transform(), "page", {0.5f, 0.5f}, {600, 700})->gameObject());
        view->InitPageWithList(list);
    }
};

}  // namespace

TEST(PageView, SwipesMoveOnePageAndSmallOnesSnapBack) {
    test::TestEngine t;
    test::ScriptedPointer pointer(t.engine);
    MixWindowReset reset;
    ListeningAudio();
    Pages p(3);
    // Page i rests at i / (n - 1) of the scroll range. Three pages of 600 are 1800 wide and the
    // viewport shows 600, which leaves 1200 to scroll and puts the middle page at 0.5.
    EXPECT_EQ(p.view->posList, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    t.Step(30);

    pointer.Drag({320, 480}, {300, 480}, 4);  // 20 px of 1200 scrollable: under 0.05
    t.Step(6, 0.06f);
    EXPECT_EQ(p.view->currentPageIndex, 0);
    EXPECT_TRUE(p.changes.empty());
    EXPECT_EQ(Played("Slider"), 0);  // no page change, no sound
    t.Step(60);
    EXPECT_NEAR(p.scroll->horizontalNormalizedPosition(), 0.0f, 0.01f);

    // 300 px of 1200 is 0.25 of the range, well over the 0.05 that turns a page. The release comes
    // 0.14 s after the press, so the nine frames of 0.06 s below cover the whole drag.
    pointer.Drag({500, 480}, {200, 480}, 6);  // a real swipe to the left: the next page
    int sliders = 0;
    for (int i = 0; i < 9; ++i) {
        t.Step(1, 0.06f);
        sliders += Played("Slider");
    }
    EXPECT_EQ(p.view->currentPageIndex, 1);
    EXPECT_EQ(p.changes, std::vector<int>{1});
    EXPECT_EQ(sliders, 1);
    t.Step(120);
    EXPECT_NEAR(p.scroll->horizontalNormalizedPosition(), 0.5f, 0.01f);
    EXPECT_NEAR(p.view->pageList[1]->transform()->localScale.x, 1.0f, 1e-3f);
    // Pages other than the current one shrink to 0.9.
    EXPECT_NEAR(p.view->pageList[0]->transform()->localScale.x, 0.9f, 1e-3f);

    // Jumping without a glide; asking for the page already shown changes nothing.
    p.view->SetPage(2, true);
    EXPECT_NEAR(p.scroll->horizontalNormalizedPosition(), 1.0f, 1e-3f);
    // Page 2 is already current, so no second change is reported, even though this call asks for a
    // glide.
    p.view->SetPage(2, false);
    EXPECT_EQ(p.changes, (std::vector<int>{1, 2}));
    p.view->NextPage();  // already the last
    EXPECT_EQ(p.view->currentPageIndex, 2);
    p.view->PrePage();
    EXPECT_EQ(p.view->currentPageIndex, 1);
}

TEST(PageView, OnePageSitsAtTheStartAndGridPagesAreMadeAsTheyAreReached) {
    test::TestEngine t;
    MixWindowReset reset;
    ListeningAudio();
    Pages one(1);
    // A single page has no range to divide, so its only position is 0.
    EXPECT_EQ(one.view->posList, std::vector<float>{0.0f});

    Pages grid(0);
    Resources::Register("Test/Cell", [](Transform* parent) { return UiKit::Rect(parent, "cell", {0, 1}, {100, 100}); });
    grid.view->defGrid = "Test/Cell";
    grid.view->row = 2;
    grid.view->column = 3;
    std::vector<int> filled;
    grid.view->CreateItemCall = [&](GameObject*, int i) { filled.push_back(i); };
    grid.view->InitGridPages(20);  // 6 a page: 4 pages
    EXPECT_EQ(grid.view->maxPageNum, 4);
    // Two pages are built at the start, and moving to a page builds the one after it. The cells go
    // 12, 18, then 20, because the fourth page holds only items 18 and 19.
    EXPECT_EQ(grid.view->createPage, 2);
    EXPECT_EQ(filled.size(), 12u);
    grid.view->SetPage(1, false);
    EXPECT_EQ(grid.view->createPage, 3);
    grid.view->SetPage(2, false);
    EXPECT_EQ(grid.view->createPage, 4);
    EXPECT_EQ(filled.size(), 20u);
    EXPECT_EQ(filled.back(), 19);
}

TEST(CircularRolling, RollsWithTicksThenStopsOnTheDefaultHead) {
    test::TestEngine t;
    MixWindowReset reset;
    ListeningAudio();
    Canvas* canvas = Canvas::Create("c");
    GameObject* list = UiKit::Rect(canvas->transform(), "faces", {0.5f, 0.5f}, {120, 120});
    list->AddComponent<RectMask>();
    auto* scroll = list->AddComponent<ScrollRect>();
    GameObject* content = UiKit::Rect(list->transform(), "content", {0.5f, 1.0f}, {120, 1200});
    scroll->content = content->GetComponent<RectTransform>();
    scroll->horizontal = false;
    GameObject* head = UiKit::Rect(canvas->transform(), "head", {0.5f, 0.5f}, {120, 120});
    GameObject* go = UiKit::Rect(canvas->transform(), "rolling", {0.5f, 0.5f}, {10, 10});
    // Rolling begins when the object is enabled, so the scroll view, the head and the callback
    // have to be in place before that.
    go->SetActive(false);
    auto* r = go->AddComponent<CircularRolling>();
    r->scrollView = scroll;
    r->defaultHead = head;
    bool effect = false;
    r->matchEffect = [&] { effect = true; };
    go->SetActive(true);
    EXPECT_FALSE(head->activeSelf());
    EXPECT_TRUE(r->isRolling);
    // Takes in a tick played on enabling, before the first frame has run.
    int ticks = Played("SearchingRivalStart");
    float lowest = 1.0f;
    for (int i = 0; i < 49; ++i) {  // 2.94 s
        t.Step(1, 0.06f);
        ticks += Played("SearchingRivalStart");
        lowest = std::min(lowest, scroll->verticalNormalizedPosition());
    }
    EXPECT_FALSE(r->matchOver);
    EXPECT_LT(lowest, 0.5f);        // it scrolls down and wraps to the top
    EXPECT_GE(ticks, 6);            // every 0.43 s
    EXPECT_LE(ticks, 8);
    // Three more frames bring the clock to 3.12 s, so the roll must end between 2.94 s and there.
    // The end swaps the rolling list for the head and calls matchEffect.
    t.Step(3, 0.06f);
    EXPECT_TRUE(r->matchOver);
    EXPECT_TRUE(effect);
    EXPECT_TRUE(head->activeSelf());
    EXPECT_FALSE(list->activeSelf());
}

TEST(SmallEffects, LockMaskImageLabelAndColourCycling) {
    test::TestEngine t;
    Canvas* canvas = Canvas::Create("c");
    int level = 3;
    // The function is static and refers to the local level, so it is replaced further down, before
    // level goes out of scope.
    LockMask::playerLevel = [&] { return level; };
    GameObject* go = UiKit::Rect(canvas->transform(), "lock", {0.5f, 0.5f}, {100, 100});
    auto* lock = go->AddComponent<LockMask>();
    lock->mask = UiKit::Rect(go->transform(), "mask", {0.5f, 0.5f}, {100, 100});
    lock->lockLabel = UiKit::Label(go->transform(), "lv", "", 20, {0.5f, 0.5f}, {100, 30});
    lock->unlockLv = 5;
    t.Step(2);
    EXPECT_EQ(lock->lockLabel->text, "LV.5");
    EXPECT_TRUE(lock->mask->activeSelf());
    // Reaching the unlock level exactly is enough; the mask goes on the next frame.
    level = 5;
    t.Step();
    EXPECT_FALSE(lock->mask->activeSelf());
    LockMask::playerLevel = [] { return 1; };

    auto* label = go->AddComponent<ImageLabel>();
    label->label = lock->lockLabel;
    label->image = UiKit::Shape(go->transform(), "icon", {0, 0.5f}, {10, 10}, glm::vec4(1.0f));
    auto pic = std::make_shared<Image>();
    pic->width = 48;
    pic->height = 32;
    pic->rgba.assign(48 * 32 * 4, 255);
    label->sprites = {Sprite::Whole(pic)};
    label->SetText("1,200", 3);  // no such picture: the text changes, the picture stays
    EXPECT_EQ(label->label->text, "1,200");
    EXPECT_FALSE(label->image->sprite);
    // Setting a picture also resizes the image to the picture's own pixels, here from 10 x 10 to
    // 48 x 32.
    label->SetImage(0);
    EXPECT_EQ(label->image->rectTransform()->sizeDelta, glm::vec2(48, 32));

    auto* cycle = GameObject::Create("glow")->AddComponent<ColorChangerVertex>();
    // The colours depend on a vertex's distance from the origin: (3, 4) lies at 5, which gives the
    // 5.0f in the red and green checks, and the first vertex lies at 0, so its blue depends on
    // time alone.
    cycle->mesh->positions = {{0, 0, 0}, {3, 4, 0}};
    t.Step();
    // Read after the step, so it is the time that frame used for the colours.
    const float time = static_cast<float>(Time::timeSinceLevelLoad);
    ASSERT_EQ(cycle->mesh->colors.size(), 2u);
    EXPECT_NEAR(cycle->mesh->colors[1].r, std::abs(std::sin(time + 5.0f)), 1e-4f);
    EXPECT_NEAR(cycle->mesh->colors[1].g, std::abs(std::sin(5.0f + 0.45f * time)), 1e-4f);
    EXPECT_NEAR(cycle->mesh->colors[0].b, std::abs(std::sin(1.2f * time)), 1e-4f);
}
