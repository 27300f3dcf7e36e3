-- The client makes one SceneManager, and tells it when a map has loaded and what the player taps.
SceneManager = Class()

local Log = Game.Logic.Log

function SceneManager:MapData_Loaded()
    World.Build(ctx.SceneManager)
end

-- A tap on the ground: the hero walks there, around what stands in the way.
function SceneManager:MapClick(x, y)
    World.WalkTo(x, y)
end

function SceneManager:ClickUnitObject(name)
    Log.Info("Tapped the unit " .. name)
end

function SceneManager:ClickRoleObject(event, object)
    Log.Info("Tapped the character " .. object.name)
end

function SceneManager:TouchSceneUnit(name)
    if World.hero and not World.hero.TriggerUnit then
        World.hero.TriggerUnit = Engine.GameObject.Find(name)
        Log.Info("Met " .. name)
    end
end

function SceneManager:TouchSceneUnitExit(name)
    Log.Info("Left " .. name)
end
