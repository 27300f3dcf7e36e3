-- The client makes one SceneManager, and tells it when a map has loaded.
SceneManager = Class()
