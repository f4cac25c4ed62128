#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/RenderList.h"

namespace engine {
namespace {

struct Member {
  std::uint64_t rank = 0;
  bool joined = false;
  std::uint64_t CreationRank() const { return rank; }
};

// Members leave and come back in a scrambled order, often enough that the
// list both refills places it kept and drops them; it always reads as the
// joined members in creation order.
TEST(RenderListTest, MembersReadInCreationOrderWhateverOrderTheyJoinAndLeave) {
  std::array<Member, 24> members;
  for (std::size_t i = 0; i < members.size(); ++i) members[i].rank = 10 + 3 * i;
  RenderList<Member> list;
  std::uint32_t state = 12345;
  for (int step = 0; step < 2000; ++step) {
    state = state * 1664525u + 1013904223u;
    Member& member = members[(state >> 16) % members.size()];
    if (member.joined) {
      list.Remove(member);
    } else {
      list.Add(member);
    }
    member.joined = !member.joined;

    std::vector<Member*> expected;
    for (Member& candidate : members) {
      if (candidate.joined) expected.push_back(&candidate);
    }
    ASSERT_EQ(list.Members(), expected) << "after step " << step;
  }
}

}  // namespace
}  // namespace engine
