/*
 * Builds a map's grid from file bytes, from a script's columns of nodes or from another map, and
 * answers what lies at a world point. New grids come from AllocateGrid, which places the cells by
 * GridWidth, so that field must be set first. A query turns the point into a column and row
 * through GridIndex, fetches the cell with CellAt, and reads its status through CellOrThrow.
 */
#include "script/map/map.h"

#include <algorithm>
#include <cmath>

#include "script/map/scene_mgr.h"
#include "support/error.h"

namespace Game {
namespace {

constexpr auto kOrder = Support::ByteOrder::Big;

// The cell index of a world coordinate: toward zero, after half a cell, clamped to [0, count).
int GridIndex(float coordinate, std::uint8_t cellSize, int count) {
    // Adding half a cell picks the cell whose position is nearest. If the conversion value were
    // 0.01 and the cell size 50, coordinate 1.2 would give 1.2 / 0.01 / 50 + 0.5 = 2.9, so index
    // 2, which lies at 1.0.
    const float cells = coordinate / SceneMgr::MapSizeConvertValue / static_cast<float>(cellSize) + 0.5f;
    // A cell size of 0 divides to infinity or NaN and ends here as index 0. The range is checked
    // on the float because converting a value that int cannot hold is undefined.
    if (!std::isfinite(cells) || cells < 0 || count <= 0)
        return 0;
    if (cells >= static_cast<float>(count))
        return count - 1;
    return static_cast<int>(cells);
}

}  // namespace

void Map::Parse(Support::ByteView content, Map& map) {
    Support::ByteReader reader(content, kOrder);
    map.MapId = reader.Read<std::uint32_t>();
    map.TextureId = reader.Read<std::uint32_t>();
    map.MaxPlayer = reader.Read<std::uint16_t>();
    map.Width = reader.Read<std::uint32_t>();
    map.MapWidth = static_cast<float>(map.Width) * SceneMgr::MapSizeConvertValue;
    map.Height = reader.Read<std::uint32_t>();
    map.MapHeight = static_cast<float>(map.Height) * SceneMgr::MapSizeConvertValue;
    map.TileWidth = reader.Read<std::uint16_t>();
    map.TileHeight = reader.Read<std::uint16_t>();
    map.Row = reader.Read<std::uint16_t>();
    map.Collumn = reader.Read<std::uint16_t>();
    map.GridWidth = reader.Read<std::uint8_t>();
    map.GridHeight = reader.Read<std::uint8_t>();
    const auto nameBytes = reader.Take(reader.Read<std::uint16_t>());
    map.Name.assign(nameBytes.begin(), nameBytes.end());

    // Multiplied as size_t, since 65535 x 65535 = 4294836225 would overflow int.
    const std::size_t cellCount = std::size_t{map.Collumn} * map.Row;
    if (reader.Remaining() < cellCount)
        throw Support::FormatError("map {}: {} x {} cells need {} bytes, {} are left", map.MapId, map.Collumn,
                                   map.Row, cellCount, reader.Remaining());
    const auto statuses = reader.Take(cellCount);
    // Needs the GridWidth read above to place the cells.
    map.AllocateGrid(map.Collumn, map.Row);
    std::size_t next = 0;
    // The file runs column by column, each from its highest row down. With 3 rows, the first three
    // bytes go to (0,2), (0,1) and (0,0), and the fourth to (1,2).
    for (int x = 0; x < map.Collumn; ++x) {
        for (int y = map.Row - 1; y >= 0; --y)
            map.Cell(x, y)->Status = statuses[next++];
    }
}

void Map::AllocateGrid(int columns, int rows) {
    // Built and placed apart, then swapped in, so a failed allocation leaves the old grid
    // standing.
    auto cells = CellStore::MakeGrid(columns, rows);
    for (PathNode& cell : cells->Cells)
        cell.WorldPosition = WorldPositionOf(cell.X, cell.Y);
    mCells = std::move(cells);
}

void Map::SetGrid(const std::shared_ptr<CellStore>& grid) {
    if (!grid)
        throw Support::ArgumentError("a map needs a grid");
    mCells = grid;
}

void Map::SetGrid(const std::vector<Column>& grid) {
    // Columns of 5, 3 and 4 nodes give 3 rows. The loop checks every column before AllocateGrid
    // replaces anything.
    std::size_t rows = grid.empty() ? 0 : grid.front().size();
    for (std::size_t x = 0; x < grid.size(); ++x) {
        // A hole in a script's table of columns reads as an empty column, and either would cut every
        // column to nothing.
        if (grid[x].empty())
            throw Support::ArgumentError("column {} of the grid is nil or empty", x + 1);
        rows = std::min(rows, grid[x].size());
    }
    // The nodes given hold their own store, so replacing ours cannot free them.
    AllocateGrid(static_cast<int>(grid.size()), static_cast<int>(rows));
    for (int x = 0; x < Columns(); ++x) {
        for (int y = 0; y < Rows(); ++y) {
            // A null node inside a column is allowed: its cell stays as AllocateGrid made it, with
            // status 0.
            if (const PathNode* from = grid[x][y].get())
                Cell(x, y)->CopyPlace(*from);
        }
    }
}

std::shared_ptr<Map> Map::CloneMap() const {
    // The header as it is, over cells of its own.
    auto clone = std::make_shared<Map>(*this);
    // The copied map still shares this map's cells, so without a new grid the writes below would
    // change the original.
    clone->AllocateGrid(Columns(), Rows());
    for (int x = 0; x < Columns(); ++x) {
        for (int y = 0; y < Rows(); ++y) {
            const PathNode& cell = *Cell(x, y);
            PathNode& copy = *clone->Cell(x, y);
            copy.X = cell.X;
            copy.Y = cell.Y;
            copy.Status = cell.Status;
            // Placed anew from the cell's own X and Y, not copied, so a conversion value changed
            // since then takes effect.
            copy.WorldPosition = clone->WorldPositionOf(cell.X, cell.Y);
        }
    }
    return clone;
}

int Map::GetMapGridByX(float tx) const {
    return GridIndex(tx, GridWidth, Columns());
}

int Map::GetMapGridByY(float ty) const {
    return GridIndex(ty, GridHeight, Rows());
}

PathNode* Map::Cell(int x, int y) const {
    return mCells->Cell(x, y);
}

PathNode* Map::CellAt(float tx, float ty) const {
    // The test is needed because GridIndex gives 0 for an empty grid too, where no cell 0 exists.
    return HasCells() ? Cell(GetMapGridByX(tx), GetMapGridByY(ty)) : nullptr;
}

PathNode& Map::CellOrThrow(float tx, float ty) const {
    // A point outside the map does not throw, since its indices are clamped to an edge cell; only
    // a map without cells gives null.
    PathNode* cell = CellAt(tx, ty);
    if (!cell)
        throw Support::StateError("map {} has no cell at ({}, {})", MapId, tx, ty);
    return *cell;
}

bool Map::Walkable(float tx, float ty) const {
    const auto status = static_cast<PathNodeType>(CellOrThrow(tx, ty).Status);
    return status != PathNodeType::UnWalkPoint && status != PathNodeType::WATERPoint;
}

bool Map::Transparent(float tx, float ty) const {
    return IsTranslucent(static_cast<PathNodeType>(CellOrThrow(tx, ty).Status));
}

int Map::GetStatus(float tx, float ty) const {
    return CellOrThrow(tx, ty).Status;
}

Engine::Vector3 Map::WorldPositionOf(int x, int y) const {
    // With a conversion value of 0.01 and a GridWidth of 50, a step is 0.5 and cell (2, 3) lies at
    // (1.0, 1.5, 1.0).
    const float t = SceneMgr::MapSizeConvertValue * static_cast<float>(GridWidth);
    return {static_cast<float>(x) * t, static_cast<float>(y) * t, 1.0f};
}

}  // namespace Game
