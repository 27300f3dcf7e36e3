-- The game's side of the publisher's SDK. The client calls the On... methods of SdkManager.Instance.
SdkManager = Class()

-- `onStatus` gets a line for the player whenever there is news.
function SdkManager:Init(onStatus)
    self.sdk = Game.Logic.SdkMgr.GetInstance()
    self.onStatus = onStatus
end

function SdkManager:Login()
    self.onStatus("Logging in... / 登录中")
    self.sdk:ShowLoginView(nil, false)
end

function SdkManager:OnLoginOnFinish()
    Game.Logic.Log.Info("Logged in as " .. self.sdk.userid)
    Game.Logic.TavoroApi.SetBuglyAccountId(self.sdk.userid)
    self.onStatus("Logged in as / 已登录 " .. self.sdk.userid)
end

function SdkManager:Buy()
    -- A build without the SDK has no bridge.
    if self.sdk.AndroidBridge then
        self.sdk.AndroidBridge:Pay({productId = "gems_60", productName = "60 gems", amount = 6, roleId = self.sdk.userid})
    end
end

-- The stand-in host tells the outcome of a payment here. A real game hears of it from its server.
function SdkManager:OnSdkCallfunc(message)
    if message:find("ShowChargeView", 1, true) then
        self.onStatus(message:find('"success":true', 1, true) and "Paid, in play money / 模拟支付成功" or "Not paid / 未支付")
    end
end
