#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <optional>
#include <string>

namespace crater {

// What the objective panel needs from the component that types the objectives out: the text of a
// level and the typing itself. The escape game's objective handler derives from it and registers the
// first one created here.
class ObjectiveWriter : public engine::Component {
  public:
    inline static engine::Ref<ObjectiveWriter> Current;

    // The objective of level `level` (counted from 1); empty when the list has no entry for it.
    virtual std::optional<std::string> objectiveFor(int level) const = 0;
    virtual void WriteText(std::string msg) = 0;
};

} // namespace crater
