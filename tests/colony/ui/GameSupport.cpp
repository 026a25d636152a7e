// The shell's running-game fixture, built into this test program too.
#include "shell/GameTestSupport.cpp"
