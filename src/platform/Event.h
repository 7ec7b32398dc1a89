#pragma once
// A list of listeners called in the order they were added (button clicks, tween ends, toggles).
// Listeners may add or remove listeners while the event runs; changes apply from the next call.
#include <functional>
#include <utility>
#include <vector>

namespace lm {

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener fn) {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void RemoveListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    size_t size() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        for (auto& l : snapshot)
            if (l.second) l.second(args...);
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

}  // namespace lm
