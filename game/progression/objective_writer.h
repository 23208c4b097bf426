#pragma once

#include "engine/core/component.h"

#include <string>

namespace crater {

// What the objective panel needs from the component that types the objectives out: the text of a
// level and the typing itself. The escape game's objective handler derives from it.
class ObjectiveWriter : public engine::Component {
  public:
    // The objective of level `level` (counted from 1); empty when there is none.
    virtual std::string objectiveFor(int level) const = 0;
    virtual void WriteText(const std::string& msg) = 0;
};

} // namespace crater
