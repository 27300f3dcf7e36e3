/*
 * Allocates path nodes in stores, either a grid or a single node, and controls how long they live.
 * Each node points back to its store without owning it, and Share hands out a pointer that keeps
 * the whole store alive. Parent links are plain pointers, so SetParent has to make sure that the
 * parent's store outlives them.
 */
#include "script/map/path_node.h"

#include <fmt/format.h>

#include "support/error.h"

namespace Game {

std::shared_ptr<CellStore> CellStore::Make(std::size_t count) {
    auto store = std::make_shared<CellStore>();
    // Sized once, before any address is taken: Parent links and shared nodes point into this
    // vector, so resizing it later would leave them dangling.
    store->Cells.resize(count);
    for (PathNode& cell : store->Cells)
        cell.Store = store.get();
    return store;
}

std::shared_ptr<CellStore> CellStore::MakeGrid(int columns, int rows) {
    // One bad dimension clears both, so 5 x 0 becomes 0 x 0 and not five columns without rows.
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

void CellStore::SetColumn(int x, std::span<const PathNode* const> nodes) {
    if (x < 0 || x >= Columns)
        throw Support::RangeError("column {} is outside a grid of {} columns", x, Columns);
    if (nodes.size() != static_cast<std::size_t>(Rows))
        throw Support::ArgumentError("a column of {} rows cannot take {} nodes", Rows, nodes.size());
    // Read before any is written, since the nodes may be cells of this column.
    std::vector<PathNode> places(nodes.size());
    for (std::size_t y = 0; y < nodes.size(); ++y)
        places[y].CopyPlace(*nodes[y]);
    for (int y = 0; y < Rows; ++y)
        Cell(x, y)->CopyPlace(places[static_cast<std::size_t>(y)]);
}

std::shared_ptr<PathNode> PathNode::Make(int x, int y, std::uint8_t status, Engine::Vector3 worldPosition) {
    const auto store = CellStore::Make(1);
    PathNode& node = store->Cells.front();
    node.X = x;
    node.Y = y;
    node.Status = status;
    node.WorldPosition = worldPosition;
    // The returned pointer takes over ownership of the store when the local one goes out of scope.
    return node.Share();
}

std::shared_ptr<PathNode> PathNode::Share() const {
    if (!Store)
        return nullptr;
    // The aliasing constructor counts references on the store while pointing at the cell, so one
    // shared cell keeps its entire grid alive.
    return {Store->shared_from_this(), const_cast<PathNode*>(this)};
}

std::shared_ptr<PathNode> PathNode::GetParent() const {
    return Parent ? Parent->Share() : nullptr;
}

void PathNode::SetParent(const std::shared_ptr<PathNode>& parent) {
    // A parent in the same store needs no ownership, and an owning link there would be a cycle
    // that never frees the store. A null parent, or one without a store, clears the link.
    if (!parent || !parent->Store || parent->Store == Store) {
        Parent = parent && parent->Store ? parent.get() : nullptr;
        return;
    }
    // A store has a single ParentStore, which can serve only one cell, so a foreign parent is
    // refused in larger stores.
    if (!Store || Store->Cells.size() != 1)
        throw Support::ArgumentError("the parent of a cell must be a cell of the same grid");
    Store->ParentStore = parent->Store->shared_from_this();
    Parent = parent.get();
}

std::shared_ptr<PathNode> PathNode::Clone() const {
    auto clone = Make(X, Y, Status, WorldPosition);
    clone->G = G;
    clone->H = H;
    // The clone sits alone in its own store, so it may point at the original parent, whose grid it
    // then keeps alive.
    if (Parent)
        clone->SetParent(Parent->Share());
    return clone;
}

std::string PathNode::ToString() const {
    return fmt::format("PathNode:{}X{}, H:{}, G:{}, F:{}, S:{}", X, Y, H, G, F(), Status);
}

}  // namespace Game
