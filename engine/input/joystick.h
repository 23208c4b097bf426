#pragma once

#include <glm/vec2.hpp>
#include <optional>

namespace engine {

// Which pointer drives a press: the primary mouse button or one finger.
struct Pointer {
    bool mouse = false;
    int touchId = 0;

    static Pointer ofMouse() { return {true, 0}; }
    static Pointer ofTouch(int id) { return {false, id}; }
    bool operator==(const Pointer&) const = default;
};

// On-screen stick for first-person movement: a circle (centre and radius in screen pixels). A press
// that begins inside it drives value() by its offset from the centre over the radius, kept inside the
// unit circle; the value returns to zero on release. A radius of 0 switches the stick off.
class Joystick {
  public:
    void setRegion(glm::vec2 centre, float radius);
    glm::vec2 centre() const { return centre_; }
    float radius() const { return radius_; }

    glm::vec2 value() const { return value_; }
    bool held() const { return pointer_.has_value(); }

    // Fed by InputState. beginPress returns true when the stick takes the press.
    bool beginPress(Pointer pointer, glm::vec2 position);
    void movePress(Pointer pointer, glm::vec2 position);
    void endPress(Pointer pointer);
    void release();

  private:
    bool contains(glm::vec2 position) const;
    void follow(glm::vec2 position);

    glm::vec2 centre_{0.0f};
    float radius_ = 0.0f;
    std::optional<Pointer> pointer_;
    glm::vec2 value_{0.0f};
};

} // namespace engine
