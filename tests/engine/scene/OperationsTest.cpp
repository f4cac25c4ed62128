/*
 * Checks that methods a component declares by name in its static Describe can be called through
 * the scene object that holds it. Receiver appends a line of text for nearly every call it gets,
 * so a test can compare the count CallOperation returns with what each component recorded.
 * Undeclared declares nothing and stands for the components a call has to pass over. Each test
 * builds its own object, so no recorded calls carry over between tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/scene/Operations.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Declares one operation of each parameter kind and notes what it was given.
class Receiver : public ComponentOf<Receiver> {
 public:
  static void Describe(ComponentTypeBuilder<Receiver>& type) {
    type.Name("Receiver")
        .Operation("Ping", &Receiver::Ping)
        .Operation("Flag", &Receiver::Flag)
        .Operation("Count", &Receiver::Count)
        .Operation("Scale", &Receiver::Scale)
        .Operation("Say", &Receiver::Say)
        .Operation("Hide", &Receiver::Hide)
        .Operation("Pick", &Receiver::Pick)
        .Operation("Peek", &Receiver::Peek)
        .Operation("Take", &Receiver::Take);
  }

  void Ping() { calls.push_back("Ping"); }
  void Flag(bool value) { calls.push_back(value ? "Flag:true" : "Flag:false"); }
  void Count(int value) { calls.push_back("Count:" + std::to_string(value)); }
  // std::to_string prints a float with six decimals, so a zero argument is recorded as
  // "Scale:0.000000".
  void Scale(float value) { calls.push_back("Scale:" + std::to_string(value)); }
  void Say(const std::string& value) { calls.push_back("Say:" + value); }
  void Hide() {
    // Recorded before the object is destroyed, so the entry shows that the hook ran even though
    // the call stops there.
    calls.push_back("Hide");
    Object().GetScene().Destroy(Object());
  }

  // An enumeration travels as its number, an answer is dropped, and a
  // const member is as callable as any.
  enum class Kind { Leaf, Wood };
  void Pick(Kind kind) { calls.push_back("Pick:" + std::to_string(static_cast<int>(kind))); }
  int Peek() const {
    ++peeks;
    return 42;
  }
  bool Take(int amount) {
    calls.push_back("Take:" + std::to_string(amount));
    return amount > 0;
  }

  std::vector<std::string> calls;
  // Mutable because Peek is const and could not push to calls. A Peek therefore shows up here and
  // leaves the call list as it was.
  mutable int peeks = 0;
};

class Undeclared : public ComponentOf<Undeclared> {};

class OperationsTest : public EngineTest {};

TEST_F(OperationsTest, ATypeDeclaresItsNameAndOperationsOnce) {
  SceneObject& object = GetScene().CreateObject("thing");
  const ComponentType& type = object.AddComponent<Receiver>().Type();
  EXPECT_EQ(type.Name(), "Receiver");
  ASSERT_NE(type.FindOperation("Count"), nullptr);
  EXPECT_EQ(type.FindOperation("Count")->parameter, OperationParameter::Int);
  EXPECT_EQ(type.FindOperation("Say")->parameter, OperationParameter::String);
  EXPECT_EQ(type.FindOperation("Missing"), nullptr);
  // Comparing addresses, not contents, shows that a component and ComponentTypeOf share one
  // description per type.
  EXPECT_EQ(&type, &ComponentTypeOf<Receiver>());
  EXPECT_TRUE(object.AddComponent<Undeclared>().Type().Operations().empty());
}

TEST_F(OperationsTest, CallsReachEveryDeclaringComponentWithTheirArgument) {
  SceneObject& object = GetScene().CreateObject("thing");
  auto& first = object.AddComponent<Receiver>();
  object.AddComponent<Undeclared>();
  auto& second = object.AddComponent<Receiver>();

  // The result counts the components that ran the operation: two Receivers answer, and the
  // Undeclared between them neither counts nor stops the walk.
  EXPECT_EQ(CallOperation(object, "Count", 3), 2);
  EXPECT_EQ(CallOperation(object, "Say", std::string("hi")), 2);
  EXPECT_EQ(CallOperation(object, "Flag", true), 2);
  EXPECT_EQ(CallOperation(object, "Nothing"), 0);
  EXPECT_THAT(first.calls, ElementsAre("Count:3", "Say:hi", "Flag:true"));
  EXPECT_EQ(first.calls, second.calls);
  EXPECT_TRUE(DeclaresOperation(object, "Ping"));
  EXPECT_FALSE(DeclaresOperation(object, "Nothing"));
}

TEST_F(OperationsTest, AMissingOrMistypedArgumentArrivesAsZero) {
  SceneObject& object = GetScene().CreateObject("thing");
  auto& receiver = object.AddComponent<Receiver>();
  CallOperation(object, "Count");
  // The text is not parsed: a value of the wrong kind is replaced by zero and the call still goes
  // through.
  CallOperation(object, "Scale", std::string("not a number"));
  // Ping takes no parameter, so the 7 is dropped and does not keep the method from running.
  CallOperation(object, "Ping", 7);
  EXPECT_THAT(receiver.calls, ElementsAre("Count:0", "Scale:0.000000", "Ping"));
}

TEST_F(OperationsTest, EnumerationsAnswersAndConstMembersAreOperationsToo) {
  SceneObject& object = GetScene().CreateObject("thing");
  auto& receiver = object.AddComponent<Receiver>();
  EXPECT_EQ(receiver.Type().FindOperation("Pick")->parameter, OperationParameter::Int);
  EXPECT_EQ(receiver.Type().FindOperation("Peek")->parameter, OperationParameter::None);
  // Kind::Wood has the value 1, so the number is cast back to the enumeration and recorded as
  // "Pick:1".
  CallOperation(object, "Pick", 1);
  CallOperation(object, "Take", 5);
  CallOperation(object, "Peek");
  EXPECT_THAT(receiver.calls, ElementsAre("Pick:1", "Take:5"));
  EXPECT_EQ(receiver.peeks, 1);
}

TEST_F(OperationsTest, AnOperationThatDestroysItsObjectEndsTheCall) {
  SceneObject& object = GetScene().CreateObject("thing");
  auto& first = object.AddComponent<Receiver>();
  auto& second = object.AddComponent<Receiver>();
  // The first Receiver destroys the object inside Hide, so the walk stops at a count of 1 and the
  // second is not reached. Both references are still read below, which works because no frame or
  // flush has released the object yet.
  EXPECT_EQ(CallOperation(object, "Hide"), 1);
  EXPECT_THAT(first.calls, ElementsAre("Hide"));
  EXPECT_TRUE(second.calls.empty());
  EXPECT_EQ(CallOperation(object, "Ping"), 0);
}

}  // namespace
}  // namespace engine::testing
