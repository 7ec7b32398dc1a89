#pragma once
// The recent part of a record that would otherwise grow for as long as the process runs (every
// sound played, every analytics event of a bot run of many hours): at most `capacity` entries,
// the oldest dropped first. A reader takes what is new since its last take; entries dropped
// before it took them are counted and reported with the next take.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <utility>
#include <vector>

namespace lm {

template <class T>
class RecordWindow {
  public:
    explicit RecordWindow(size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

    void Push(T entry) {
        if (items_.size() == capacity_) {
            items_.pop_front();
            if (taken_ > 0)
                --taken_;
            else
                ++dropped_;
        }
        items_.push_back(std::move(entry));
    }
    // The kept entries, oldest first.
    const std::deque<T>& items() const { return items_; }
    size_t capacity() const { return capacity_; }

    // The entries since the previous take, oldest first; `dropped` (if given) receives how many
    // new entries were dropped unseen since then.
    std::vector<T> TakeNew(uint64_t* dropped = nullptr) {
        std::vector<T> fresh(items_.begin() + static_cast<std::ptrdiff_t>(taken_), items_.end());
        taken_ = items_.size();
        if (dropped) *dropped = dropped_;
        dropped_ = 0;
        return fresh;
    }
    void Clear() {
        items_.clear();
        taken_ = 0;
        dropped_ = 0;
    }

  private:
    size_t capacity_;
    std::deque<T> items_;
    size_t taken_ = 0;
    uint64_t dropped_ = 0;
};

}  // namespace lm
