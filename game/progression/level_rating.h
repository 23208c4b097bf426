#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace crater {

// The complete panel's result: when the panel comes on it shows the time left on the countdown and a
// rating of one to three stars by that time, as a fraction of the level's time (`ThreeStarsFrom`,
// `TwoStarsFrom`), and keeps the level's best rating in the star record.
class LevelRating : public engine::Component {
  public:
    engine::Ref<engine::Text> TimeLeftText;
    std::string TimeLeftLabel = "TIME LEFT ";
    std::vector<engine::Ref<engine::Object>> Stars;
    engine::Color EarnedColor{1.0f, 0.83f, 0.2f, 1.0f};
    engine::Color MissedColor{1.0f, 1.0f, 1.0f, 0.18f};
    float ThreeStarsFrom = 0.5f;
    float TwoStarsFrom = 0.25f;

    // Stars for a time left out of a level's time.
    int Rating(float timeLeft, float levelTime) const;
    int LastRating() const { return last_; }

  protected:
    void onActivate() override;

  private:
    void showStars(int rating);
    int last_ = 0;
};

} // namespace crater
