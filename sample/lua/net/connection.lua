-- The client makes one Connection, and hands it what the game server sends.
Connection = Class()
