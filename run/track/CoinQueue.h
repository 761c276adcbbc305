#pragma once
// The coin pool's free coins, first in, first out, in one ring that keeps its room: a
// run hands coins out and takes them back all the time, and a queue that grew a block
// whenever its end moved on would allocate all the while.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

class Coin;

class CoinQueue {
 public:
  // Front to back.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Coin*;
    using difference_type = std::ptrdiff_t;
    using pointer = Coin* const*;
    using reference = Coin* const&;

    const_iterator() = default;
    const_iterator(const CoinQueue* queue, std::size_t index) : queue_(queue), index_(index) {}
    reference operator*() const { return queue_->At(index_); }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++index_;
      return was;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }

   private:
    const CoinQueue* queue_ = nullptr;
    std::size_t index_ = 0;
  };

  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  Coin* front() const { return At(0); }
  Coin* back() const { return At(size_ - 1); }
  void push_back(Coin* coin) {
    if (size_ == ring_.size())
      Grow();
    ring_[(head_ + size_) % ring_.size()] = coin;
    ++size_;
  }
  void pop_front() {
    head_ = (head_ + 1) % ring_.size();
    --size_;
  }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

 private:
  Coin* const& At(std::size_t index) const { return ring_[(head_ + index) % ring_.size()]; }
  // Twice the room, the coins front first.
  void Grow() {
    std::vector<Coin*> grown(std::max<std::size_t>(16, ring_.size() * 2), nullptr);
    for (std::size_t i = 0; i < size_; ++i)
      grown[i] = At(i);
    ring_ = std::move(grown);
    head_ = 0;
  }

  std::vector<Coin*> ring_;
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};
