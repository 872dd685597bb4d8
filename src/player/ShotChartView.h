// The shot chart on screen: the painted half court with each cell's make rate and shots written
// in it, and a legend (the colour scale, and grey for no shots). Shown on the profile page over
// the stored history and on a result screen for the match just played.
#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "player/ShotChart.h"

namespace swish {

class Button;
class GameObject;
class Text;
class Transform;
class UiImage;

class ShotChartView : public Behaviour {
public:
    UiImage* picture = nullptr;
    Text* caption = nullptr;  // above the picture: what the chart counts
    Text* emptyText = nullptr;
    std::array<Text*, ShotChartGrid::k_Cells> cellTexts{};

    // A chart `width` wide (its height follows the court) anchored at the top centre of `parent`
    // at `pos`, with its caption above and the legend below.
    static ShotChartView* Create(Transform* parent, const std::string& name, float width, glm::vec2 pos);
    // The height Create's chart takes for a width, caption and legend included.
    static float Height(float width);
    // The widest chart whose whole height is at most `height`.
    static float WidthFor(float height);

    // Paints `data`; `what` becomes the caption.
    void Show(const ShotChartData& data, const std::string& what);
    const ShotChartData& shown() const { return _shown; }
    // A cell's text ("58%\n7/12"), empty for a cell without shots.
    static std::string CellText(const ShotTally& t);

private:
    ShotChartData _shown;
    float _width = 0.0f;
    bool _painted = false;
};

// A result screen's chart of the match just played, behind a switch in the corner of its box: a
// tap covers the statistics with the chart, another shows them again. Each result starts on the
// statistics.
class ShotChartSwitch : public Behaviour {
public:
    Button* button = nullptr;
    Text* icon = nullptr;
    Text* label = nullptr;
    GameObject* cover = nullptr;  // the chart on a panel over the statistics
    ShotChartView* view = nullptr;

    // The switch at the top right of `box`; the cover spans `coverHeight` from `coverTop` down.
    static ShotChartSwitch* Create(Transform* box, float boxWidth, float coverTop, float coverHeight);
    // A new result: its match's shots, the statistics in front.
    void Show(const ShotChartData& match);
    void SetChartShown(bool shown);
    bool chartShown() const;
};

// The captions: "Last 5 matches · 120 shots", "This match · 14 shots".
std::string ShotChartHistoryCaption(int matches, int shots);
std::string ShotChartMatchCaption(int shots);

}  // namespace swish
