#pragma once

// Grid maps for tests, built cell by cell, and their files written byte by byte as the format says; and
// the script class that a scene manager talks to.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "script/map/map.h"
#include "support/bytes.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace Testing {

// Makes the context use the scripts' VM, where "SceneManager" becomes a class whose New gives the
// instance that a scene manager made later calls. `methods` (Lua, run once the class exists) gives it what
// the test listens for.
inline void DefineSceneManagerClass(TestContext& game, const TestScripts& lua, std::string_view methods) {
    game->LuaState = lua.State;
    EXPECT_TRUE(lua.Passes(R"lua(
        SceneManager = {}
        SceneManager.__index = SceneManager
        function SceneManager.New() return setmetatable({}, SceneManager) end
    )lua"));
    EXPECT_TRUE(lua.Passes(methods));
}

// World units of one cell with GridWidth 32 and the usual conversion value.
inline constexpr float kCell = 0.16f;

// A map of open ground; `status` may give a cell another status.
inline std::shared_ptr<Game::Map> MakeMap(int columns, int rows,
                                          const std::function<int(int x, int y)>& status = {}) {
    auto map = std::make_shared<Game::Map>();
    map->MapId = 7;
    map->Collumn = static_cast<std::uint16_t>(columns);
    map->Row = static_cast<std::uint16_t>(rows);
    map->GridWidth = 32;
    map->GridHeight = 32;
    map->AllocateGrid(columns, rows);
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows && status; ++y)
            map->Cell(x, y)->Status = static_cast<std::uint8_t>(status(x, y));
    }
    return map;
}

struct MapHeader {
    std::uint32_t mapId = 7;
    std::uint32_t textureId = 70;
    std::uint16_t maxPlayer = 12;
    std::uint32_t width = 640;
    std::uint32_t height = 480;
    std::uint16_t tileWidth = 256;
    std::uint16_t tileHeight = 128;
    std::uint16_t rows = 3;
    std::uint16_t columns = 2;
    std::uint8_t gridWidth = 32;
    std::uint8_t gridHeight = 16;
    std::string name = "Harbour";
};

// The decoded content of a map file: the header, then `cells` as they are.
inline Support::Bytes MapContent(const MapHeader& header, const Support::Bytes& cells) {
    Support::Bytes out;
    const auto put = [&](auto value) { Support::AppendInteger(out, value, Support::ByteOrder::Big); };
    put(header.mapId);
    put(header.textureId);
    put(header.maxPlayer);
    put(header.width);
    put(header.height);
    put(header.tileWidth);
    put(header.tileHeight);
    put(header.rows);
    put(header.columns);
    put(header.gridWidth);
    put(header.gridHeight);
    put(static_cast<std::uint16_t>(header.name.size()));
    out.insert(out.end(), header.name.begin(), header.name.end());
    out.insert(out.end(), cells.begin(), cells.end());
    return out;
}

}  // namespace Testing
