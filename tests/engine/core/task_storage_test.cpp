// Where the scheduler keeps its work: delayed calls hold small captures in place and large ones on
// the heap; ended sequences leave their frames for the next ones. Either way the work runs the same.
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

void runFor(World& w, double seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i)
        w.step(kFrame);
}

struct Caller : Component {
    std::vector<std::string>* fired = nullptr;
    void tick() { fired->push_back("member"); }
};

// Each kind of capture, due in the order of its delay: what lands in place and what does not both
// run, with what they captured, once each (or every period), and let go of it when they end.
TEST(DelayedCalls, EveryCaptureSizeRunsInDueOrderAndLetsGo) {
    World world;
    auto& c = world.createObject("C").addComponent<Caller>();
    std::vector<std::string> fired;
    c.fired = &fired;
    auto token = std::make_shared<int>(7);
    std::array<int, 64> big{};
    std::iota(big.begin(), big.end(), 1);
    std::function<void()> wrapped = [&fired] { fired.push_back("std::function"); };

    c.callLater(&Caller::tick, 0.3f);
    c.callLater([&fired, token] { fired.push_back("small " + std::to_string(*token)); }, 0.1f);
    c.callLater(
        [&fired, big, token] {
            fired.push_back("large " + std::to_string(std::accumulate(big.begin(), big.end(), 0)));
        },
        0.2f);
    c.callLater(wrapped, 0.4f);
    TaskId repeating =
        c.callRepeating([&fired, big] { fired.push_back("every " + std::to_string(big[63])); }, 0.25f, 0.2f);
    TaskId dropped =
        c.callLater([&fired, big, token] { fired.push_back("dropped " + std::to_string(big[0])); }, 0.35f);
    EXPECT_EQ(token.use_count(), 4);
    c.cancelCall(dropped);
    EXPECT_EQ(token.use_count(), 3);

    runFor(world, 0.5);
    c.cancelCall(repeating);
    runFor(world, 0.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"small 7", "large 2080", "every 64", "member", "std::function",
                                               "every 64"}));
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

TEST(DelayedCalls, MovedCallKeepsItsCaptureAndAnEmptyOneDoesNothing) {
    std::vector<int> seen;
    std::array<int, 32> big{};
    big[31] = 5;
    DelayedCall small([&seen] { seen.push_back(1); });
    DelayedCall large([&seen, big] { seen.push_back(big[31]); });
    DelayedCall movedSmall = std::move(small);
    DelayedCall movedLarge;
    movedLarge = std::move(large);
    EXPECT_FALSE(small);
    EXPECT_FALSE(large);
    small();
    large();
    movedSmall();
    movedLarge();
    EXPECT_EQ(seen, (std::vector<int>{1, 5}));
}

struct Runner : Component {
    std::vector<const void*> frames; // where each run's waiting variable lived
    int ended = 0;
    Sequence wait(float seconds) {
        int waiting = 0; // lives across the wait, so in the sequence's frame
        frames.push_back(&waiting);
        co_await WaitSeconds{seconds};
        ++waiting;
        ended += waiting;
    }
    // A frame size no other test uses, so what the pool keeps of it is this test's alone.
    Sequence waitWithRoom(float seconds) {
        std::array<char, 600> room{};
        co_await WaitSeconds{seconds};
        ended += room.back() + 1;
    }
    Sequence waitHoldingMuch() {
        std::array<char, 4 * SequenceFramePool::kLargest> held{};
        held.back() = 1;
        co_await NextFrame{};
        ended += held.back();
    }
};

// A sequence started after another one ended runs in the ended one's frame; a crowd of sequences
// ending at once keeps no more frames than the pool's bound, and every one of them still runs.
TEST(Sequences, EndedFramesAreReusedAndBounded) {
    World world;
    auto& r = world.createObject("R").addComponent<Runner>();
    r.startSequence(r.wait(0.1f));
    runFor(world, 0.2);
    r.startSequence(r.wait(0.1f));
    runFor(world, 0.2);
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[0], r.frames[1]);
    EXPECT_EQ(r.ended, 2);

    const std::size_t crowd = 3 * SequenceFramePool::kKeptPerSize;
    for (std::size_t i = 0; i < crowd; ++i)
        r.startSequence(r.wait(0.05f * static_cast<float>(i % 5)));
    r.startSequence(r.waitHoldingMuch());
    runFor(world, 0.5);
    EXPECT_EQ(r.ended, static_cast<int>(2 + crowd + 1));
    const std::size_t sizes = SequenceFramePool::kLargest / SequenceFramePool::kStep;
    EXPECT_LE(SequenceFramePool::keptCount(), sizes * SequenceFramePool::kKeptPerSize);
    EXPECT_GE(SequenceFramePool::keptCount(), 1u);
}

// Frames of sequences that never ran, or that end with their object, go back like the others.
TEST(Sequences, FramesOfUnstartedAndDestroyedSequencesGoBack) {
    World world;
    Object& o = world.createObject("R");
    auto& r = o.addComponent<Runner>();
    { Sequence never = r.waitWithRoom(1.0f); }
    r.startSequence(r.waitWithRoom(5.0f));
    runFor(world, 0.1);
    const std::size_t keptBefore = SequenceFramePool::keptCount();
    o.destroy();
    runFor(world, 0.1);
    EXPECT_EQ(SequenceFramePool::keptCount(), keptBefore + 1);
}

} // namespace
