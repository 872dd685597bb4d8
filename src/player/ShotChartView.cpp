/*
 * Builds the shot chart's widget and the button that switches a box between its statistics and the
 * chart. ShotChartView stacks a caption, a painted picture with one text per grid cell, and a
 * colour legend; Show fills the texts and repaints the picture when the data differs from what was
 * last painted. ShotChartSwitch lays a cover holding such a view over the box and shows or hides
 * that cover. Cell geometry comes from ShotChartGrid and colours from ShotChartColour, so picture,
 * texts and legend agree.
 */
#include "player/ShotChartView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Painting.h"
#include "art/ShotChartArt.h"
#include "platform/l10n/Localization.h"
#include "audio/AudioAssistant.h"
#include "platform/render/Presentation.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

constexpr float k_CaptionHeight = 30.0f;
constexpr float k_LegendHeight = 30.0f;
constexpr float k_Gap = 4.0f;

std::string T(const std::string& key) { return Localization::Text("Text/Profile/" + key); }

// Replaces the first occurrence only; a text without the placeholder comes back unchanged, so a
// translation may leave one out.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    if (const auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// Hands the counting grid's dimensions to the painter, so a change to ShotChartGrid reaches the
// picture, its proportions and the cell texts together.
art::ShotChartLayout Layout() {
    art::ShotChartLayout l;
    l.columns = ShotChartGrid::k_Columns;
    l.rows = ShotChartGrid::k_Rows;
    l.halfWidth = ShotChartGrid::k_HalfWidth;
    l.depth = ShotChartGrid::k_Depth;
    return l;
}

float PictureHeight(float width) {
    const art::ShotChartLayout l = Layout();
    return std::round(width * l.height() / l.width());
}

// The legend's colour scale, painted once.
const Sprite& ScaleSprite() {
    static const Sprite sprite = [] {
        // Each column of pixels is coloured as a tally out of 100 shots: at u = 0.25 that is 25
        // made and 75 missed. Going through ShotChartColour keeps the legend in step with the
        // cells if the colours change.
        auto image = art::Paint(160, 12, [](float u, float) {
            ShotTally t;
            t.made = static_cast<int>(std::lround(u * 100.0f));
            t.missed = 100 - t.made;
            return ShotChartColour(t);
        });
        return Sprite::Whole(image, "ShotChartScale");
    }();
    return sprite;
}

}  // namespace

std::string ShotChartHistoryCaption(int matches, int shots) {
    // Only exactly one match takes the singular text; zero matches use the general one.
    const std::string key = matches == 1 ? "CHART_HISTORY_ONE" : "CHART_HISTORY";
    return Replace(Replace(T(key), "{0}", std::to_string(matches)), "{1}", FormatN0(shots));
}

std::string ShotChartMatchCaption(int shots) { return Replace(T("CHART_MATCH"), "{0}", FormatN0(shots)); }

float ShotChartView::Height(float width) { return k_CaptionHeight + k_Gap + PictureHeight(width) + k_Gap + k_LegendHeight; }

// The inverse of Height. Height(0) is the part that does not scale, 30 + 4 + 4 + 30 = 68, so a
// height of 368 leaves 300 for the picture. The width is rounded down so the chart does not
// outgrow the room, and a height under 68 gives 0.
float ShotChartView::WidthFor(float height) {
    const art::ShotChartLayout l = Layout();
    return std::max(0.0f, std::floor((height - Height(0.0f)) * l.width() / l.height()));
}

