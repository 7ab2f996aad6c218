#pragma once
// A first-in first-out queue on one ring buffer. Unlike std::deque, taking from the front
// and adding at the back never allocates while the queue stays within the room it has had,
// which is what object pools cycling in play need.
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace bh {

template <class T>
class RingQueue {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const RingQueue* q, std::size_t i) : q_(q), i_(i) {}
        reference operator*() const { return q_->at(i_); }
        pointer operator->() const { return &q_->at(i_); }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++i_;
            return old;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const RingQueue* q_ = nullptr;
        std::size_t i_ = 0;
    };

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return slots_.size(); }

    void reserve(std::size_t n) {
        if (n > slots_.size()) Regrow(n);
    }
    void push_back(T value) {
        if (size_ == slots_.size()) Regrow(slots_.empty() ? 8 : slots_.size() * 2);
        slots_[(head_ + size_) % slots_.size()] = std::move(value);
        ++size_;
    }
    T& front() { return slots_[head_]; }
    const T& front() const { return slots_[head_]; }
    void pop_front() {
        slots_[head_] = T{};
        head_ = (head_ + 1) % slots_.size();
        --size_;
    }
    void clear() {
        while (!empty()) pop_front();
        head_ = 0;
    }
    // The i-th from the front.
    const T& at(std::size_t i) const { return slots_[(head_ + i) % slots_.size()]; }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

private:
    void Regrow(std::size_t n) {
        std::vector<T> grown(n);
        for (std::size_t i = 0; i < size_; ++i)
            grown[i] = std::move(slots_[(head_ + i) % slots_.size()]);
        slots_.swap(grown);
        head_ = 0;
    }

    std::vector<T> slots_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace bh
