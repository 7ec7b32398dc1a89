/*
 * Stores shared components by type key, reports each absent manager once per world, and finds the
 * world of the caller or a component. The key counter and the handler serve the whole process,
 * hence atomic.
 */
#include "platform/World.h"

#include <algorithm>
#include <atomic>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace lm {

namespace {
std::atomic<size_t> nextKey{0};
std::atomic<World::MissingHandler> missingHandler{nullptr};
}  // namespace

size_t World::NextKey() {
    return nextKey.fetch_add(1);
}

void World::SetShared(size_t key, Component* component) {
    // Keys are numbered across all worlds, so gaps occur: key 5 on a table of 2 grows it to 6,
    // slots 2 to 4 null.
    if (key >= shared_.size()) shared_.resize(key + 1, nullptr);
    shared_[key] = component;
}

void World::ReportMissing(std::string_view name) {
    if (quiet_ > 0) return;
    if (std::find(leftOut_.begin(), leftOut_.end(), name) != leftOut_.end()) return;
    if (std::find(missing_.begin(), missing_.end(), name) != missing_.end()) return;
    // Recorded before the handler runs, so asking again from inside it stays silent.
    missing_.emplace_back(name);
    Log::Error(std::string("missing manager: ") + std::string(name) +
               " was asked for, but this scene has none (the call does nothing)");
    if (MissingHandler handler = missingHandler.load()) handler(name);
}

World::MissingHandler World::SetMissingHandler(MissingHandler handler) {
    return missingHandler.exchange(handler);
}

World* CurrentWorld() {
    Engine* engine = Engine::TryGet();
    return engine ? &engine->world() : nullptr;
}

World& TheWorld() {
    return Engine::Get().world();
}

World* WorldOf(const Component& component) {
    if (const GameObject* owner = component.gameObject())
        if (const Scene* scene = owner->scene())
            if (Engine* engine = scene->engine()) return &engine->world();
    // Reached when any link is null; the result may itself be nullptr.
    return CurrentWorld();
}

}  // namespace lm
