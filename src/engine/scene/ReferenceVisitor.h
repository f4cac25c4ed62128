#pragma once

#include "engine/scene/Handle.h"

namespace engine {

// Lets a template copy point its references at the copies of what they
// pointed to inside the template.
class ReferenceVisitor {
 public:
  virtual void Visit(Handle& reference) = 0;

 protected:
  ~ReferenceVisitor() = default;
};

}  // namespace engine