// Builds the whole widget with empty caption and cell texts; Show must be called to fill them and
// to paint the picture.
ShotChartView* ShotChartView::Create(Transform* parent, const std::string& name, float width, glm::vec2 pos) {
    GameObject* go = UiKit::Rect(parent, name, {0.5f, 1.0f}, {width, Height(width)}, pos);
    auto* v = go->AddComponent<ShotChartView>();
    v->_width = width;
    Transform* t = go->transform();
    v->caption = UiKit::FitLabel(t, "Caption", "", UiType::Small, {0.5f, 1.0f}, {width, k_CaptionHeight}, {0, 0},
                                 TextAnchor::MiddleLeft, UiColor::TextSecondary, true);

    const float pictureHeight = PictureHeight(width);
    const float top = -(k_CaptionHeight + k_Gap);
    v->picture = UiKit::Shape(t, "Picture", {0.5f, 1.0f}, {width, pictureHeight}, UiColor::Text, 0.0f, {0, top});
    v->picture->raycastTarget = false;
    const art::ShotChartLayout l = Layout();
    for (int i = 0; i < ShotChartGrid::k_Cells; ++i) {
        // Uv gives the cell's centre as a fraction of the picture. The text's corner is that point
        // less half a cell, with y negated because positions run downwards from the top-left
        // anchor. The 2 pixel offset and the size less 4 leave a margin of 2 on each side.
        const glm::vec2 uv = l.Uv(ShotChartGrid::CellCentre(i));
        const glm::vec2 cell{width * ShotChartGrid::k_CellWidth / l.width(), pictureHeight * ShotChartGrid::k_CellDepth / l.height()};
        Text* text = UiKit::Label(v->picture->transform(), "Cell_" + std::to_string(i), "", 17, {0.0f, 1.0f}, cell - 4.0f,
                                  {uv.x * width - cell.x * 0.5f + 2.0f, -(uv.y * pictureHeight - cell.y * 0.5f) - 2.0f},
                                  TextAnchor::MiddleCenter, HexColor(0x0B132B), true);
        text->bestFit = true;
        text->minFontSize = 10;
        text->lineSpacing = 0.9f;
        text->raycastTarget = false;
        // The index is the cell number from ShotChartGrid, which Show uses to pair texts with
        // tallies.
        v->cellTexts[i] = text;
    }
    // Created after the cell texts, and shown by Show only while the data has no shots.
    v->emptyText = UiKit::Label(v->picture->transform(), "Empty", T("CHART_EMPTY"), UiType::Body, {0.5f, 0.5f},
                                {width - 80.0f, 90.0f}, {0, -pictureHeight * 0.12f}, TextAnchor::MiddleCenter, UiColor::Text,
                                true);
    v->emptyText->dropShadow = true;

    // The legend: the colour scale from none to every shot made, and grey for no shots.
    GameObject* legend = UiKit::Rect(t, "Legend", {0.5f, 0.0f}, {width, k_LegendHeight}, {0, 0});
    Transform* lt = legend->transform();
    // The scale gives way on a narrow chart, and the words get smaller, so they keep apart.
    const bool narrow = width < 470.0f;
    const int size = narrow ? UiType::Small - 4 : UiType::Small;
    const float zeroWidth = narrow ? 36.0f : 44.0f;
    // A 600 wide chart gets the full 160 scale and a 470 wide one gets 90; below 470 the narrow
    // rule applies, so a width of 300 gives 60.
    const float scaleWidth = narrow ? std::clamp(width - 240.0f, 50.0f, 80.0f) : std::clamp(width - 380.0f, 80.0f, 160.0f);
    const float noShotsWidth = narrow ? 76.0f : 140.0f;
    UiKit::Label(lt, "Zero", "0%", size, {0.0f, 0.5f}, {zeroWidth, 30}, {0, 0}, TextAnchor::MiddleLeft, UiColor::TextSecondary);
    UiImage* scale = UiKit::Shape(lt, "Scale", {0.0f, 0.5f}, {scaleWidth, 12}, UiColor::Text, 6.0f, {zeroWidth, 0});
    scale->sprite = ScaleSprite();
    const float hundredLeft = zeroWidth + scaleWidth + 8.0f;
    // The label takes what is left between the scale and the grey swatch, up to 180. At a width of
    // 300 it starts at 36 + 60 + 8 = 104 and gets 300 - 104 - 76 - 30 = 90.
    UiKit::FitLabel(lt, "Hundred", "100% " + T("CHART_MADE"), size, {0.0f, 0.5f},
                    {std::min(180.0f, width - hundredLeft - noShotsWidth - 30.0f), 30}, {hundredLeft, 0}, TextAnchor::MiddleLeft,
                    UiColor::TextSecondary);
    // An empty tally yields the same grey that cells without shots are painted with.
    const ShotTally none;
    UiKit::Shape(lt, "NoShots", {1.0f, 0.5f}, {18, 18}, ShotChartColour(none), 4.0f, {-(noShotsWidth + 8.0f), 0});
    UiKit::FitLabel(lt, "NoShotsLabel", T("CHART_NO_SHOTS"), size, {1.0f, 0.5f}, {noShotsWidth, 30}, {0, 0},
                    TextAnchor::MiddleLeft, UiColor::TextSecondary);
    return v;
}

