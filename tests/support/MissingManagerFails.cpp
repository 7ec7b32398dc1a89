// Every test fails when the code asks for a manager its scene did not make (a fault of the
// wiring that the game only logs).
#include <gtest/gtest.h>

#include <string>

#include "platform/World.h"

namespace {

const bool installed = [] {
    lm::World::SetMissingHandler([](std::string_view name) {
        ADD_FAILURE() << "missing manager: " << std::string(name)
                      << " was asked for, but the scene has none";
    });
    return true;
}();

}  // namespace
