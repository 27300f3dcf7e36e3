/*
 * Checks the script functions that fetch and decode media: web requests by kind, textures and
 * sprites from bytes, points carried from one camera to another, render targets and pointer ray
 * tests. Most checks are written in Lua and run through Passes, while the C++ side supplies what
 * scripts cannot make here, such as server answers, PNG and archive bytes and a canvas. Requests
 * finish over several frames, so a test starts them all, calls WaitForAll and only then looks at
 * the entries that the callbacks filled in.
 */
#include "engine/assets/archive.h"
#include "engine/assets/texture.h"
#include "engine/ui/image.h"
#include "support/bytes.h"
#include "tests/support/http_server.h"
#include "tests/support/test_canvas.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace {

using Testing::HttpServer;

class ObjectExtensionMediaTest : public testing::Test {
protected:
    void SetUp() override {
        // The request function below puts this address in front of each path, so the global has to
        // exist before a test calls it.
        lua.State->SetGlobal("server", server.Url());
        // An entry joins the list before its request starts, so ended() also waits for requests
        // that have not answered. Each callback fills in its own entry, which lets a test see
        // which of the two ran and with what.
        ASSERT_TRUE(lua.Passes(R"lua(
            calls = {}
            function request(path, kind)
                local entry = {}
                calls[#calls + 1] = entry
                ObjectExtension.RequestUrl(server .. path,
                    function(req, bytes, text, obj)
                        entry.ok, entry.req, entry.bytes, entry.text, entry.obj = true, req, bytes, text, obj
                    end,
                    function(req, err) entry.failed, entry.req, entry.err = true, req, err end, 5, kind)
                return entry
            end
            function ended() for _, c in ipairs(calls) do if not (c.ok or c.failed) then return false end end return true end
        )lua"));
    }

    void WaitForAll() {
        ASSERT_TRUE(context.StepUntil([&] { return lua.Eval<bool>("ended()"); }));
        // A request is released only after its callback has returned. The extra frames give that
        // time to happen, as the tests go on to check that the data can no longer be read.
        context.Step(2);
    }

    static std::string Png(int width, int height) {
        // Encodes a real texture, so the bytes decode again and the size tells the tests which
        // picture they got back.
        return std::string(Support::AsText(Engine::Texture2D(width, height).EncodeToPNG()));
    }

    Testing::TestContext context;
    Testing::TestScripts lua;
    HttpServer server;
};

TEST_F(ObjectExtensionMediaTest, EachKindCallsBackWithItsBodyAndDecodedObjectAndIsReleased) {
    // The length is given because the text holds a zero byte; without it the string would end
    // after "ab". The script side expects all 4 bytes.
    server.Serve("/text", std::string("ab\0c", 4));
    server.Serve("/picture.png", Png(3, 2));
    server.Serve("/archive", std::string(Support::AsText(Engine::WriteArchive(
                                 std::array{Engine::TextObject("note", Support::ToBytes("hi"))}))));
    // Kind 7 is none of the kinds with a decoder, and acts like kind 0: the text arrives without
    // an object. The last call bypasses request(), so WaitForAll knows nothing of it; that neither
    // of its callbacks ran is checked afterwards through the global called.
    ASSERT_TRUE(lua.Passes(R"lua(
        plain, odd, picture, archive = request("/text", 0), request("/text", 7), request("/picture.png", 1),
            request("/archive", 2)
        local function never() called = true end
        ObjectExtension.RequestUrl("", never, never, 5, 0)
    )lua"));
    WaitForAll();
    ASSERT_TRUE(lua.Passes(R"lua(
        equal({plain.ok, #plain.bytes, plain.text, plain.obj}, {true, 4, "ab\0c", nil})
        equal({odd.ok, odd.text, odd.obj}, {true, "ab\0c", nil})
        assert(picture.ok and ObjectExtension.CompareType(picture.obj, "Texture2D", false))
        equal({picture.obj.width, picture.obj.height}, {3, 2})
        assert(archive.ok and archive.obj:Contains("note"))
        equal(archive.obj:LoadAsset("note").text, "hi")
        equal(called, nil)
        -- Released once the callback has run.
        for _, entry in ipairs{plain, picture, archive} do
            fails("released", function() return entry.req.downloadHandler.data end)
        end
    )lua"));
    // The plain and the odd request share a path, and each of them reached the server.
    EXPECT_EQ(server.Requests("/text").size(), 2U);
}

TEST_F(ObjectExtensionMediaTest, AFailedRequestCallsOnlyTheFailureCallbackWithTheError) {
    // The server delivers this text successfully, so the three requests for it fail while decoding
    // and not in transfer. Only /missing fails with a status, 404.
    server.Serve("/noise", "no picture, no archive, no sound");
    ASSERT_TRUE(lua.Passes(R"lua(
        missing, picture, archive, sound = request("/missing", 0), request("/noise", 1), request("/noise", 2),
            request("/noise", 3)
    )lua"));
    WaitForAll();
    // A failed request is released as well: its data is out of reach, yet its response code can
    // still be read.
    ASSERT_TRUE(lua.Passes(R"lua(
        for _, entry in ipairs{missing, picture, archive, sound} do
            assert(entry.failed and not entry.ok and entry.err ~= "", tostring(entry.err))
            fails("released", function() return entry.req.downloadHandler.data end)
        end
        equal(missing.req.responseCode, 404)
    )lua"));
}

TEST_F(ObjectExtensionMediaTest, PicturesBecomeTexturesAndSpritesAndOtherBytesAreLogged) {
    lua.State->SetGlobal("png", Support::ToBytes(Png(4, 2)));
    // The last flag decides whether the pixels stay readable: false keeps them, true gives them
    // up. Missing bytes yield nil quietly, which the empty log confirms.
    ASSERT_TRUE(lua.Passes(R"lua(
        local E = ObjectExtension
        equal(E.CreateTexture2D(nil), nil)
        local texture = E.CreateTexture2D(png, false)
        equal({texture.width, texture.height, texture.isReadable}, {4, 2, true})
        equal(E.CreateTexture2D(png, true).isReadable, false)
        local sprite = E.CreateSprite(png, Engine.Vector2(0, 1), 50, false)
        equal({sprite.rect.width, sprite.rect.height, sprite.pivot.y, sprite.pixelsPerUnit}, {4, 2, 1, 50})
        equal(E.CreateSprite(nil, Engine.Vector2(0, 0), 50), nil)
    )lua"));
    EXPECT_EQ(context.Log.Text(), "");
    // Bytes that are no picture still give a texture, 1 by 1, whereas the sprite comes back as
    // nil.
    ASSERT_TRUE(lua.Passes(R"lua(
        local texture = ObjectExtension.CreateTexture2D("no picture")
        equal({texture.width, texture.height}, {1, 1})
        equal(ObjectExtension.CreateSprite("no picture", Engine.Vector2(0, 0), 0), nil)
    )lua"));
    // One line comes from CreateTexture2D itself and one from CreateSprite, which goes through the
    // same decoding.
    EXPECT_EQ(context.Log.Count("CreateTexture2D, LoadImage false"), 2) << context.Log.Text();
    EXPECT_TRUE(context.Log.Has("[Exception]"));
}

TEST_F(ObjectExtensionMediaTest, APointOfTheSceneIsPlacedWhereTheInterfaceCameraShowsIt) {
    // With a 60 degree view the upper edge is 30 degrees up, at 10 * tan(30°), about 5.77, for a
    // distance of 10. The interface camera shows 5 units above its centre, so the point lands at y
    // = 5, moved to x = 100 by that camera's position and still 10 ahead. Relative to the panel at
    // y = 2 this is 5 - 2 = 3, and the centre gives 0 - 2 = -2. A destroyed or missing argument
    // gives nil, not an error.
    ASSERT_TRUE(lua.Passes(R"lua(
        local E = ObjectExtension
        local scene = Engine.GameObject("Scene"):AddComponent(Engine.Camera)
        scene.fieldOfView = 60
        local ui = Engine.GameObject("UI"):AddComponent(Engine.Camera)
        ui.orthographic, ui.orthographicSize = true, 5
        ui.transform.position = Engine.Vector3(100, 0, 0)
        -- At the upper edge of the scene camera's view, 10 ahead: the upper edge of the interface's.
        local p = E.WorldPosToWorldPos(scene, Engine.Vector3(0, 10 * math.tan(math.rad(30)), 10), ui)
        near(p.x, 100) near(p.y, 5) near(p.z, 10)
        local target = Engine.GameObject("Target").transform
        target.position = Engine.Vector3(0, 0, 10)
        p = E.WorldPosToWorldPos(scene, target, ui)
        near(p.x, 100) near(p.y, 0) near(p.z, 10)

        local panel = Engine.GameObject("Panel"):AddComponent(Engine.UI.Image).transform
        panel.position = Engine.Vector3(100, 2, 10)
        local l = E.WorldPosToRectTransform(scene, target, ui, panel)
        near(l.x, 0) near(l.y, -2) near(l.z, 0)
        l = E.WorldPosToRectTransform(scene, Engine.Vector3(0, 10 * math.tan(math.rad(30)), 10), ui, panel)
        near(l.y, 3)

        Engine.Object.DestroyImmediate(target.gameObject)
        equal(E.WorldPosToWorldPos(scene, target, ui), nil)
        equal(E.WorldPosToWorldPos(nil, Engine.Vector3.zero, ui), nil)
        equal(E.WorldPosToRectTransform(scene, Engine.Vector3.zero, ui, nil), nil)
    )lua"));
}

TEST_F(ObjectExtensionMediaTest, RenderTargetsAndThePointerRayTestReachScripts) {
    // The first ray test runs before there is a canvas and gives nil. Later, with a canvas, a miss
    // gives an empty list, so scripts have to tell the two results apart.
    ASSERT_TRUE(lua.Passes(R"lua(
        equal(FuncOverrideUtility.EventSystemRaycastAll(nil, Engine.UI.PointerEventData()), nil)
        local rt = FuncOverrideUtility.CreateRT(64, 32, 24, Engine.TextureFormat.ARGB32)
        equal({rt.width, rt.height, rt.depth, rt.format}, {64, 32, 24, Engine.TextureFormat.ARGB32})
        fails("depth buffer", FuncOverrideUtility.CreateRT, 64, 32, 8, Engine.TextureFormat.ARGB32)
        local camera = Engine.GameObject("Eye"):AddComponent(Engine.Camera)
        camera.targetTexture = rt
        equal(camera.targetTexture, rt)
    )lua"));
    Testing::TestCanvas canvas(context);
    canvas.Add<Engine::Image>(R"("raycastTarget": true)").SetName("Hit");
    // The frame lets the new image take its place on the canvas before rays are cast at it.
    context.Step();
    // Passing nil finds the same image as passing the current event system. The point at x = -50
    // lies off the screen and hits nothing.
    ASSERT_TRUE(lua.Passes(R"lua(
        local event = Engine.UI.PointerEventData()
        event.position = Engine.Vector2(50, 50)
        local hits = FuncOverrideUtility.EventSystemRaycastAll(nil, event)
        equal(#hits, 1)
        equal(hits[1].gameObject.name, "Hit")
        equal(#FuncOverrideUtility.EventSystemRaycastAll(Engine.UI.EventSystem.current, event), 1)
        event.position = Engine.Vector2(-50, 50)
        equal(#FuncOverrideUtility.EventSystemRaycastAll(nil, event), 0)
    )lua"));
}

}  // namespace
