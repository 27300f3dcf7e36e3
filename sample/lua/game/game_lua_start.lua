-- The client hands over to this class when the scene "Main" has loaded.
GameLuaStart = Class()

function GameLuaStart:Start()
    if ctx.HotswapLuaTxt then
        assert(loadstring(ctx.HotswapLuaTxt, "hotswap"))()
    end
    self.welcome = WelcomeWindow.New()
end

function GameLuaStart:Update(seconds)
    self.welcome:Update(seconds)
end
