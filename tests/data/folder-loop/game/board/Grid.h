#pragma once
#include "game/progression/Levels.h"
#include "game/state/Record.h"
