-- The game's first screen. It takes the place of the launcher's loading page.
WelcomeWindow = Class()

function WelcomeWindow:Init()
    self.knocks = 0
    Game.Asset.AssetManager.GetGameObject("Prefabs/UI/Welcome.prefab", 0, function(window)
        self:Show(window.transform)
    end)
end

function WelcomeWindow:Show(root)
    local canvas = Engine.GameObject.Find("CanvasContainer").transform:Find("BaseCanvas")
    for index = 0, canvas.childCount - 1 do
        if canvas:GetChild(index).name == "StartPage" then
            canvas:GetChild(index).gameObject:SetActive(false)
        end
    end
    root:SetParent(canvas, false)
    self.root = root

    self:SetText("Panel/Edition", Edition)
    self:SetText("Panel/Answer", WelcomeTexts.prompt)
    self:SetText("Panel/Knock/Text", WelcomeTexts.knock)
    -- A tap knocks; a press of more than half a second is a hold, which listens at the door instead.
    local knock = root:Find("Panel/Knock"):GetComponent(CustomButton)
    knock.onClick:AddListener(function()
        self:Knock()
    end)
    knock.onHold:AddListener(function()
        self:SetText("Panel/Answer", WelcomeTexts.listen)
        Game.Logic.Log.Info("Listening at the door")
    end)
    Game.Logic.Log.Info("The sample is running: " .. Edition)
    self:FetchWorld()
end

-- The folder World is left out of the package. It comes in the background, and the moor's text, which the
-- first screen wants at once, ahead of the rest.
function WelcomeWindow:FetchWorld()
    local download = CSSubpackageManager.GetInstance()
    if download.NeedDownload then
        download.progressUpdateEvent = function(total, remaining)
            self:SetText("Panel/Download", WelcomeTexts.download:format(total - remaining, total))
        end
        download.completeEvent = function()
            self:SetText("Panel/Download", WelcomeTexts.downloaded)
            Game.Logic.Log.Info("The world has arrived")
        end
        download:StartDownload()
    end
    Game.Asset.AssetManager.GetObject("World/moor.txt", 0, function(moor)
        if moor then
            Game.Logic.Log.Info("The moor: " .. moor.text)
        end
    end)
end

function WelcomeWindow:SetText(path, text)
    self.root:Find(path):GetComponent(Engine.UI.Text).text = text
end

function WelcomeWindow:Knock()
    self.knocks = self.knocks + 1
    self:SetText("Panel/Answer", WelcomeTexts.answer:format(self.knocks))
    Game.Logic.Log.Info("Knock " .. self.knocks)
    -- Nobody opens, so the player turns to the moor behind the window.
    if World.root then
        self.root.gameObject:SetActive(false)
    end
end

-- A run that nobody watches sets QuitAfter, in seconds, through the hot-swap script.
function WelcomeWindow:Update(seconds)
    if self.root and WelcomeWindow.QuitAfter then
        WelcomeWindow.QuitAfter = WelcomeWindow.QuitAfter - seconds
        if WelcomeWindow.QuitAfter <= 0 then
            Engine.Application.Quit()
        end
    end
end
