-- A class as the client expects one: a table whose New makes an instance. The newest instance is kept as
-- Instance, where the client looks for its optional hooks.
function Class()
    local class = {}
    class.__index = class

    function class.New(...)
        local self = setmetatable({}, class)
        class.Instance = self
        if self.Init then
            self:Init(...)
        end
        return self
    end

    return class
end
