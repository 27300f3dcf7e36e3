// The input is a map file's content, as it is after decoding and decompressing.

#include <cstdlib>

#include "script/map/map.h"
#include "script/path/finder.h"
#include "script/path/path_finder.h"
#include "support/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto map = std::make_shared<Game::Map>();
    try {
        Game::Map::Parse({data, size}, *map);
    } catch (const Support::FormatError&) {
        if (map->HasCells())
            std::abort();  // a grid is made only from bytes that are all there
        return 0;
    }
    // A grid with no rows or no columns has no cells at all.
    const bool hasCells = map->Collumn > 0 && map->Row > 0;
    if (map->Columns() != (hasCells ? map->Collumn : 0) || map->Rows() != (hasCells ? map->Row : 0))
        std::abort();
    if (!map->HasCells())
        return 0;
    for (const float at : {-1.0f, 0.0f, 0.3f, 1e9f})
        static_cast<void>(map->GetStatus(at, at));

    // A search between opposite corners of the window, and the lines of its path.
    Game::Finder finder;
    finder.Initialization(map);
    const int last = Game::Finder::kPathOffsetGrid;
    const auto& path = finder.GetPath(last, last, map->Columns() - last - 1, map->Rows() - last - 1);
    for (const Game::PathNode* cell : path) {
        if (!finder.InWindow(cell->X, cell->Y))
            std::abort();
        Game::PathFinder::VisitLineCrossCells(last, last, cell->X, cell->Y, map->Columns(), map->Rows(),
                                              [&](int x, int y) {
                                                  if (!map->Cell(x, y))
                                                      std::abort();
                                                  return false;
                                              });
    }
    return 0;
}
