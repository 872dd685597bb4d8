/*
 * Scrolls horizontally between pages, one index deciding which is current. A finished swipe or
 * SetPage passes the new index through ApplyIndex, then takes the scroll target from posList and
 * rescales the pages; Update glides towards that target while isDrag is false. Pages are either
 * handed in or built as grids, a further grid page being made when the last existing one is
 * reached.
 */
#include "ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioAssistant.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/LayoutGroup.h"

namespace swish {

// Update leaves the scroll position alone until `delay` seconds after this moment.
void PageView::Start() { startime = static_cast<float>(Time::unscaledTime); }

void PageView::AddPage(GameObject* page) {
    if (!page || !content) return;
    page->SetActive(true);
    page->transform()->SetParent(content->transform(), false);
    page->transform()->localScale = glm::vec3(scale, scale, 1.0f);
    page->transform()->localPosition = glm::vec3(0.0f);
    pageList.push_back(page);
    // Must come before UpdatePositions, which takes its page count from createPage.
    createPage = static_cast<int>(pageList.size());
    UpdatePositions();
}

// Spreads the pages evenly over the scroll range: three sit at 0, 0.5 and 1. Adding a fourth moves
// the middle ones to 1/3 and 2/3, so a target read earlier goes stale.
void PageView::UpdatePositions() {
    const int n = createPage;
    posList.clear();
    // One page has nowhere to scroll: it sits at the start rather than at 0 / 0.
    for (int i = 0; i < n; ++i) posList.push_back(n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f);
    if (content)
        if (auto* layout = content->GetComponent<LayoutGroup>()) layout->Rebuild();
}

void PageView::InitPageWithList(const std::vector<GameObject*>& pages) {
    _grid = false;
    maxPageNum = static_cast<int>(pages.size());
    for (GameObject* p : pages) AddPage(p);
    ScalePages();
}

// Until AddPage raises it, createPage is the index of the page being built. With 2 rows of 3 and
// 10 items, page 1 starts at item 6 and holds four.
void PageView::CreateGridPage() {
    if (!content) return;
    GameObject* page = GameObject::Create("Page " + std::to_string(createPage + 1));
    EnsureRect(page)->sizeDelta = pageSize;
    const int perPage = std::max(1, row * column);
    const int first = createPage * perPage;
    const glm::vec2 cell = pageSize / glm::vec2(static_cast<float>(std::max(1, column)), static_cast<float>(std::max(1, row)));
    for (int k = 0; k < perPage && first + k < maxPageGridNum; ++k) {
        GameObject* item = defGrid.empty() ? nullptr : Resources::Instantiate(defGrid, page->transform());
        // A failed item leaves its cell empty and the others keep their places, but gridList then
        // no longer lines up with item indices.
        if (!item) continue;
        const int r = k / std::max(1, column), c = k % std::max(1, column);
        RectTransform* rt = EnsureRect(item);
        rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
        rt->pivot = {0.5f, 0.5f};
        // Measured from the page's top left corner to the cell's centre, y downwards being
        // negative. On a 560 by 640 page of 2 by 2, item 3 lands at (420, -480).
        rt->SetAnchoredPosition({cell.x * (c + 0.5f), -cell.y * (r + 0.5f)});
        gridList.push_back(item);
        if (CreateItemCall) CreateItemCall(item, first + k);
    }
    AddPage(page);
}

void PageView::InitGridPages(int itemCount) {
    _grid = true;
    maxPageGridNum = std::max(0, itemCount);
    const int perPage = std::max(1, row * column);
    // Rounds up: 13 items at 6 a page need 3 pages. No items still gives one empty page.
    maxPageNum = std::max(1, (maxPageGridNum + perPage - 1) / perPage);
    CreateGridPage();
    if (maxPageNum > 1) CreateGridPage();
    ScalePages();
}

void PageView::Update() {
    if (!rect || isDrag || posList.empty()) return;
    if (Time::unscaledTime - startime < delay) return;
    const float now = rect->horizontalNormalizedPosition();
    // Each frame covers a share of what is left, 0.2 at 0.05 s and smooting 4; the cap at 1 stops
    // a long frame from overshooting.
    const float k = std::min(1.0f, Time::deltaTime * smooting);
    rect->SetHorizontalNormalizedPosition(now + (targethorizontal - now) * k);
}

void PageView::OnBeginDrag(PointerEventData&) {
    isDrag = true;
    if (rect) _beginPos = rect->horizontalNormalizedPosition();
}

void PageView::OnEndDrag(PointerEventData&) {
    if (!rect || posList.empty()) return;
    // A share of the whole scroll range, not of a page: with three pages, 0.05 is a tenth of the
    // way to the next. A shorter swipe keeps the index and glides back.
    const float offset = rect->horizontalNormalizedPosition() - _beginPos;
    int index = currentPageIndex;
    if (offset > 0.05f)
        ++index;
    else if (offset < -0.05f)
        --index;
    // Past either end the view is left where it was released (the scroll view springs it back).
    if (index < 0 || index >= static_cast<int>(posList.size())) return;
    // Comes before posList is read, since it may add a page and so move every position.
    ApplyIndex(index);
    targethorizontal = posList[static_cast<std::size_t>(currentPageIndex)];
    isDrag = false;
    ScalePages();
}

// An index out of range is clamped to the nearest end. With `drag` true the view jumps there at
// once and isDrag stays set, which keeps Update from gliding.
void PageView::SetPage(int index, bool drag) {
    if (pageList.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(posList.size()) - 1);
    ApplyIndex(index);
    targethorizontal = posList[static_cast<std::size_t>(currentPageIndex)];
    isDrag = drag;
    ScalePages();
    if (drag && rect) rect->SetHorizontalNormalizedPosition(targethorizontal);
}

void PageView::PrePage() {
    if (currentPageIndex > 0) SetPage(currentPageIndex - 1, false);
}

void PageView::NextPage() {
    if (currentPageIndex + 1 < static_cast<int>(posList.size())) SetPage(currentPageIndex + 1, false);
}

void PageView::ApplyIndex(int index) {
    if (index == currentPageIndex) return;
    AudioAssistant::Shot("Slider", -1);
    currentPageIndex = index;
    if (OnPageChanged) OnPageChanged(index);
    // Keeps one page ahead to swipe to: with 2 of 3 made, reaching index 1 builds the third.
    // OnPageChanged has already run by then.
    if (_grid && index == createPage - 1 && createPage < maxPageNum) CreateGridPage();
}

void PageView::ScalePages() {
    for (std::size_t i = 0; i < pageList.size(); ++i) {
        GameObject* p = pageList[i];
        if (!p || p->destroyed()) continue;
        const float s = static_cast<int>(i) == currentPageIndex ? 1.0f : scale;
        // Stops the page's earlier tween first, so that two quick page changes do not leave two
        // tweens pulling at one scale.
        if (i < _scaling.size() && _scaling[i]) _scaling[i]->Kill();
        _scaling.resize(std::max(_scaling.size(), i + 1));
        _scaling[i] = DOScale(p->transform(), glm::vec3(s, s, 1.0f), 0.2f)->SetUpdate(true);
    }
}

}  // namespace swish
