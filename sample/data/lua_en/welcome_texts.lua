WelcomeTexts = {
    prompt = "The door of the inn is shut.",
    knock = "Knock",
    answer = "That makes <color=#FFD873>%d</color>. \"Coming, coming!\"",
    listen = "You listen at the door: footsteps inside.",
    download = "The moor is on its way: %d of %d bytes",
    downloaded = "The moor has arrived.",
}
