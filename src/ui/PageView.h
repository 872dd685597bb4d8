// A horizontal paged view (court selection): swiping moves one page at a time, the chosen page is
// shown full size and the others slightly smaller, and the view glides to the chosen page. Pages
// may be given, or made on demand as grids of items.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"

namespace swish {

class PageView : public Behaviour, public IBeginDragHandler, public IEndDragHandler {
public:
    ScrollRect* rect = nullptr;
    int currentPageIndex = 0;
    float targethorizontal = 0.0f;
    bool isDrag = false;
    float _beginPos = 0.0f;
    float startime = 0.0f;
    float delay = 0.5f;
    int maxPageNum = 0;
    int createPage = 0;
    std::vector<GameObject*> pageList;
    std::vector<float> posList;
    std::function<void(int)> OnPageChanged;
    float smooting = 4.0f;
    float scale = 0.9f;
    RectTransform* content = nullptr;

    // Grid pages: `row` x `column` items per page, each made from `defGrid` and filled by
    // CreateItemCall(item, index of the item overall).
    std::string defGrid;
    int row = 1;
    int column = 1;
    int maxPageGridNum = 0;  // items in all
    std::vector<GameObject*> gridList;
    std::function<void(GameObject*, int)> CreateItemCall;
    glm::vec2 pageSize{560.0f, 640.0f};

    void InitPageWithList(const std::vector<GameObject*>& pages);
    // Pages of a grid of `itemCount` items; the first two are made now, the rest as they are reached.
    void InitGridPages(int itemCount);
    void SetPage(int index, bool drag);
    const std::vector<GameObject*>& GetPageList() const { return pageList; }
    void PrePage();
    void NextPage();

    void Start() override;
    void Update() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    void AddPage(GameObject* page);
    void CreateGridPage();
    void UpdatePositions();
    void ApplyIndex(int index);
    void ScalePages();
    bool _grid = false;
    std::vector<TweenPtr> _scaling;  // each page's running scale tween
};

}  // namespace swish
