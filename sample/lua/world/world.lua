-- The moor of map 1, drawn on a canvas in the world: the ground, its walls, grass and pond, the hero and a
-- stranger. Taps reach the ground and the units through their colliders.
World = {}

local SPEED = 1.5 -- world units a second
local COLOURS = {
    [1] = Engine.Color(0.25, 0.22, 0.2, 1),
    [2] = Engine.Color(0.35, 0.55, 0.25, 1),
    [3] = Engine.Color(0.2, 0.35, 0.6, 1),
}

local function Cell()
    return Game.Logic.SceneMgr.MapSizeConvertValue * ctx.SceneManager.Map.GridWidth
end

local function Square(parent, name, x, y, z, size, colour)
    local object = Engine.GameObject(name)
    local image = object:AddComponent(Engine.UI.Image)
    image.color = colour
    image.raycastTarget = false
    object.transform:SetParent(parent, false)
    object.transform.position = Engine.Vector3(x, y, z)
    object.transform.sizeDelta = Engine.Vector2(size, size)
    return object
end

local function Unit(parent, class, name, x, y, colour)
    local object = Square(parent, name, x, y, -0.1, Cell() * 1.5, colour)
    object:AddComponent(Engine.BoxCollider).size = Engine.Vector3(Cell() * 1.5, Cell() * 1.5, 0.2)
    local unit = object:AddComponent(class)
    unit.tpose = object
    return unit
end

function World.Build(sm)
    if World.root then
        return
    end
    local map = sm.Map
    local cell = Cell()
    local width, height = map.Collumn * cell, map.Row * cell

    local camera = ctx.MainCamera
    camera.transform.position = Engine.Vector3(width / 2 - cell / 2, height / 2 - cell / 2, -10)
    camera.orthographicSize = height / 2
    camera.gameObject:AddComponent(Engine.PhysicsRaycaster)

    World.root = Engine.GameObject("World")
    local canvas = World.root:AddComponent(Engine.Canvas)
    canvas.renderMode = Engine.RenderMode.WorldSpace
    canvas.worldCamera = camera
    local root = World.root.transform

    local ground = Square(root, "Ground", width / 2 - cell / 2, height / 2 - cell / 2, 0.1, 1,
                          Engine.Color(0.5, 0.45, 0.3, 1))
    ground.transform.sizeDelta = Engine.Vector2(width, height)
    ground:AddComponent(Engine.BoxCollider).size = Engine.Vector3(width, height, 0.1)
    World.clicker = ground:AddComponent(Game.Logic.MapClicker)

    for x = 0, map.Collumn - 1 do
        for y = 0, map.Row - 1 do
            local status = map:GetStatus(x * cell, y * cell)
            if COLOURS[status] then
                Square(root, "Cell", x * cell, y * cell, 0, cell, COLOURS[status])
            end
        end
    end

    World.hero = Unit(root, Game.Logic.SelfController, "Hero", 10 * cell, 10 * cell, Engine.Color(0.9, 0.8, 0.3, 1))
    World.hero.gameObject:GetComponent(Engine.BoxCollider).isTrigger = true
    World.stranger = Unit(root, Game.Logic.RoleController, "Stranger", 30 * cell, 14 * cell,
                          Engine.Color(0.7, 0.3, 0.3, 1))
    for _, unit in ipairs({World.hero, World.stranger}) do
        unit.mapClicker = World.clicker
    end
    World.hero.DontSelect = true -- a tap on the hero is a tap on the ground under it
    Game.Logic.Log.Info("Entered the map " .. map.Name)
end

function World.WalkTo(x, y)
    if not World.hero then
        return
    end
    local walk = ctx.SceneManager.PathFinder:MoveTo(World.hero, x, y, 0)
    World.walk, World.next = walk, 2 -- the first point stands for the hero
    Game.Logic.Log.Info(string.format("Walking to %.2f, %.2f by %d points", x, y, math.max(#walk - 1, 0)))
end

function World.Update(seconds)
    local walk = World.walk
    if not walk or not walk[World.next] then
        return
    end
    local node = World.hero.transform
    local here = node.position
    local goal = Engine.Vector3(walk[World.next].x, walk[World.next].y, here.z)
    local step = SPEED * seconds
    local gap = Engine.Vector3.Distance(here, goal)
    if gap <= step then
        node.position = goal
        World.next = World.next + 1
        if not walk[World.next] then
            Game.Logic.Log.Info(string.format("The hero arrived at %.2f, %.2f", goal.x, goal.y))
        end
    else
        node.position = Engine.Vector3.Lerp(here, goal, step / gap)
    end
    World.hero:UpdateAlpha(false, node.position.x, node.position.y)
end
