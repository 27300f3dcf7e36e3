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
    const float cells = coordinate / SceneMgr::MapSizeConvertValue / static_cast<float>(cellSize) + 0.5f;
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

    const std::size_t cellCount = std::size_t{map.Collumn} * map.Row;
    if (reader.Remaining() < cellCount)
        throw Support::FormatError("map {}: {} x {} cells need {} bytes, {} are left", map.MapId, map.Collumn,
                                   map.Row, cellCount, reader.Remaining());
    const auto statuses = reader.Take(cellCount);
    map.Grid.assign(map.Collumn, Column(map.Row));
    std::size_t next = 0;
    for (int x = 0; x < map.Collumn; ++x) {
        for (int y = map.Row - 1; y >= 0; --y)
            map.Grid[x][y] = std::make_shared<PathNode>(x, y, statuses[next++], map.WorldPositionOf(x, y));
    }
}

Support::Bytes Map::Write(const Map& map) {
    Support::Bytes out;
    Support::AppendInteger(out, map.MapId, kOrder);
    Support::AppendInteger(out, map.TextureId, kOrder);
    Support::AppendInteger(out, map.MaxPlayer, kOrder);
    Support::AppendInteger(out, map.Width, kOrder);
    Support::AppendInteger(out, map.Height, kOrder);
    Support::AppendInteger(out, map.TileWidth, kOrder);
    Support::AppendInteger(out, map.TileHeight, kOrder);
    Support::AppendInteger(out, map.Row, kOrder);
    Support::AppendInteger(out, map.Collumn, kOrder);
    Support::AppendInteger(out, map.GridWidth, kOrder);
    Support::AppendInteger(out, map.GridHeight, kOrder);
    Support::AppendInteger(out, static_cast<std::uint16_t>(map.Name.size()), kOrder);
    out.insert(out.end(), map.Name.begin(), map.Name.end());
    for (int x = 0; x < map.Collumn; ++x) {
        for (int y = map.Row - 1; y >= 0; --y) {
            const PathNode* cell = map.Cell(x, y);
            out.push_back(cell ? cell->Status : 0);
        }
    }
    return out;
}

std::shared_ptr<Map> Map::CloneMap() const {
    auto clone = std::make_shared<Map>();
    clone->MapId = MapId;
    clone->TextureId = TextureId;
    clone->MaxPlayer = MaxPlayer;
    clone->Width = Width;
    clone->Height = Height;
    clone->TileWidth = TileWidth;
    clone->TileHeight = TileHeight;
    clone->Row = Row;
    clone->Collumn = Collumn;
    clone->GridWidth = GridWidth;
    clone->GridHeight = GridHeight;
    clone->MapWidth = MapWidth;
    clone->MapHeight = MapHeight;
    clone->Name = Name;
    clone->Grid.resize(Grid.size());
    for (std::size_t x = 0; x < Grid.size(); ++x) {
        for (const PathNodePtr& cell : Grid[x]) {
            clone->Grid[x].push_back(
                cell ? std::make_shared<PathNode>(cell->X, cell->Y, cell->Status,
                                                  clone->WorldPositionOf(cell->X, cell->Y))
                     : nullptr);
        }
    }
    return clone;
}

int Map::Columns() const {
    return static_cast<int>(Grid.size());
}

int Map::Rows() const {
    if (Grid.empty())
        return 0;
    std::size_t rows = Grid.front().size();
    for (const Column& column : Grid)
        rows = std::min(rows, column.size());
    return static_cast<int>(rows);
}

int Map::GetMapGridByX(float tx) const {
    return GridIndex(tx, GridWidth, Columns());
}

int Map::GetMapGridByY(float ty) const {
    return GridIndex(ty, GridHeight, Rows());
}

PathNode* Map::Cell(int x, int y) const {
    if (x < 0 || y < 0 || static_cast<std::size_t>(x) >= Grid.size() ||
        static_cast<std::size_t>(y) >= Grid[x].size())
        return nullptr;
    return Grid[x][y].get();
}

PathNode* Map::CellAt(float tx, float ty) const {
    return HasCells() ? Cell(GetMapGridByX(tx), GetMapGridByY(ty)) : nullptr;
}

PathNode& Map::CellOrThrow(float tx, float ty) const {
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
    const auto status = static_cast<PathNodeType>(CellOrThrow(tx, ty).Status);
    return status == PathNodeType::ALPHAPoint || status == PathNodeType::DontWalkALPHAPoint;
}

int Map::GetStatus(float tx, float ty) const {
    return CellOrThrow(tx, ty).Status;
}

Engine::Vector3 Map::WorldPositionOf(int x, int y) const {
    const float t = SceneMgr::MapSizeConvertValue * static_cast<float>(GridWidth);
    return {static_cast<float>(x) * t, static_cast<float>(y) * t, 1.0f};
}

}  // namespace Game
