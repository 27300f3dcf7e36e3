#include "script/path/finder.h"

#include <algorithm>
#include <cstdlib>

namespace Game {
namespace {

constexpr int kStraight = 1000;
constexpr int kDiagonal = 1414;
constexpr int kTurn = 820;

// Marks the cells that the running search has closed: a cell is closed when it carries the number.
std::uint32_t sSearch = 0;

}  // namespace

void Finder::Initialization(const MapPtr& map) {
    mMap = map;
    mCells = map ? map->Cells() : nullptr;
    mColumns = mCells ? map->Columns() : 0;
    mRows = mCells ? map->Rows() : 0;
    mBase = mCells && !mCells->Cells.empty() ? mCells->Cells.data() : nullptr;
    mOpenSet.Clear();
    mPath.clear();
}

PathNode* Finder::Cell(int x, int y) const {
    if (x < 0 || y < 0 || x >= mColumns || y >= mRows)
        return nullptr;
    return mBase + static_cast<std::size_t>(x) * mRows + y;
}

bool Finder::InWindow(int x, int y) const {
    return x >= kPathOffsetGrid && x < mColumns - kPathOffsetGrid && y >= kPathOffsetGrid &&
           y < mRows - kPathOffsetGrid;
}

bool Finder::canWalk(const PathNode& node, bool fromNeighbours) const {
    const auto status = static_cast<PathNodeType>(node.Status);
    switch (Model) {
    case FinderModel::LoadPointModel:
        return status != PathNodeType::UnWalkPoint && status != PathNodeType::DontWalkPoint &&
               status != PathNodeType::DontWalkALPHAPoint;
    case FinderModel::UnWalkPointModel:
        return status != PathNodeType::UnWalkPoint && !(status == PathNodeType::WATERPoint && fromNeighbours);
    }
    return false;
}

int Finder::GetDistance(const PathNode& a, const PathNode& b) {
    const int dx = std::abs(a.X - b.X);
    const int dy = std::abs(a.Y - b.Y);
    return kDiagonal * std::min(dx, dy) + kStraight * (std::max(dx, dy) - std::min(dx, dy));
}

const std::vector<PathNode*>& Finder::GetNeighbours(PathNode& source) {
    mNeighbours.clear();
    int code = 0;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0)
                continue;
            ++code;
            const int x = source.X + dx;
            const int y = source.Y + dy;
            if (!InWindow(x, y))
                continue;
            PathNode* cell = Cell(x, y);
            if (!canWalk(*cell, false))
                continue;
            cell->dir = code;
            mNeighbours.push_back(cell);
        }
    }
    return mNeighbours;
}

std::vector<PathNode*> Finder::GetNeighboursByXYAndLevel(int centreX, int centreY, int level) const {
    std::vector<PathNode*> cells;
    for (int dx = -level; dx <= level; ++dx) {
        for (int dy = -level; dy <= level; ++dy) {
            if (dx == 0 && dy == 0)
                continue;
            const int x = centreX + dx;
            const int y = centreY + dy;
            if (InWindow(x, y) && canWalk(*Cell(x, y), true))
                cells.push_back(Cell(x, y));
        }
    }
    return cells;
}

std::vector<PathNode*>& Finder::GetPath(int sourceX, int sourceY, int targetX, int targetY) {
    Expanded = 0;
    const int maxX = mColumns - kPathOffsetGrid;
    const int maxY = mRows - kPathOffsetGrid;
    if (sourceX >= maxX || targetX >= maxX || sourceY >= maxY || targetY >= maxY || sourceX < 0 ||
        sourceY < 0 || targetX < 0 || targetY < 0)
        return mPath;

    PathNode& start = *Cell(sourceX, sourceY);
    PathNode& end = *Cell(targetX, targetY);
    const std::uint32_t search = ++sSearch;
    mOpenSet.Clear();
    // Costs count from the start of each search, so they cannot grow over a long game.
    start.G = 0;
    mOpenSet.Add(&start);
    while (mOpenSet.Count() > 0) {
        PathNode& current = *mOpenSet.RemoveFirst();
        current.closedBy = search;
        ++Expanded;
        if (&current == &end) {
            RetracePath(start, end);
            return mPath;
        }
        // The neighbour listing of GetNeighbours, each cell taken as soon as it is listed: what one cell
        // does never depends on the direction code of a later one.
        int code = 0;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0)
                    continue;
                ++code;
                const int x = current.X + dx;
                const int y = current.Y + dy;
                if (!InWindow(x, y))
                    continue;
                PathNode* neighbour = mBase + static_cast<std::size_t>(x) * mRows + y;
                if (!canWalk(*neighbour, false))
                    continue;
                neighbour->dir = code;
                if (static_cast<PathNodeType>(neighbour->Status) == PathNodeType::UnWalkPoint ||
                    neighbour->closedBy == search)
                    continue;
                const int cost = current.G + (dx != 0 && dy != 0 ? kDiagonal : kStraight) +
                                 (neighbour->dir != current.dir ? kTurn : 0);
                const bool open = mOpenSet.Contains(neighbour);
                if (cost < neighbour->G || !open) {
                    neighbour->G = cost;
                    neighbour->H = GetDistance(*neighbour, end);
                    neighbour->Parent = &current;
                    if (!open)
                        mOpenSet.Add(neighbour);
                    else
                        mOpenSet.UpdateItem(neighbour);
                }
            }
        }
    }
    return mPath;
}

void Finder::RetracePath(const PathNode& start, PathNode& end) {
    mPath.clear();
    // A chain of this search ends at the start; the bound only guards against one that does not.
    const std::size_t bound = static_cast<std::size_t>(mColumns) * mRows;
    for (PathNode* node = &end; node && node != &start && mPath.size() <= bound; node = node->Parent) {
        if (static_cast<PathNodeType>(node->Status) != PathNodeType::WATERPoint)
            mPath.push_back(node);
    }
    std::ranges::reverse(mPath);
}

}  // namespace Game
