#pragma once

// The A* search over the cells of one grid map. Costs are in thousandths of a cell: 1000 for a straight
// step, 1414 for a diagonal one and 820 more for a change of direction. A search reuses the map's cells,
// which carry its fields, and allocates nothing once its lists have grown. Main thread only; two searches on
// one grid must not overlap.

#include <cstdint>
#include <vector>

#include "script/map/map.h"
#include "script/path/heap.h"

namespace Game {

// Which cells a walk may enter.
enum class FinderModel : std::int32_t {
    LoadPointModel = 0,    // not on 1, 4 or 5
    UnWalkPointModel = 1,  // not on 1, nor on 3 when coming from a neighbour
};

class Finder {
public:
    static constexpr int kPathOffsetGrid = 2;  // the border band that no search enters

    // Follows `map` until the next call.
    void Initialization(const MapPtr& map);
    // Takes up the cells that a script has put in the place of the map's. GetPath does it first; call it
    // before the other operations.
    void Sync();
    const MapPtr& GetMap() const { return mMap; }

    // The cells from the one after the source to the target, without water cells; empty when the target
    // cannot be reached, or a cell lies in the upper border band. The list lives until the next search.
    std::vector<PathNode*>& GetPath(int sourceX, int sourceY, int targetX, int targetY);

    // The walkable cells (as seen from a neighbour) of the square of that level around a centre, by dx and
    // then dy, without the centre.
    std::vector<PathNode*> GetNeighboursByXYAndLevel(int centreX, int centreY, int level) const;

    static int GetDistance(const PathNode& a, const PathNode& b);
    bool canWalk(const PathNode& node, bool fromNeighbours) const;
    bool InWindow(int x, int y) const;
    PathNode* Cell(int x, int y) const;

    FinderModel Model = FinderModel::LoadPointModel;
    int Expanded = 0;  // cells taken from the open set by the last search

private:
    void RetracePath(const PathNode& start, PathNode& end);

    MapPtr mMap;
    std::shared_ptr<CellStore> mCells;  // held, so that a script that replaces them harms no search
    PathNode* mBase = nullptr;
    int mColumns = 0;
    int mRows = 0;
    Heap<PathNode> mOpenSet;
    std::vector<PathNode*> mPath;
};

}  // namespace Game
