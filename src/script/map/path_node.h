#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/geometry.h"

namespace Game {

// A cell's status, stored in one byte. Only the first six mean something to the client.
enum class PathNodeType : std::int32_t {
    LoadPoint = 0,           // open ground
    UnWalkPoint = 1,         // never walkable, and an obstacle to a straight line
    ALPHAPoint = 2,          // walkable; a unit there is drawn translucent
    WATERPoint = 3,          // crossed by a search, never one of its points
    DontWalkPoint = 4,       // walkable only under the relaxed walk rule
    DontWalkALPHAPoint = 5,  // like 4, and translucent
    WATERPoint2 = 6,
    WATERPoint3 = 7,
    WEATHER_1 = 11,
    WEATHER_10 = 20,
};

// A unit on a cell of this type is drawn translucent.
constexpr bool IsTranslucent(PathNodeType type) {
    return type == PathNodeType::ALPHAPoint || type == PathNodeType::DontWalkALPHAPoint;
}

class CellStore;

// One cell of a grid map, and a node of the path search. The cells of a grid lie side by side in one
// CellStore and are shared by every search on it; they keep their search fields from one search to the
// next. Whoever holds a cell holds its whole store. Scripts read and write every field.
struct alignas(64) PathNode {  // one cache line
    PathNode() = default;
    PathNode(int x, int y, std::uint8_t status, Engine::Vector3 worldPosition)
        : X(x), Y(y), Status(status), WorldPosition(worldPosition) {}

    // A node of its own, such as scripts make.
    static std::shared_ptr<PathNode> Make(int x = 0, int y = 0, std::uint8_t status = 0,
                                          Engine::Vector3 worldPosition = {0, 0, 0});

    // Summed wide and capped, so that costs a script set, or an estimate to a cell placed far off, cannot
    // overflow into a small one.
    int F() const {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{G} + H, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    }

    // Greater means sooner: the smaller F, and on a tie the smaller H.
    int CompareTo(const PathNode& other) const {
        if (F() != other.F())
            return F() < other.F() ? 1 : -1;
        if (H != other.H)
            return H < other.H ? 1 : -1;
        return 0;
    }

    // None for a node outside a store, which only native code makes.
    std::shared_ptr<PathNode> Share() const;
    std::shared_ptr<PathNode> GetParent() const;
    // A cell of a grid takes only a cell of the same grid, so that no grid points into a freed one; a node
    // of its own takes any node, and keeps that node's store. Throws ArgumentError otherwise.
    void SetParent(const std::shared_ptr<PathNode>& parent);

    // Takes another node's place, status and world position; the search fields stay.
    void CopyPlace(const PathNode& from) {
        X = from.X;
        Y = from.Y;
        Status = from.Status;
        WorldPosition = from.WorldPosition;
    }

    // A node of its own with the same costs, place, status and parent; direction and heap index 0.
    std::shared_ptr<PathNode> Clone() const;
    // "PathNode:{X}X{Y}, H:{H}, G:{G}, F:{F}, S:{Status}"
    std::string ToString() const;

    // What the search reads most comes first, so that it shares a cache line.
    int G = 0;    // cost from the start, in thousandths of a cell
    int H = 0;    // estimate to the target
    int dir = 0;  // direction code of the last search step that listed this cell
    int X = 0;    // column
    int Y = 0;    // row
    int heapIndex = 0;
    std::uint32_t searchMark = 0;  // whether the running search has this cell open or closed; see Finder
    std::uint8_t Status = 0;       // a PathNodeType
    Engine::Vector3 WorldPosition{0, 0, 0};
    PathNode* Parent = nullptr;  // in the same store, or in the one that this node's store keeps
    CellStore* Store = nullptr;
};

using PathNodePtr = std::shared_ptr<PathNode>;

// The cells of one grid, column by column, or a single node of its own. Scripts index a grid's store as
// grid[x][y], from 1, and reach its own cells: what they write there is what the map and the search read.
class CellStore : public std::enable_shared_from_this<CellStore> {
public:
    // One column of a grid, for grid[x]. It lives as long as its store.
    struct Column {
        CellStore* Store;
        int X;
    };

    static std::shared_ptr<CellStore> Make(std::size_t count);
    // Cells of status 0 that know their place; none when a count is not positive.
    static std::shared_ptr<CellStore> MakeGrid(int columns, int rows);

    // Copies the nodes' places, statuses and world positions into the cells of column x, as assigning a
    // cell does; the search fields stay. Throws ArgumentError, and changes nothing, unless there is one node
    // for each row.
    void SetColumn(int x, std::span<const PathNode* const> nodes);

    // Null outside the grid.
    PathNode* Cell(int x, int y) {
        if (x < 0 || y < 0 || x >= Columns || y >= Rows)
            return nullptr;
        return &Cells[static_cast<std::size_t>(x) * static_cast<std::size_t>(Rows) + y];
    }

    int Columns = 0;  // of a grid; 0 for a node of its own
    int Rows = 0;
    std::vector<PathNode> Cells;
    std::vector<Column> ColumnViews;
    // A node of its own keeps the store of its parent.
    std::shared_ptr<CellStore> ParentStore;
};

}  // namespace Game
