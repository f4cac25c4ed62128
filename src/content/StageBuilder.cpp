/*
 * Builds the live scene from a finished plan in separate passes: settings, objects with their
 * components, field values, and finally waking the roots. The passes share the made list, whose
 * entry i belongs to plan.objects[i]; HandleBinder uses it to turn planned indices into live
 * handles.
 */
#include "content/StageBuilder.h"

#include "engine/Engine.h"

namespace content {

namespace {

// components[c] is made from the planned object's components[c], so the plan's indices work for
// both.
struct MadeObject {
  engine::SceneObject* object;
  std::vector<engine::Component*> components;
};

class HandleBinder {
 public:
  explicit HandleBinder(const std::vector<MadeObject>& made) : made_(made) {}

  // The value with its planned handles turned into live ones.
  engine::FieldValue Bind(engine::FieldValue value) const {
    // Visits the copy taken by value, so the plan stays unchanged.
    std::visit([this](auto& data) { BindData(data); }, value.data);
    return value;
  }

 private:
  engine::Handle ObjectHandle(engine::Handle planned) const {
    return planned.IsNull() ? engine::Handle{} : made_[planned.index].object->GetHandle();
  }

  // Catches the kinds of data that hold no handles. The plain overloads win over it for an exact
  // match; a new kind holding a handle needs its own overload, or it would pass through unbound.
  template <class Data>
  void BindData(Data&) const {}
  void BindData(engine::ObjectReference& reference) const { reference.object = ObjectHandle(reference.object); }
  void BindData(engine::CallValue& call) const { call.target = ObjectHandle(call.target); }
  void BindData(engine::ComponentReference& reference) const {
    const engine::Handle planned = reference.component;
    // A planned component handle holds the object's index and, in generation, the component's
    // position plus one: index 4 with generation 2 is made[4].components[1].
    reference.component =
        planned.IsNull() ? engine::Handle{} : made_[planned.index].components[planned.generation - 1]->GetHandle();
  }
  void BindData(engine::FieldValues& entries) const {
    // Goes back through Bind, so references inside nested lists and records are bound as well.
    for (engine::FieldValue& entry : entries) entry = Bind(std::move(entry));
  }
  void BindData(engine::FieldRecord& record) const { BindData(record.members); }

  const std::vector<MadeObject>& made_;
};

MadeObject Make(const PlannedObject& planned, const std::vector<MadeObject>& made, engine::Scene& scene) {
  // Reads the parent from the list made so far, so parents must come before their children in the
  // plan.
  engine::SceneObject* parent = planned.parent ? made[*planned.parent].object : nullptr;
  engine::SceneObject& object =
      planned.isTemplate ? scene.CreateTemplate(planned.name, parent) : scene.CreateDormant(planned.name, parent);
  object.SetTag(planned.tag);
  object.SetLayer(planned.layer);
  object.SetActive(planned.active);
  engine::Transform& transform = object.GetTransform();
  transform.SetLocalPosition(planned.position);
  transform.SetLocalEulerAngles(planned.rotation);
  transform.SetLocalScale(planned.scale);
  MadeObject result{&object, {}};
  for (const PlannedComponent& component : planned.components) {
    result.components.push_back(&object.AddComponent(component.registered->make()));
  }
  return result;
}

}  // namespace

BuiltStage BuildStage(const StagePlan& plan, engine::Engine& engine) {
  ApplyStageSettings(plan.settings, engine);
  engine::Scene& scene = engine.GetScene();
  std::vector<MadeObject> made;
  made.reserve(plan.objects.size());
  for (const PlannedObject& planned : plan.objects) made.push_back(Make(planned, made, scene));

  const HandleBinder binder(made);
  // Needs its own pass after all objects are made, since a field may refer to an object later in
  // the plan.
  for (std::size_t i = 0; i < plan.objects.size(); ++i) {
    const std::vector<PlannedComponent>& components = plan.objects[i].components;
    for (std::size_t c = 0; c < components.size(); ++c) {
      for (const PlannedField& field : components[c].fields) {
        field.declaration->set(*made[i].components[c], binder.Bind(field.value));
      }
    }
  }

  BuiltStage built;
  for (std::size_t i = 0; i < plan.objects.size(); ++i) {
    const PlannedObject& planned = plan.objects[i];
    if (planned.isTemplate) continue;
    // Only roots outside templates are awakened, and only after every field is set. Popups may sit
    // at any depth and are listed in plan order.
    if (!planned.parent) scene.Awaken(*made[i].object);
    if (planned.popup) built.popups.push_back(made[i].object->GetHandle());
  }
  return built;
}

}  // namespace content
