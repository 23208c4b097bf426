#pragma once

#include <atomic>

namespace engine {

// Counts work in flight outside the frame loop (an ad network's load, a download). The headless
// runner keeps its virtual clock no faster than the wall clock while any is in flight, so the game
// meets the answer at the same game moment a player would.
class BackgroundWork {
  public:
    static int count() { return counter().load(); }

    // Holds one unit of work for as long as it lives.
    class Token {
      public:
        Token() { counter()++; }
        ~Token() { counter()--; }
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
    };

  private:
    static std::atomic<int>& counter() {
        static std::atomic<int> c{0};
        return c;
    }
};

} // namespace engine
