#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Breaks its link to a signal when it goes away, so a subscriber that dies
// is never called. A copy is an empty connection: a copied component makes
// its own subscriptions.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<std::function<void(std::uint64_t)>> disconnect, std::uint64_t id)
      : disconnect_(std::move(disconnect)), id_(id) {}
  Connection(const Connection&) {}
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& other) noexcept : disconnect_(std::move(other.disconnect_)), id_(other.id_) {
    other.disconnect_.reset();
  }
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      disconnect_ = std::move(other.disconnect_);
      id_ = other.id_;
      other.disconnect_.reset();
    }
    return *this;
  }
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto disconnect = disconnect_.lock()) (*disconnect)(id_);
    disconnect_.reset();
  }
  bool IsConnected() const { return !disconnect_.expired(); }

 private:
  std::weak_ptr<std::function<void(std::uint64_t)>> disconnect_;
  std::uint64_t id_ = 0;
};

// Calls its subscribers in the order they connected. Subscribing or leaving
// while it emits is safe: those who left are not called, newcomers wait for
// the next emit. Leaving only marks the slot, so a stage's worth of
// subscribers going at once costs no more than walking the list once.
template <class... Args>
class Signal {
 public:
  Signal()
      : disconnect_(
            std::make_shared<std::function<void(std::uint64_t)>>([this](std::uint64_t id) { Disconnect(id); })) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  [[nodiscard]] Connection Connect(std::function<void(Args...)> handler) {
    const std::uint64_t id = nextId_++;
    // While emitting, a handler in the list may be running: the list must
    // not move, so newcomers wait beside it.
    (emitting_ > 0 ? joining_ : slots_).push_back(Slot{id, std::move(handler), true});
    return Connection(disconnect_, id);
  }

  void Emit(Args... args) {
    ++emitting_;
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (slots_[i].connected) slots_[i].handler(args...);
    }
    if (--emitting_ == 0) Tidy();
  }

  std::size_t SubscriberCount() const { return slots_.size() + joining_.size() - departed_; }

 private:
  struct Slot {
    std::uint64_t id;
    std::function<void(Args...)> handler;
    bool connected;
  };

  void Disconnect(std::uint64_t id) {
    for (std::vector<Slot>* list : {&slots_, &joining_}) {
      // Ids only grow, so each list is sorted by them.
      const auto found = std::lower_bound(list->begin(), list->end(), id,
                                          [](const Slot& slot, std::uint64_t wanted) { return slot.id < wanted; });
      if (found != list->end() && found->id == id && found->connected) {
        found->connected = false;
        ++departed_;
        break;
      }
    }
    if (emitting_ == 0) Tidy();
  }

  void Tidy() {
    if (!joining_.empty()) {
      slots_.insert(slots_.end(), std::make_move_iterator(joining_.begin()), std::make_move_iterator(joining_.end()));
      joining_.clear();
    }
    if (departed_ * 2 > slots_.size()) {
      std::erase_if(slots_, [](const Slot& slot) { return !slot.connected; });
      departed_ = 0;
    }
  }

  std::shared_ptr<std::function<void(std::uint64_t)>> disconnect_;
  std::vector<Slot> slots_;
  std::vector<Slot> joining_;
  std::size_t departed_ = 0;
  int emitting_ = 0;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
