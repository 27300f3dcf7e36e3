#include "script/map/path_node.h"

#include <fmt/format.h>

#include "support/error.h"

namespace Game {

std::shared_ptr<CellStore> CellStore::Make(std::size_t count) {
    auto store = std::make_shared<CellStore>();
    store->Cells.resize(count);
    for (PathNode& cell : store->Cells)
        cell.Store = store.get();
    return store;
}

std::shared_ptr<CellStore> CellStore::MakeGrid(int columns, int rows) {
    if (columns <= 0 || rows <= 0)
        columns = rows = 0;
    auto store = Make(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    store->Columns = columns;
    store->Rows = rows;
    store->ColumnViews.reserve(static_cast<std::size_t>(columns));
    for (int x = 0; x < columns; ++x) {
        store->ColumnViews.push_back({store.get(), x});
        for (int y = 0; y < rows; ++y) {
            PathNode& cell = *store->Cell(x, y);
            cell.X = x;
            cell.Y = y;
        }
    }
    return store;
}

std::shared_ptr<PathNode> PathNode::Make(int x, int y, std::uint8_t status, Engine::Vector3 worldPosition) {
    const auto store = CellStore::Make(1);
    PathNode& node = store->Cells.front();
    node.X = x;
    node.Y = y;
    node.Status = status;
    node.WorldPosition = worldPosition;
    return node.Share();
}

std::shared_ptr<PathNode> PathNode::Share() const {
    if (!Store)
        return nullptr;
    return {Store->shared_from_this(), const_cast<PathNode*>(this)};
}

std::shared_ptr<PathNode> PathNode::GetParent() const {
    return Parent ? Parent->Share() : nullptr;
}

void PathNode::SetParent(const std::shared_ptr<PathNode>& parent) {
    if (!parent || !parent->Store || parent->Store == Store) {
        Parent = parent && parent->Store ? parent.get() : nullptr;
        return;
    }
    if (!Store || Store->Cells.size() != 1)
        throw Support::ArgumentError("the parent of a cell must be a cell of the same grid");
    Store->ParentStore = parent->Store->shared_from_this();
    Parent = parent.get();
}

std::shared_ptr<PathNode> PathNode::Clone() const {
    auto clone = Make(X, Y, Status, WorldPosition);
    clone->G = G;
    clone->H = H;
    if (Parent)
        clone->SetParent(Parent->Share());
    return clone;
}

std::string PathNode::ToString() const {
    return fmt::format("PathNode:{}X{}, H:{}, G:{}, F:{}, S:{}", X, Y, H, G, F(), Status);
}

}  // namespace Game
