#pragma once

namespace engine {

// What all particle effects together may hold alive, so that no number of
// effects, however each is set, can fill a phone's memory: births beyond it
// are dropped, in the order effects take their steps.
class ParticleBudget {
 public:
  static constexpr int kMostParticles = 50000;

  int Held() const { return held_; }
  int Room() const { return kMostParticles - held_; }
  // Counts the caller takes must fit in Room(); gives only what it took.
  void Take(int count) { held_ += count; }
  void Give(int count) { held_ -= count; }

 private:
  int held_ = 0;
};

}  // namespace engine
