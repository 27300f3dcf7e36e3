-- The client hands over to this class when the scene "Main" has loaded.
GameLuaStart = Class()

function GameLuaStart:Start()
    if ctx.HotswapLuaTxt then
        assert(loadstring(ctx.HotswapLuaTxt, "hotswap"))()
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
