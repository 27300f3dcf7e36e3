-- The client runs this module first. Once the flag is set it requires every other module, except those
-- under base/, in the order of their paths.
require("base/class")

_SETUPFILE_IS_OK_ = true
