#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

// Lists lent out for the length of a call that hooks may enter again: each
// depth of calls has its own list, which keeps its storage, so a call made
// every frame allocates nothing once it has run.
template <class T>
class ScratchLists {
 public:
  // An emptied list, held until the loan goes out of scope.
  class Loan {
   public:
    explicit Loan(ScratchLists& lists) : lists_(lists), list_(lists.Take()) {}
    ~Loan() { --lists_.depth_; }
    Loan(const Loan&) = delete;
    Loan& operator=(const Loan&) = delete;

    std::vector<T>& operator*() const { return list_; }
    std::vector<T>* operator->() const { return &list_; }

   private:
    ScratchLists& lists_;
    std::vector<T>& list_;
  };

  Loan Borrow() { return Loan(*this); }

 private:
  std::vector<T>& Take() {
    // A deque keeps the lists of outer calls where they are as it grows.
    if (depth_ == lists_.size()) lists_.emplace_back();
    std::vector<T>& list = lists_[depth_++];
    list.clear();
    return list;
  }

  std::deque<std::vector<T>> lists_;
  std::size_t depth_ = 0;
};

}  // namespace engine
