#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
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
// the next emit.
template <class... Args>
class Signal {
 public:
  Signal()
      : disconnect_(std::make_shared<std::function<void(std::uint64_t)>>(
            [this](std::uint64_t id) { std::erase_if(slots_, [id](const Slot& slot) { return slot.id == id; }); })) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  [[nodiscard]] Connection Connect(std::function<void(Args...)> handler) {
    const std::uint64_t id = nextId_++;
    slots_.push_back(Slot{id, std::move(handler)});
    return Connection(disconnect_, id);
  }

  void Emit(Args... args) {
    std::vector<std::uint64_t> ids;
    ids.reserve(slots_.size());
    for (const Slot& slot : slots_) ids.push_back(slot.id);
    for (const std::uint64_t id : ids) {
      const auto found = std::find_if(slots_.begin(), slots_.end(), [id](const Slot& slot) { return slot.id == id; });
      if (found == slots_.end()) continue;
      // A handler may disconnect itself; call a copy that outlives its slot.
      const std::function<void(Args...)> handler = found->handler;
      handler(args...);
    }
  }

  std::size_t SubscriberCount() const { return slots_.size(); }

 private:
  struct Slot {
    std::uint64_t id;
    std::function<void(Args...)> handler;
  };
  std::shared_ptr<std::function<void(std::uint64_t)>> disconnect_;
  std::vector<Slot> slots_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
