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
// subscribers going at once costs no more than walking the list once. A
// subscriber may even destroy the signal's owner: the emission keeps the
// subscriber list alive until it returns.
template <class... Args>
class Signal {
 public:
  Signal() : state_(std::make_shared<State>()) {
    State* state = state_.get();
    state->disconnect =
        std::make_shared<std::function<void(std::uint64_t)>>([state](std::uint64_t id) { state->Disconnect(id); });
  }
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  [[nodiscard]] Connection Connect(std::function<void(Args...)> handler) {
    const std::uint64_t id = state_->nextId++;
    // While emitting, a handler in the list may be running: the list must
    // not move, so newcomers wait beside it.
    (state_->emitting > 0 ? state_->joining : state_->slots).push_back(Slot{id, std::move(handler), true});
    return Connection(state_->disconnect, id);
  }

  void Emit(Args... args) {
    const std::shared_ptr<State> state = state_;
    ++state->emitting;
    const std::size_t count = state->slots.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (state->slots[i].connected) state->slots[i].handler(args...);
    }
    if (--state->emitting == 0) state->Tidy();
  }

  std::size_t SubscriberCount() const { return state_->slots.size() + state_->joining.size() - state_->departed; }

 private:
  struct Slot {
    std::uint64_t id;
    std::function<void(Args...)> handler;
    bool connected;
  };

  struct State {
    void Disconnect(std::uint64_t id) {
      for (std::vector<Slot>* list : {&slots, &joining}) {
        // Ids only grow, so each list is sorted by them.
        const auto found = std::lower_bound(list->begin(), list->end(), id,
                                            [](const Slot& slot, std::uint64_t wanted) { return slot.id < wanted; });
        if (found != list->end() && found->id == id && found->connected) {
          found->connected = false;
          ++departed;
          break;
        }
      }
      if (emitting == 0) Tidy();
    }

    void Tidy() {
      if (!joining.empty()) {
        slots.insert(slots.end(), std::make_move_iterator(joining.begin()), std::make_move_iterator(joining.end()));
        joining.clear();
      }
      if (departed * 2 > slots.size()) {
        std::erase_if(slots, [](const Slot& slot) { return !slot.connected; });
        departed = 0;
      }
    }

    std::shared_ptr<std::function<void(std::uint64_t)>> disconnect;
    std::vector<Slot> slots;
    std::vector<Slot> joining;
    std::size_t departed = 0;
    int emitting = 0;
    std::uint64_t nextId = 1;
  };

  std::shared_ptr<State> state_;
};

}  // namespace engine
