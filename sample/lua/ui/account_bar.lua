-- The strip at the top of the screen: who is logged in, a purchase, and a script error to try the crash
-- reporter with. The host log shows what each of them sends. It has a canvas of its own, above the windows.
AccountBar = Class()

function AccountBar:Init()
    Game.Asset.AssetManager.GetGameObject("Prefabs/UI/AccountBar.prefab", 0, function(bar)
        self:Show(bar.transform)
    end)
end

function AccountBar:Show(root)
    self.root = root
    local status = root:Find("Bar/Status"):GetComponent(Engine.UI.Text)
    local sdk = SdkManager.New(function(line)
        status.text = line
    end)

    self:OnTap("Buy", function()
        sdk:Buy()
    end)
    self:OnTap("Fault", function()
        error("a fault, as asked for")
    end)
    sdk:Login()
end

function AccountBar:OnTap(name, action)
    self.root:Find("Bar/" .. name):GetComponent(Engine.UI.Button).onClick:AddListener(action)
end
