#pragma once
// Runs one piece of game code so that an exception it lets out is logged with the object it
// came from and goes no further: the frame, and the game, go on without it.
#include <exception>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace lm {

template <class Call>
void Guarded(const char* what, const Component* c, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of a component on '" +
                   (c && c->gameObject() ? c->gameObject()->Path() : "?") +
                   "' failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of a component on '" +
                   (c && c->gameObject() ? c->gameObject()->Path() : "?") +
                   "' failed with an unknown exception");
    }
}

}  // namespace lm
