/*
 * Times the game's path finder against a plain A* over flat arrays, and a script's two ways of
 * reading a cell against each other. Generated rooms and mazes are lists of statuses, which MapOf
 * copies into a map for the finder while FlatSearch reads them directly, so both search the same
 * cells. Cell (x, y) is at x * size + y throughout, with 1 for blocked and 0 for free. A missing
 * path or differing script sums throw before any figure is reported for that comparison.
 */
#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/figures.h"
#include "binding/server.h"
#include "binding/state.h"
#include "script/bindings/bind_custom.h"
#include "script/map/scene_mgr.h"
#include "script/path/finder.h"
#include "support/error.h"

namespace {

// The large map has 64 times the cells of the small one, 262144 against 4096. The script map has
// 40000, each read once per walk.
constexpr int kLarge = 512;
constexpr int kSmall = 64;
constexpr int kScriptMap = 200;

using Statuses = std::vector<std::uint8_t>;  // column by column

// Rooms of 16 cells with a door in each wall.
Statuses Rooms(int size) {
    Statuses cells(static_cast<std::size_t>(size) * size, 0);
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            const bool wall = x % 16 == 0 || y % 16 == 0;
            // The pattern repeats every 16 cells: (16, 8) and (16, 24) are doors, (16, 9) is wall,
            // and the corner (16, 16) stays closed.
            const bool door = (x % 16 == 0 && y % 16 == 8) || (y % 16 == 0 && x % 16 == 8);
            cells[static_cast<std::size_t>(x) * size + y] = wall && !door ? 1 : 0;
        }
    }
    return cells;
}

// A maze of corridors one cell wide, carved by a seeded walk.
Statuses Maze(int size) {
    Statuses cells(static_cast<std::size_t>(size) * size, 1);
    const auto at = [&](int x, int y) -> std::uint8_t& {
        return cells[static_cast<std::size_t>(x) * size + y];
    };
    // The fixed seed gives the same maze on each run, so figures can be compared.
    std::mt19937 random(7);
    std::vector<std::pair<int, int>> stack{{3, 3}};
    at(3, 3) = 0;
    while (!stack.empty()) {
        // Copies the cell, because the push below may move the stack's storage.
        const auto [x, y] = stack.back();
        // Steps of two keep a wall between neighbouring corridors. From (3, 3) the way {2, 0}
        // opens (4, 3) and (5, 3), so the walk visits odd coordinates only.
        std::pair<int, int> ways[4] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
        std::shuffle(std::begin(ways), std::end(ways), random);
        bool moved = false;
        for (const auto& [dx, dy] : ways) {
            const int nx = x + dx, ny = y + dy;
            // Only an uncarved cell is entered, so corridors never join into a loop. For size 512
            // the limits admit odd coordinates from 3 to 507, and 507 is the far corner
            // CompareWithFlat searches for.
            if (nx >= 3 && ny >= 3 && nx < size - 3 && ny < size - 3 && at(nx, ny) == 1) {
                at(x + dx / 2, y + dy / 2) = 0;
                at(nx, ny) = 0;
                stack.emplace_back(nx, ny);
                moved = true;
                break;
            }
        }
        // At a dead end the walk steps back and tries the ways left at the previous cell. The
        // stack empties once no cell has a way left.
        if (!moved)
            stack.pop_back();
    }
    return cells;
}

// Expects size * size statuses, column by column, and a size that fits 16 bits.
Game::MapPtr MapOf(const Statuses& cells, int size) {
    auto map = std::make_shared<Game::Map>();
    map->Collumn = map->Row = static_cast<std::uint16_t>(size);
    map->GridWidth = map->GridHeight = 32;
    map->AllocateGrid(size, size);
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y)
            map->Cell(x, y)->Status = cells[static_cast<std::size_t>(x) * size + y];
    }
    return map;
}

// The yardstick: A* over flat arrays with the same costs and the same window, without turns, that also
// lists its path.
class FlatSearch {
public:
    // Keeps a reference to the cells, which must outlive the search. The arrays indexed by cell
    // get their full size here, so that repeated runs do not allocate them again.
    FlatSearch(const Statuses& cells, int size)
        : mCells(cells),
          mSize(size),
          mG(cells.size()),
          mF(cells.size()),
          mParent(cells.size()),
          mClosed(cells.size()),
          mSlot(cells.size()) {}

