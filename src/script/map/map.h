#pragma once

// A grid map and its file, "N.map" (docs/formats.md). World coordinates are those of PathNode's
// WorldPosition; SceneMgr::MapSizeConvertValue turns grid units into world units, at the moment of use.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/map/path_node.h"
#include "support/bytes.h"

namespace Game {

// One grid map. Scripts may overwrite every field, so the grid's true size is that of its cells, never that
// of Row and Collumn: the queries read only cells that exist.
class Map : public std::enable_shared_from_this<Map> {
public:
    using Column = std::vector<PathNodePtr>;

    // New cells of status 0, placed by the current conversion value.
    void AllocateGrid(int columns, int rows);
    // The cells by column x, then row y: scripts' Grid. Never null.
    const std::shared_ptr<CellStore>& Cells() const { return mCells; }
    // Another map's cells, shared with it.
    void SetGrid(const std::shared_ptr<CellStore>& grid);
    // New cells that take the nodes' places and statuses; columns of different lengths are cut to the
    // shortest. Throws ArgumentError, naming the column from 1 as scripts count, for an empty column, and
    // then keeps the grid it had.
    void SetGrid(const std::vector<Column>& grid);

    // Fills `map` in file order: what was read before a failure stays. Throws FormatError for data cut
    // short, before the grid is allocated when its bytes are not all there.
    static void Parse(Support::ByteView content, Map& map);

    // Every header field, and new cells with the same places and statuses, placed by the current
    // conversion value; the search fields start at zero.
    std::shared_ptr<Map> CloneMap() const;

    int Columns() const { return mCells->Columns; }
    int Rows() const { return mCells->Rows; }
    bool HasCells() const { return Columns() > 0 && Rows() > 0; }

    // The column or row of a world coordinate, clamped to the grid; 0 for an infinite or undefined one, and
    // on a map without cells.
    int GetMapGridByX(float tx) const;
    int GetMapGridByY(float ty) const;

    // These throw on a map without cells.
    bool Walkable(float tx, float ty) const;
    bool Transparent(float tx, float ty) const;
    int GetStatus(float tx, float ty) const;

    // The cell there, or null.
    PathNode* Cell(int x, int y) const;
    // The cell under a world point; null on a map without cells.
    PathNode* CellAt(float tx, float ty) const;
    // Where a cell of this map lies in the world now.
    Engine::Vector3 WorldPositionOf(int x, int y) const;

    std::uint32_t MapId = 0;
    std::uint32_t TextureId = 0;
    std::uint16_t MaxPlayer = 0;
    std::uint32_t Width = 0;  // grid units
    std::uint32_t Height = 0;
    std::uint16_t TileWidth = 0;
    std::uint16_t TileHeight = 0;
    std::uint16_t Row = 0;       // cells along y, as the file says
    std::uint16_t Collumn = 0;   // cells along x
    std::uint8_t GridWidth = 0;  // grid units per cell along x, and for placing cells along both axes
    std::uint8_t GridHeight = 0;
    float MapWidth = 0;  // world units, as parsed
    float MapHeight = 0;
    std::string Name;

private:
    PathNode& CellOrThrow(float tx, float ty) const;

    std::shared_ptr<CellStore> mCells = CellStore::MakeGrid(0, 0);
};

using MapPtr = std::shared_ptr<Map>;

}  // namespace Game
