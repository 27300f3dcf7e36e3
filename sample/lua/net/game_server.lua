-- Where the game server listens, as "HOST:PORT". sample/play writes in what morvane-serve prints; without an
-- address the sample stays offline.
GameServer = nil