    // Returns the number of cells expanded, also when the end cannot be reached. The path, without
    // its start, is left in mPath. The start must lie within the window, as it is not checked.
    int Run(int sx, int sy, int tx, int ty) {
        // A new number makes all marks of earlier searches stale at once, which saves clearing
        // arrays of 262144 entries before each run.
        ++mSearch;
        mOpen.clear();
        const int start = sx * mSize + sy, end = tx * mSize + ty;
        mG[start] = 0;
        Push(start, Distance(start, end));
        int expanded = 0;
        while (!mOpen.empty()) {
            const int current = Pop();
            mClosed[current] = mSearch;
            ++expanded;
            // The end counts as reached when it is popped, not when it is first seen: a cheaper
            // way to it might still be open until then.
            if (current == end) {
                mPath.clear();
                for (int cell = end; cell != start; cell = mParent[cell])
                    mPath.push_back(cell);
                std::ranges::reverse(mPath);
                return expanded;
            }
            const int cx = current / mSize, cy = current % mSize;
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const int x = cx + dx, y = cy + dy;
                    // The window leaves out two cells along each edge. It also keeps x and y in
                    // range, so no further bounds check is needed.
                    if ((dx == 0 && dy == 0) || x < 2 || y < 2 || x >= mSize - 2 || y >= mSize - 2)
                        continue;
                    const int next = x * mSize + y;
                    if (mCells[next] == 1 || mClosed[next] == mSearch)
                        continue;
                    const int cost = mG[current] + (dx != 0 && dy != 0 ? 1414 : 1000);
                    const bool open = mSlot[next].search == mSearch && mSlot[next].index >= 0;
                    // For a cell not open in this search, mG may hold a cost from an earlier one,
                    // so it must not be read before open is known.
                    if (!open || cost < mG[next]) {
                        mG[next] = cost;
                        mParent[next] = current;
                        if (open)
                            Raise(next, cost + Distance(next, end));
                        else
                            Push(next, cost + Distance(next, end));
                    }
                }
            }
        }
        return expanded;
    }

private:
    // A cell's place in the heap. It counts only if search is the current number; an index of -1
    // means the cell was popped.
    struct Slot {
        std::uint32_t search = 0;
        int index = -1;
    };

    // The cost of the shortest way over free ground: diagonal steps first, then straight ones. For
    // dx = 5 and dy = 3 that is 3 * 1414 + 2 * 1000 = 6242. It never exceeds the real cost.
    int Distance(int a, int b) const {
        const int dx = std::abs(a / mSize - b / mSize), dy = std::abs(a % mSize - b % mSize);
        return 1414 * std::min(dx, dy) + 1000 * (std::max(dx, dy) - std::min(dx, dy));
    }
    // Writes the heap and the cell's slot together. Every move within the heap must go through
    // here, or Raise would start from a wrong index.
    void Place(int cell, int index) {
        mOpen[index] = cell;
        mSlot[cell] = {mSearch, index};
    }
    void Push(int cell, int f) {
        mF[cell] = f;
        mOpen.push_back(cell);
        Up(cell, static_cast<int>(mOpen.size()) - 1);
    }
    // The new f must not be above the old one, since the cell only moves towards the front. Run
    // ensures this by calling it for a lower cost, with the estimate unchanged.
    void Raise(int cell, int f) {
        mF[cell] = f;
        Up(cell, mSlot[cell].index);
    }
    // Shifts larger parents down and writes the cell once, at its final index. From index 4 it
    // compares with index 1, then 0.
    void Up(int cell, int index) {
        while (index > 0 && mF[mOpen[(index - 1) / 2]] > mF[cell]) {
            Place(mOpen[(index - 1) / 2], index);
            index = (index - 1) / 2;
        }
        Place(cell, index);
    }
    // Removes the cell with the lowest f; the heap must not be empty.
    int Pop() {
        const int first = mOpen.front();
        mSlot[first].index = -1;
        const int last = mOpen.back();
        mOpen.pop_back();
        // When the popped cell was the only one, it is also the last. Placing it again would undo
        // the -1 set above.
        if (!mOpen.empty()) {
            int index = 0;
            const int count = static_cast<int>(mOpen.size());
            for (;;) {
                int child = index * 2 + 1;
                if (child >= count)
                    break;
                // The smaller child has to move up, or it would end up below its larger sibling.
                if (child + 1 < count && mF[mOpen[child + 1]] < mF[mOpen[child]])
                    ++child;
                if (mF[mOpen[child]] >= mF[last])
                    break;
                Place(mOpen[child], index);
                index = child;
            }
            Place(last, index);
        }
        return first;
    }

    const Statuses& mCells;
    int mSize;
    std::vector<int> mG, mF, mParent;
    std::vector<int> mPath;
    std::vector<std::uint32_t> mClosed;
    std::vector<Slot> mSlot;
    std::vector<int> mOpen;
    // Starts at 0 and is raised before each search, so the zeros in mClosed and mSlot never match
    // a running search.
    std::uint32_t mSearch = 0;
};

