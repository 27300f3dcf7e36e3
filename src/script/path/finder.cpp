#include "script/path/finder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <limits>

namespace Game {
namespace {

constexpr int kStraight = 1000;
constexpr int kDiagonal = 1414;
constexpr int kTurn = 820;

// Scripts may place cells anywhere, so the offsets are wide and the distance stops at the greatest cost.
int Distance(std::int64_t dx, std::int64_t dy) {
    dx = std::abs(dx);
    dy = std::abs(dy);
    const std::int64_t distance =
        kDiagonal * std::min(dx, dy) + kStraight * (std::max(dx, dy) - std::min(dx, dy));
    return static_cast<int>(std::min<std::int64_t>(distance, std::numeric_limits<int>::max()));
}

// Numbers the searches. A cell that the running search s holds in its open set carries the mark 2s, one
// that it has closed 2s + 1: which is what the heap's Contains and a closed set would tell, without a
// look at either.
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

void Finder::Sync() {
    if (mMap && mMap->Cells() != mCells)
        Initialization(mMap);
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
    return Distance(std::int64_t{a.X} - b.X, std::int64_t{a.Y} - b.Y);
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
    Sync();
    Expanded = 0;
    const int maxX = mColumns - kPathOffsetGrid;
    const int maxY = mRows - kPathOffsetGrid;
    if (sourceX >= maxX || targetX >= maxX || sourceY >= maxY || targetY >= maxY || sourceX < 0 ||
        sourceY < 0 || targetX < 0 || targetY < 0)
        return mPath;

    PathNode& start = *Cell(sourceX, sourceY);
    PathNode& end = *Cell(targetX, targetY);
    const std::uint32_t open = 2 * ++sSearch;
    const std::uint32_t closed = open + 1;
    mOpenSet.Clear();
    // Costs count from the start of each search, so they cannot grow over a long game.
    start.G = 0;
    mOpenSet.Add(&start);
    start.searchMark = open;

    // canWalk(cell, false) by status, and the window, as locals of the loop.
    std::array<bool, 256> walkable{};
    for (int status = 0; status < 256; ++status) {
        PathNode probe;
        probe.Status = static_cast<std::uint8_t>(status);
        walkable[status] = canWalk(probe, false);
    }
    const int low = kPathOffsetGrid;
    const int endX = end.X;
    const int endY = end.Y;
    const std::ptrdiff_t rows = mRows;
    const std::ptrdiff_t cellCount = rows * mColumns;
    PathNode* const base = mBase;  // a local, which writes to the cells cannot be taken to change
    // The eight neighbours in listing order, dx from -1 to +1 and within it dy from -1 to +1: the direction
    // code of entry k is k + 1.
    const std::array<std::ptrdiff_t, 8> offsets = {-rows - 1, -rows,    -rows + 1, -1,
                                                   1,         rows - 1, rows,      rows + 1};
    constexpr std::array<int, 8> kDx = {-1, -1, -1, 0, 0, 1, 1, 1};
    constexpr std::array<int, 8> kDy = {-1, 0, 1, -1, 1, -1, 0, 1};
    constexpr std::array<int, 8> kStep = {kDiagonal, kStraight, kDiagonal, kStraight,
                                          kStraight, kDiagonal, kStraight, kDiagonal};
    int expanded = 0;
    while (mOpenSet.Count() > 0) {
        PathNode& current = *mOpenSet.RemoveFirst();
        current.searchMark = closed;
        // The next cell to expand is often the first one now: its columns on either side, which lie far
        // apart in memory, are fetched while this one is expanded.
        if (mOpenSet.Count() > 0) {
            const std::ptrdiff_t next = mOpenSet.First() - base;
            if (next >= rows && next < cellCount - rows) {
                __builtin_prefetch(base + (next - rows));
                __builtin_prefetch(base + (next + rows));
            }
        }
        ++expanded;
        if (&current == &end) {
            Expanded = expanded;
            RetracePath(start, end);
            return mPath;
        }
        // The current cell's fields are read once, since writes to the neighbours could otherwise be taken
        // to change them.
        const int currentX = current.X;
        const int currentY = current.Y;
        const int currentG = current.G;
        const int currentDir = current.dir;
        // Which neighbours are listed: inside the window and walkable (not from a neighbour). The cells are
        // all looked at before any is taken, so that their loads overlap; taking one never changes whether
        // another is listed. No walk rule lets a search onto an UnWalkPoint, so the table also skips those.
        // Neighbours are those of the cell's own X and Y, which a script may have written; usually they are
        // where the cell lies, and then the loads need not wait for them.
        std::ptrdiff_t centre = &current - base;
        unsigned listed = 0;
        if (currentX > low && currentY > low && currentX < maxX - 1 && currentY < maxY - 1 &&
            centre == currentX * rows + currentY) {
            for (unsigned k = 0; k < 8; ++k)
                listed |= static_cast<unsigned>(walkable[base[centre + offsets[k]].Status]) << k;
        } else {
            centre = std::ptrdiff_t{currentX} * rows + currentY;
            for (unsigned k = 0; k < 8; ++k) {
                const std::int64_t x = std::int64_t{currentX} + kDx[k];
                const std::int64_t y = std::int64_t{currentY} + kDy[k];
                if (x >= low && y >= low && x < maxX && y < maxY)
                    listed |= static_cast<unsigned>(walkable[base[centre + offsets[k]].Status]) << k;
            }
        }

        // Each is taken as soon as it is listed, in listing order, since what one does never depends on the
        // code of a later one.
        for (; listed != 0; listed &= listed - 1) {
            const unsigned k = static_cast<unsigned>(std::countr_zero(listed));
            const int code = static_cast<int>(k) + 1;
            PathNode* neighbour = base + (centre + offsets[k]);
            neighbour->dir = code;
            if (neighbour->searchMark == closed)
                continue;
            const int cost = currentG + kStep[k] + (code != currentDir ? kTurn : 0);
            const bool inOpenSet = neighbour->searchMark == open;
            if (cost < neighbour->G || !inOpenSet) {
                neighbour->G = cost;
                neighbour->H = Distance(std::int64_t{neighbour->X} - endX, std::int64_t{neighbour->Y} - endY);
                neighbour->Parent = &current;
                if (!inOpenSet) {
                    mOpenSet.Add(neighbour);
                    neighbour->searchMark = open;
                } else {
                    mOpenSet.UpdateItem(neighbour);
                }
            }
        }
    }
    Expanded = expanded;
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
