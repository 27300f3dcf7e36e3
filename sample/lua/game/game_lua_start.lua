-- The client hands over to this class when the scene "Main" has loaded.
GameLuaStart = Class()

-- A hot-swap script that does not compile, or that raises, is logged and the game starts without the rest of
-- it: one bad file on the content server must not stop every player at the loading page.
local function RunHotswap(text)
    local hotswap, fault = loadstring(text, "hotswap")
    if hotswap then
        local ran, trace = xpcall(hotswap, debug.traceback)
        if ran then
            return
        end
        fault = trace
    end
    Game.Logic.Log.Error("The hot-swap script failed: " .. tostring(fault))
end

function GameLuaStart:Start()
    if ctx.HotswapLuaTxt then
        RunHotswap(ctx.HotswapLuaTxt)
    end
    -- With the publisher's SDK on, the diagnostics plug-ins start only when the game asks.
    Game.Logic.TavoroApi.Init()
    Game.Logic.TavoroApi.StartCollect()
    self.welcome = WelcomeWindow.New()
    self.account = AccountBar.New()
    ctx.SceneManager:EnterScene(1)
    if GameServer then
        self.talking = true
        Connection.Instance:Start(GameServer, "Heron", self)
    end
end

-- The whole conversation with the game server: a login and one move.
function GameLuaStart:OnLogin()
    Connection.Instance:Move(3, 4)
end

function GameLuaStart:OnMove()
    self.talking = false
end

function GameLuaStart:OnOffline()
    self.talking = false
end

function GameLuaStart:Update(seconds)
    World.Update(seconds)
    if not self.talking then -- a run that ends by itself waits for the answer
        self.welcome:Update(seconds)
    end
end
