WelcomeTexts = {
    prompt = "客栈的门关着。",
    knock = "敲门",
    answer = "你敲了 <color=#FFD873>%d</color> 下。“来了，来了！”",
    listen = "你贴着门听：里面有脚步声。",
    download = "荒原下载中：%d / %d 字节",
    downloaded = "荒原已下载完毕。",
}
