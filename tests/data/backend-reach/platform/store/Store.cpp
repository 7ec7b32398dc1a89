#include "platform/store/Store.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/files/Files.h"
