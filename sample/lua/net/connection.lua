-- The conversation with the game server. The client makes the one instance and calls OnConnected,
-- OnDisconnected and CallHandlers on it; the messages are listed in docs/formats.md.

local Log = Game.Logic.Log
local SmartSocket = Game.Logic.SmartSocket
local EncryptProto = Game.Logic.EncryptProto

local KEY, SEALED = 1001, 1002 -- frames
local LOGIN, MOVE = 2001, 2002 -- messages inside a SEALED frame

-- "id:uint16 name:string" as a layout for the socket.
local function layout(text)
    local fields = {}
    for name, type in text:gmatch("(%w+):(%w+)") do
        fields[#fields + 1] = {name = name, type = type}
    end
    return fields
end

local received = {
    [KEY] = layout("id:uint16 idx:int32 first:uint8 offset:int32 data:byte"),
    [SEALED] = layout("id:uint16 cipher:byte"),
    [LOGIN] = layout("roleId:uint32 name:string"),
    [MOVE] = layout("roleId:uint32 x:int32 y:int32"),
    -- Only receive layouts can be had for a script's own encoding, so the two requests stand here too.
    [-LOGIN] = layout("cmd:uint16 name:string"),
    [-MOVE] = layout("cmd:uint16 x:int32 y:int32"),
}
local sent = {[SEALED] = layout("frame:byte")}

Connection = Class()

-- Connects to "HOST:PORT" and logs in. The listener may have OnLogin(roleId, name), OnMove(roleId, x, y)
-- and OnOffline().
function Connection:Start(address, name, listener)
    self.name, self.listener, self.socket = name, listener, ctx.Socket
    self.socket:LoadProtocalMatedata(received, sent)
    self.layouts = self.socket.RecvMatedata
    self.socket:AddHandler(KEY, "OnKey")
    self.socket:AddHandler(SEALED, "OnSealed")
    EncryptProto.Instance:ResetEncrypt()
    EncryptProto.Instance:SetEncryptRate(100, 500, 1000)
    local host, port = address:match("^(.+):(%d+)$")
    self.socket:CreatSocklet()
    self.socket:Connect(host, tonumber(port))
end

-- Does nothing before the login.
function Connection:Move(x, y)
    if self.roleId then
        self:Request(MOVE, {x = x, y = y})
    end
end

function Connection:Tell(event, ...)
    if self.listener[event] then
        self.listener[event](self.listener, ...)
    end
end

function Connection:Request(cmd, values)
    values.cmd = cmd
    local writer = SmartSocket.Writer()
    self.socket:LuaTableToBytes(self.layouts[-cmd], values, writer)
    local payload = writer:ToArray():ToString()
    local ok, frame = EncryptProto.Instance:Encrypt(cmd, payload, os.time())
    -- Without keys the payload comes back as it is, and must not leave in the clear.
    assert(ok and frame ~= payload, "the message could not be encrypted")
    self.socket:Send(SEALED, {frame = ByteArray(frame)})
end

function Connection:OnConnected()
    Log.Info("Connection: connected")
end

function Connection:OnDisconnected()
    Log.Info("Connection: disconnected")
    self.roleId = nil
    self:Tell("OnOffline")
end

function Connection:CallHandlers(cmd)
    local handler = cmd == KEY and self.OnKey or self.OnSealed
    handler(self, connection_recv_data)
end

function Connection:OnKey(key)
    EncryptProto.Instance:ParseKey(key.id, key.idx, key.data, key.first == 1, key.offset)
    if key.id == EncryptProto.ENCRYPT_AESCBC then -- the last one
        self:Request(LOGIN, {name = self.name})
    end
end

function Connection:OnSealed(sealed)
    local ok, body, cmd = EncryptProto.Instance:Decrypt(sealed.id, sealed.cipher:ToString())
    assert(ok and (cmd == LOGIN or cmd == MOVE), "a message could not be decrypted")
    local message = {}
    Connection.message = message
    self.socket:BytesToLuaTable("Connection.message", self.layouts[cmd], SmartSocket.Reader(body))
    if cmd == LOGIN then
        self.roleId = message.roleId
        Log.Info(("Connection: logged in as %s, role %d"):format(message.name, message.roleId))
        self:Tell("OnLogin", message.roleId, message.name)
    else
        Log.Info(("Connection: role %d moved to %d, %d"):format(message.roleId, message.x, message.y))
        self:Tell("OnMove", message.roleId, message.x, message.y)
    end
end
