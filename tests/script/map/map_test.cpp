/*
 * Checks Map directly from C++, without a script state. The file tests build bytes with MapContent
 * from a header and cell statuses and hand them to Map::Parse, which fills a map that the caller
 * owns and throws FormatError on a short or oversized one. The query tests start from MakeMap
 * grids and go from a position to a cell index, then to that cell's status. Indices are bounded by
 * the cells present, not by the writable Collumn and Row.
 */
#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "script/map/scene_mgr.h"
#include "support/error.h"
#include "tests/support/map_fixture.h"

namespace {

using Game::Map;
using Testing::MapContent;
using Testing::MapHeader;

TEST(MapFile, HeaderAndCellsAreReadInFileOrder) {
    // Column 0 first, and within a column from the top row down.
    const Support::Bytes cells{10, 11, 12, 20, 21, 22};
    Map map;
    Map::Parse(MapContent(MapHeader{}, cells), map);
    EXPECT_EQ(map.MapId, 7u);
    EXPECT_EQ(map.TextureId, 70u);
    EXPECT_EQ(map.MaxPlayer, 12);
    EXPECT_EQ(map.TileWidth, 256);
    EXPECT_EQ(map.TileHeight, 128);
    EXPECT_EQ(map.Name, "Harbour");
    EXPECT_FLOAT_EQ(map.MapWidth, 3.2f);
    EXPECT_FLOAT_EQ(map.MapHeight, 2.4f);
    ASSERT_EQ(map.Columns(), 2);
    ASSERT_EQ(map.Rows(), 3);
    // With 3 rows, the byte for cell (x, y) is at x * 3 + (2 - y): cell (0, 2) reads byte 0, which
    // is 10, and cell (1, 0) reads byte 5, which is 22.
    EXPECT_EQ(map.Cell(0, 2)->Status, 10) << "the first byte is cell (0, Row - 1)";
    EXPECT_EQ(map.Cell(0, 0)->Status, 12);
    EXPECT_EQ(map.Cell(1, 0)->Status, 22) << "the last byte is cell (Collumn - 1, 0)";
    EXPECT_EQ(map.Cell(1, 2)->X, 1);
    EXPECT_EQ(map.Cell(1, 2)->Y, 2);
}

TEST(MapFile, CellsArePlacedByGridWidthOnBothAxes) {
    MapHeader header;
    header.columns = 4;
    header.rows = 8;
    header.gridHeight = 16;
    Map map;
    Map::Parse(MapContent(header, Support::Bytes(32)), map);
    // Both axes step by 0.16 a cell: 3 * 0.16 = 0.48 and 7 * 0.16 = 1.12.
    const Engine::Vector3 position = map.Cell(3, 7)->WorldPosition;
    EXPECT_FLOAT_EQ(position.x, 0.48f);
    EXPECT_FLOAT_EQ(position.y, 1.12f);
    EXPECT_FLOAT_EQ(position.z, 1.0f);
}

TEST(MapFile, AGridLargerThanItsBytesIsRefusedBeforeItIsAllocated) {
    MapHeader header;
    // 65535 * 65535 is 4294836225 cells, more than a signed 32-bit integer holds, so the size
    // check needs a wider type to compare it with the 100 bytes.
    header.columns = 65535;
    header.rows = 65535;
    Map map;
    EXPECT_THROW(Map::Parse(MapContent(header, Support::Bytes(100)), map), Support::FormatError);
    EXPECT_FALSE(map.HasCells());
    EXPECT_EQ(map.Name, "Harbour") << "what came before stays";

    // Each shorter prefix must throw, from no bytes at all up to the one that lacks just the last
    // cell.
    const Support::Bytes whole = MapContent(MapHeader{}, Support::Bytes(6));
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        Map partial;
        EXPECT_THROW(Map::Parse(Support::ByteView(whole).first(cut), partial), Support::FormatError) << cut;
    }
}

