#pragma once
#include "game/board/Grid.h"
#include "game/state/Record.h"
