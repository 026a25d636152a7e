// The shell tests' running game (content folder, data folder, launcher, frame loop),
// built into the colony tests as well.
#include "shell/GameTestSupport.cpp"