TEST(MapQueries, CoordinatesFallInTheCellWhoseCentreIsWithinHalfACell) {
    const auto map = Testing::MakeMap(10, 6);
    const float cell = Testing::kCell;
    const float inf = std::numeric_limits<float>::infinity();
    // Finite positions beyond an edge clamp to that edge, but infinities and NaN go to column 0,
    // so +inf gives 0 and not 9.
    for (auto [tx, column] : {std::pair{-5.0f, 0},
                              {3 * cell, 3},
                              {3.49f * cell, 3},
                              {3.51f * cell, 4},
                              {100.0f, 9},
                              {inf, 0},
                              {-inf, 0},
                              {std::nanf(""), 0}})
        EXPECT_EQ(map->GetMapGridByX(tx), column) << tx;
    EXPECT_EQ(map->GetMapGridByY(100.0f), 5) << "rows clamp to their own count";
}

TEST(MapQueries, WalkableAndTransparentFollowTheStatus) {
    // Statuses 0 to 5 along x.
    const auto map = Testing::MakeMap(6, 1, [](int x, int) { return x; });
    // Statuses 1 and 3 block a walk; 2 and 5 are the transparent ones, and both can be walked on.
    const bool walkable[] = {true, false, true, false, true, true};
    const bool transparent[] = {false, false, true, false, false, true};
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(map->Walkable(x * Testing::kCell, 0), walkable[x]) << x;
        EXPECT_EQ(map->Transparent(x * Testing::kCell, 0), transparent[x]) << x;
        EXPECT_EQ(map->GetStatus(x * Testing::kCell, 0), x);
    }
}

TEST(MapQueries, AMapWithoutCellsOrWithOverwrittenSizesNeverReadsOutsideItsGrid) {
    Map empty;
    empty.Collumn = 40;
    empty.Row = 40;
    EXPECT_EQ(empty.GetMapGridByX(3), 0);
    EXPECT_THROW(empty.Walkable(0, 0), Support::Error);
    EXPECT_THROW(empty.GetStatus(1, 1), Support::Error);

    const auto map = Testing::MakeMap(3, 3, [](int, int) { return 2; });
    map->Collumn = 60000;
    map->Row = 60000;
    map->GridWidth = 0;
    std::vector<Map::Column> grid(3);
    for (int x = 0; x < 3; ++x) {
        // The middle column gets 2 cells and the others 3, so row 1 is the last that all three
        // columns have.
        for (int y = 0; y < (x == 1 ? 2 : 3); ++y)
            grid[x].push_back(map->Cell(x, y)->Share());
    }
    map->SetGrid(grid);
    EXPECT_EQ(map->GetMapGridByX(1e6f), 0) << "a cell size of 0 gives an infinite index";
    map->GridWidth = 32;
    EXPECT_EQ(map->GetMapGridByX(1e6f), 2);
    EXPECT_EQ(map->GetMapGridByY(1e6f), 1) << "the shortest column decides";
    EXPECT_TRUE(map->Transparent(1e6f, 1e6f));
}

TEST(MapQueries, ACloneHasNewCellsWithTheSameStatusesAndNoSearchState) {
    const auto map = Testing::MakeMap(4, 4, [](int x, int y) { return x + y; });
    map->Name = "Cove";
    // A cost other than 0 in the source shows that the clone drops it, while the status 2 + 3 = 5
    // is carried over.
    map->Cell(2, 3)->G = 5000;
    const auto clone = map->CloneMap();
    EXPECT_EQ(clone->Name, "Cove");
    EXPECT_EQ(clone->Collumn, 4);
    EXPECT_NE(clone->Cell(2, 3), map->Cell(2, 3));
    EXPECT_NE(clone->Cells(), map->Cells());
    EXPECT_EQ(clone->Cell(2, 3)->Status, 5);
    EXPECT_EQ(clone->Cell(2, 3)->G, 0);
    EXPECT_FLOAT_EQ(clone->Cell(2, 3)->WorldPosition.y, 3 * Testing::kCell);
}

}  // namespace