// The cells must be those of a map of kLarge by kLarge.
void CompareWithFlat(const char* kind, const Statuses& cells) {
    const Game::MapPtr map = MapOf(cells, kLarge);
    Game::Finder finder;
    finder.Initialization(map);
    FlatSearch flat(cells, kLarge);
    const int far = kLarge - 5;
    if (finder.GetPath(3, 3, far, far).empty())
        throw Support::Error("no way across the map");
    // Read from the first search, which also lets both sides fill their buffers before the timing.
    const int ourExpanded = finder.Expanded;
    const int flatExpanded = flat.Run(3, 3, far, far);
    const double ratio =
        Bench::TimeRatio([&] { finder.GetPath(3, 3, far, far); }, [&] { flat.Run(3, 3, far, far); }, 15);
    Bench::Report(fmt::format("search per expanded cell, {} / flat arrays", kind),
                  ratio * flatExpanded / ourExpanded, 1.25, "x");
}

// A script that walks every cell of a map, reading the status through the grid or asking the map. A read
// through the grid passes four binding steps where the query passes about two, and the walk makes a script
// value for each cell, which the collector takes back later: about four times the query without the
// collector, six or seven with it. A column copied for each read would cost hundreds, the whole grid
// thousands.
void CompareGridWithGetStatus() {
    Binding::Server server;
    server.Start(Game::BindCustom::GetBindList());
    Binding::State& state = *server.MainState();
    // Both loops come from the same text and differ in the expression for the status alone, so the
    // rest of the loop costs the same in each.
    const auto walk = [&](const char* status) {
        return state.Load(fmt::format(R"lua(
            local map, size, cell = ...
            local sum = 0
            for x = 1, size do
                for y = 1, size do sum = sum + {} end
            end
            return sum)lua",
                                      status));
    };
    const Binding::Function throughGrid = walk("map.Grid[x][y].Status");
    // The grid is indexed from 1 in the script, while the query takes a position, so cell 1 begins
    // at 0.
    const Binding::Function byQuery = walk("map:GetStatus((x - 1) * cell, (y - 1) * cell)");
    const Game::MapPtr map = MapOf(Rooms(kScriptMap), kScriptMap);
    const float cell = Game::SceneMgr::MapSizeConvertValue * static_cast<float>(map->GridWidth);
    const auto run = [&](const Binding::Function& loop) {
        return [&] { benchmark::DoNotOptimize(loop.Call<double>(map, kScriptMap, cell)); };
    };
    // Equal sums show that both loops see the same number of blocked cells; the calls also run
    // each loop once before it is timed.
    if (throughGrid.Call<double>(map, kScriptMap, cell) != byQuery.Call<double>(map, kScriptMap, cell))
        throw Support::Error("the grid and the map disagree");
    Bench::Report("script cell read, map.Grid[x][y].Status / map:GetStatus",
                  Bench::TimeRatio(run(throughGrid), run(byQuery)), 10, "x");
}

}  // namespace

BENCH_FIGURES(PathSearch) {
    CompareWithFlat("rooms", Rooms(kLarge));
    CompareWithFlat("maze", Maze(kLarge));

    const Game::MapPtr large = MapOf(Rooms(kLarge), kLarge);
    const Game::MapPtr small = MapOf(Rooms(kSmall), kSmall);
    Game::Finder onLarge, onSmall;
    onLarge.Initialization(large);
    onSmall.Initialization(small);
    // Both ends lie in the room between the walls at 16 and 32, which is the same on both maps.
    // What differs is the size of the map around it.
    const auto shortWalk = [](Game::Finder& finder) {
        for (int round = 0; round < 200; ++round)
            finder.GetPath(20, 20, 28, 26);
    };
    // Lets the finder make its first allocations, so that the count below covers repeated searches
    // only.
    shortWalk(onLarge);
    Bench::Report("warm search allocations",
                  static_cast<double>(Bench::CountAllocations([&] { shortWalk(onLarge); })), 0, "");
    Bench::Report("short walk, 512 x 512 / 64 x 64",
                  Bench::TimeRatio([&] { shortWalk(onLarge); }, [&] { shortWalk(onSmall); }), 1.5, "x");
    CompareGridWithGetStatus();
}
