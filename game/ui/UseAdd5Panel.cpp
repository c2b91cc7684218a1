#include "game/ui/UseAdd5Panel.h"

// The offer's handlers are with the give-up path (GiveUp.cpp).