// Three made of seven gives "43%" over a smaller "3/7"; halves round up, so one of eight reads
// 13%. A cell without shots stays blank, which keeps it apart from a 0% cell.
std::string ShotChartView::CellText(const ShotTally& t) {
    if (t.empty()) return {};
    const int percent = static_cast<int>(std::lround(t.rate() * 100.0f));
    return std::to_string(percent) + "%\n<size=13>" + FormatN0(t.made) + "/" + FormatN0(t.shots()) + "</size>";
}

void ShotChartView::Show(const ShotChartData& data, const std::string& what) {
    if (caption) caption->text = what;
    for (int i = 0; i < ShotChartGrid::k_Cells; ++i)
        if (cellTexts[i]) cellTexts[i]->text = CellText(data.at(i));
    if (emptyText) emptyText->gameObject()->SetActive(data.empty());
    // Texts are cheap and set at every call, while painting is skipped when the picture already
    // shows this data. Both tests are needed: _shown may hold data that was never painted.
    if (_painted && data == _shown) return;
    _shown = data;
    // The picture is only there to be looked at: without a window it waits until someone can.
    _painted = picture && FramesShown();
    if (!_painted) return;
    std::vector<glm::vec4> colours(ShotChartGrid::k_Cells);
    for (int i = 0; i < ShotChartGrid::k_Cells; ++i) colours[i] = ShotChartColour(data.at(i));
    // Painted at twice the layout's size, so it stays sharp on a large window.
    const int pixels = static_cast<int>(std::lround(std::max(_width, 64.0f) * 2.0f));
    picture->sprite = Sprite::Whole(art::PaintShotChart(Layout(), colours, pixels), "ShotChart");
    picture->color = UiColor::Text;
}

ShotChartSwitch* ShotChartSwitch::Create(Transform* box, float boxWidth, float coverTop, float coverHeight) {
    GameObject* holder = UiKit::Rect(box, "ShotChartSwitch", {0.5f, 1.0f}, {boxWidth, 1.0f}, {0, 0});
    auto* s = holder->AddComponent<ShotChartSwitch>();
    UiImage* cover = UiKit::Shape(box, "ShotChartCover", {0.5f, 1.0f}, {boxWidth - 24.0f, coverHeight}, HexColor(0x0B132B),
                                  18.0f, {0, -coverTop});
    s->cover = cover->gameObject();
    // The chart is as wide as the box allows, less 56, unless the cover's height limits it first.
    // A cover 600 high leaves 600 - 24 - 68 = 508 for the picture, which allows a width of about
    // 840.
    const float width = std::min(boxWidth - 56.0f, (coverHeight - 24.0f - ShotChartView::Height(0.0f)) * 15.0f / 9.075f);
    s->view = ShotChartView::Create(cover->transform(), "MatchChart", width, {0, -12});
    s->cover->SetActive(false);
    // On the box itself, after the cover, so it stays on top of it.
    s->button = UiKit::MakeButton(box, "ShotChartButton", "", ButtonKind::Secondary, {1.0f, 1.0f}, {96, 88}, {-16, -16});
    s->icon = UiKit::Icon(s->button->transform(), "", 30, {0.5f, 0.5f}, {0, 12});
    s->label = UiKit::Label(s->button->transform(), "Label", "", 15, {0.5f, 0.0f}, {92, 26}, {0, 8}, TextAnchor::MiddleCenter,
                            UiColor::Text, true);
    // The handler holds a plain pointer to the switch, so the button must not outlive it; both
    // hang under the same box.
    s->button->onClick.Add([s] {
        AudioAssistant::PlayButton();
        s->SetChartShown(!s->chartShown());
    });
    // The icon and label were made with empty texts, and this call gives them their first content.
    s->SetChartShown(false);
    return s;
}

// New match data puts the box back to its statistics, even if the chart was open before.
void ShotChartSwitch::Show(const ShotChartData& match) {
    if (view) view->Show(match, ShotChartMatchCaption(match.shots()));
    SetChartShown(false);
}

void ShotChartSwitch::SetChartShown(bool shown) {
    if (cover) cover->SetActive(shown);
    // The court's grid while the statistics show, their list while the chart does.
    if (icon) icon->text = shown ? "\xEF\x80\xBA" : "\xEF\x80\x8A";
    // The label names what a tap leads to, not what is on view: the statistics while the chart is
    // shown, the chart otherwise.
    if (label) label->text = T(shown ? "CHART_STATS" : "CHART_BUTTON");
}

// The cover's active state is the only record of the mode, so there is no separate flag to keep in
// step; without a cover the answer is false.
bool ShotChartSwitch::chartShown() const { return cover && cover->activeSelf(); }

}  // namespace swish
