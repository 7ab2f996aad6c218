#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace bh {

BH_REFLECT(GridLayoutGroup) {
    b.Field("cellSize", &GridLayoutGroup::cellSize);
    b.Field("spacing", &GridLayoutGroup::spacing);
    b.Field("paddingLeft", &GridLayoutGroup::paddingLeft);
    b.Field("paddingRight", &GridLayoutGroup::paddingRight);
    b.Field("paddingTop", &GridLayoutGroup::paddingTop);
    b.Field("paddingBottom", &GridLayoutGroup::paddingBottom);
    b.Field("columns", &GridLayoutGroup::columns);
    b.Field("centerRows", &GridLayoutGroup::centerRows);
    b.Field("fitHeight", &GridLayoutGroup::fitHeight);
}

int GridLayoutGroup::columnsFor(float width) const {
    if (columns > 0) return columns;
    const float room = width - paddingLeft - paddingRight + spacing.x;
    return std::max(1, static_cast<int>(std::floor(room / (cellSize.x + spacing.x))));
}

void GridLayoutGroup::Arrange(RectTransform& self) {
    std::vector<RectTransform*>& cells = cells_;
    cells.clear();
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf()) continue;
        if (auto* rt = go->GetComponent<RectTransform>()) cells.push_back(rt);
    }
    const int n = static_cast<int>(cells.size());
    const UiRect before = self.rect();
    const int cols = columnsFor(before.width);
    const int rows = (n + cols - 1) / cols;
    if (fitHeight) {
        const float h = paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y +
                        static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
        self.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
    }
    const UiRect r = self.rect();
    const float rowWidth =
        static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    const float inner = r.width - paddingLeft - paddingRight;
    const float left =
        paddingLeft + (centerRows ? std::max(0.0f, (inner - rowWidth) * 0.5f) : 0.0f);
    for (int i = 0; i < n; ++i) {
        RectTransform* c = cells[i];
        const int row = i / cols, col = i % cols;
        c->anchorMin = c->anchorMax = {0, 1};
        c->sizeDelta = cellSize;
        const float x =
            left + static_cast<float>(col) * (cellSize.x + spacing.x) + cellSize.x * c->pivot.x;
        const float y = -paddingTop - static_cast<float>(row) * (cellSize.y + spacing.y) -
                        cellSize.y * (1 - c->pivot.y);
        c->SetAnchoredPosition({x, y});
    }
}

}  // namespace bh
