/*
 * Steps a world in sixtieths of a second and checks when timed work runs: sequences, delayed and
 * repeating calls, posts from other threads and physics steps. Most tests start work on a
 * component, advance the frames with a helper, then compare what was recorded with the expected
 * times or order. Changing the time scale separates game time from real time, since the world is
 * stepped at the same rate throughout. Others cancel work or destroy its owner and check that the
 * scheduler holds nothing for it afterwards.
 */
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Waiter : Component {
    std::vector<std::pair<std::string, double>> marks; // label, real time at resume
    Sequence gameWait(float s) {
        co_await WaitSeconds{s};
        marks.emplace_back("game", time().realTime());
    }
    Sequence realWait(float s) {
        co_await WaitRealSeconds{s};
        marks.emplace_back("real", time().realTime());
    }
    Sequence frames() {
        // The first mark needs one frame; the second also needs the flag, which the test sets from
        // outside. The condition reads it through this, so the component has to be alive whenever
        // it is polled.
        co_await NextFrame{};
        marks.emplace_back("frame", time().realTime());
        co_await WaitFor{[this] { return flag; }};
        marks.emplace_back("until", time().realTime());
    }
    bool flag = false;
};

void runFor(World& w, double seconds) {
    // Adding a half rounds to the nearest whole frame, so a quotient just under a whole number
    // does not lose one: 0.2 seconds gives 12 frames.
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i)
        w.step(kFrame);
}

struct ScaleCase {
    float scale;
    double gameResumeAt; // real seconds; < 0: never within the run
};

class SequenceTimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SequenceTimeScale, GameWaitsStretchRealWaitsDoNot) {
    World world;
    auto& w = world.createObject("W").addComponent<Waiter>();
    world.time().setTimeScale(GetParam().scale);
    w.startSequence(w.gameWait(1.0f));
    w.startSequence(w.realWait(1.0f));
    runFor(world, 2.5);
    auto find = [&](const std::string& label) {
        for (auto& [l, t] : w.marks)
            if (l == label) return t;
        // A negative time stands for a wait that never resumed, which the paused case tests for.
        return -1.0;
    };
    // Waits resume on a frame, so the time may be off by up to one frame; the tiny extra absorbs
    // rounding.
    EXPECT_NEAR(find("real"), 1.0, kFrame + 1e-9);
    if (GetParam().gameResumeAt < 0)
        EXPECT_LT(find("game"), 0.0);
    else
        EXPECT_NEAR(find("game"), GetParam().gameResumeAt, kFrame + 1e-9);
}

// At half speed one game second takes two real ones, still inside the 2.5 second run. At zero the
// game wait never ends, but the real one does.
INSTANTIATE_TEST_SUITE_P(Scales, SequenceTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 1.0}, ScaleCase{0.5f, 2.0},
                                           ScaleCase{0.0f, -1.0}));

TEST(Sequences, FrameAndConditionWaits) {
    World world;
    auto& w = world.createObject("W").addComponent<Waiter>();
    w.startSequence(w.frames());
    EXPECT_TRUE(w.marks.empty());
    world.step(kFrame);
    ASSERT_EQ(w.marks.size(), 1u);
    world.step(kFrame);
    // The sequence is now held by its condition: the flag is still false, so another frame adds no
    // mark.
    EXPECT_EQ(w.marks.size(), 1u);
    w.flag = true;
    world.step(kFrame);
    EXPECT_EQ(w.marks.size(), 2u);
}

TEST(Sequences, SequenceAndDelayedCallEndWithTheirObject) {
    World world;
    Object& o = world.createObject("W");
    auto& w = o.addComponent<Waiter>();
    int calls = 0;
    w.startSequence(w.gameWait(0.5f));
    w.callLater([&] { ++calls; }, 0.5f);
    world.step(kFrame);
    o.destroy();
    // Runs well past the 0.5 second delay, so a call that outlived its object would have shown up
    // in the count.
    runFor(world, 1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

TEST(Sequences, StopAllKeepsDelayedCalls) {
    World world;
    auto& w = world.createObject("W").addComponent<Waiter>();
    int calls = 0;
    w.startSequence(w.gameWait(0.2f));
    w.callLater([&] { ++calls; }, 0.2f);
    // Both were due at the same moment, so the call arriving without the mark shows that just the
    // sequence was stopped.
    w.stopAllSequences();
    runFor(world, 0.5);
    EXPECT_TRUE(w.marks.empty());
    EXPECT_EQ(calls, 1);
}

TEST(DelayedCalls, RepeatCancelAndTimeScale) {
    World world;
    auto& w = world.createObject("W").addComponent<Waiter>();
    std::vector<double> at;
    // The first delay and the period are separate: runs fall at 0.3, 1.3 and 2.3, so 2.4 seconds
    // see three.
    TaskId id = w.callRepeating([&] { at.push_back(world.time().time()); }, 0.3f, 1.0f);
    runFor(world, 2.4);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.3, kFrame);
    EXPECT_NEAR(at[2], 2.3, kFrame);
    EXPECT_TRUE(w.hasPendingCalls());
    w.cancelCall(id);
    world.time().setTimeScale(0.0f);
    int once = 0;
    w.callLater([&] { ++once; }, 0.1f);
    runFor(world, 1.0);
    EXPECT_EQ(at.size(), 3u);
    EXPECT_EQ(once, 0); // game-time calls wait while the game is paused
    world.time().setTimeScale(1.0f);
    runFor(world, 0.2);
    EXPECT_EQ(once, 1);
}

// A still screen sleeps until the next timer: the scheduler says how long that is in real seconds.
TEST(DelayedCalls, TheNextDueTime) {
    World world;
    auto& w = world.createObject("W").addComponent<Waiter>();
    Scheduler& s = world.scheduler();
    EXPECT_EQ(s.realSecondsUntilDue(1.0), std::numeric_limits<double>::infinity());
    w.callLater([] {}, 1.0f);
    EXPECT_NEAR(s.realSecondsUntilDue(1.0), 1.0, 1e-9);
    EXPECT_NEAR(s.realSecondsUntilDue(0.5), 2.0, 1e-9) << "game time runs at half speed";
    EXPECT_EQ(s.realSecondsUntilDue(0.0), std::numeric_limits<double>::infinity()) << "paused";
    w.startSequence(w.realWait(0.4f));
    EXPECT_NEAR(s.realSecondsUntilDue(0.0), 0.4, 1e-6) << "real time runs while paused";
    runFor(world, 0.2);
    // Twelve frames have used up half of the 0.4 second real wait. The one-second call does not
    // count here, because at scale zero it has no due time.
    EXPECT_NEAR(s.realSecondsUntilDue(0.0), 0.2, kFrame);
    w.startSequence(w.frames());
    EXPECT_EQ(s.realSecondsUntilDue(1.0), 0.0) << "a frame wait is due at once";
}

// Thousands of objects with long calls go at once (their queued timers are dropped in bulk); what
// the survivors wait for still comes, in due order, and a component's own calls end with it alone.
TEST(DelayedCalls, SurvivorsKeepTheirOrderWhenManyOwnersGo) {
    World world;
    std::vector<std::string> fired;
    auto& keeper = world.createObject("Keeper").addComponent<Waiter>();
    auto& other = world.createObject("Other").addComponent<Waiter>();
    keeper.callLater([&] { fired.push_back("keeper 0.5"); }, 0.5f);
    other.callLater([&] { fired.push_back("other 0.3"); }, 0.3f);
    keeper.callRepeating([&] { fired.push_back("keeper every 0.4"); }, 0.4f, 0.4f);
    keeper.startSequence(keeper.gameWait(0.45f));
    std::vector<Object*> doomed;
    for (int i = 0; i < 5000; ++i) {
        Object& o = world.createObject("Doomed");
        // Seven slightly different delays, 0.2 to 0.2006, mix the doomed timers with each other
        // and put them ahead of those that survive.
        o.addComponent<Waiter>().callLater([&] { fired.push_back("doomed"); }, 0.2f + 0.0001f * (i % 7));
        doomed.push_back(&o);
    }
    world.step(kFrame);
    for (Object* o : doomed)
        o->destroy();
    other.object().destroy();
    world.step(kFrame);
    EXPECT_TRUE(keeper.hasPendingCalls());
    // The three left are the keeper's single call, its repeating call and its sequence.
    EXPECT_EQ(world.scheduler().pendingCount(), 3u);
    runFor(world, 0.85);
    // About 0.88 seconds have passed, the two single steps included, so the repeating call ran at
    // 0.4 and 0.8 with the single one at 0.5 between them.
    EXPECT_EQ(fired, (std::vector<std::string>{"keeper every 0.4", "keeper 0.5", "keeper every 0.4"}));
    ASSERT_EQ(keeper.marks.size(), 1u);
    EXPECT_NEAR(keeper.marks[0].second, 0.45, kFrame);
}

// Task ids stay unique when the scheduler reuses a finished task's place: an old id cancels
// nothing new. A call may cancel itself, or be cancelled by a sequence it starts, and still
// finish its own body with what it captured.
TEST(DelayedCalls, OldIdsAndCallsThatEndThemselves) {
    World world;
    auto& w = world.createObject("W").addComponent<Waiter>();
    std::vector<std::string> fired;
    TaskId old = w.callLater([&] { fired.push_back("first"); }, 0.1f);
    // Long enough for the first call to finish, so the id cancelled below belongs to a task that
    // is already over.
    runFor(world, 0.2);
    w.callLater([&] { fired.push_back("second"); }, 0.1f);
    w.cancelCall(old);
    // Declared before the call and captured by reference: the id is known only once callRepeating
    // returns, and the body reads it later, when it runs.
    TaskId self = 0;
    std::string label(40, 'x'); // too long to live inside the call without its own memory
    self = w.callRepeating(
        [&, label] {
            w.cancelCall(self);
            // Prints 1 because the nested call, due at 0.15, is still waiting. The label is read
            // after the cancel, so the captures must last until the body returns.
            fired.push_back("self " + std::to_string(w.hasPendingCalls()) + " " + label.substr(0, 2));
        },
        0.1f, 0.1f);
    TaskId nested = 0;
    struct Stopper {
        // Takes the id by reference, which works because the test's variable outlives the
        // sequence.
        static Sequence stop(Scheduler& s, const TaskId& id) {
            s.cancel(id);
            co_return;
        }
    };
    nested = w.callRepeating(
        [&, label] {
            w.startSequence(Stopper::stop(world.scheduler(), nested));
            fired.push_back("nested " + label.substr(0, 2));
        },
        0.15f, 0.1f);
    runFor(world, 0.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second", "self 1 xx", "nested xx"}));
    EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

TEST(DelayedCalls, DestroyAfterDelay) {
    World world;
    Object& o = world.createObject("Bomb");
    Ref<Object> ref = o.ref();
    o.destroy(3.0f);
    // Stops a tenth of a second short of the delay; the next run carries on to 3.1 and passes it.
    runFor(world, 2.9);
    EXPECT_TRUE(ref);
    runFor(world, 0.2);
    EXPECT_FALSE(ref);
}

TEST(MainThreadQueue, PostsFromThreadsRunOnMainAndDropGoneTargets) {
    World world;
    std::thread::id mainId = std::this_thread::get_id();
    std::atomic<int> ran{0};
    std::atomic<bool> wrongThread{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
                world.mainThread().post([&] {
                    if (std::this_thread::get_id() != mainId) wrongThread = true;
                    ++ran;
                    // Posting while the queue drains must not deadlock; it runs on a later frame.
                    if (ran == 1) world.mainThread().post([&] { ++ran; });
                });
        });
    for (auto& th : threads)
        th.join();
    // The target is gone before the queue drains, so its call must be skipped; had it run, the
    // total would jump by 1000.
    auto gone = std::make_shared<int>(0);
    world.mainThread().post(std::weak_ptr<const void>(gone), [&] { ran += 1000; });
    gone.reset();
    world.step(kFrame);
    // The threads were joined first, so all 4 * 200 posts are queued by this step. The one posted
    // while draining waits for the next step and makes 801.
    EXPECT_EQ(ran, 800);
    world.step(kFrame);
    EXPECT_EQ(ran, 801);
    EXPECT_FALSE(wrongThread);
}

TEST(MainThreadQueue, IsBounded) {
    LogCapture log;
    MainThreadQueue q(3);
    int n = 0;
    for (int i = 0; i < 5; ++i)
        q.post([&] { ++n; });
    // Five posts meet a bound of three: three calls run, and each of the two dropped ones logs a
    // line.
    EXPECT_EQ(q.drain(), 3u);
    EXPECT_EQ(log.count("Main-thread queue is full: a posted call was dropped"), 2);
}

TEST(FixedStep, FollowsGameTime) {
    struct Counter : Component {
        int steps = 0;
        void onPhysicsStep() override { ++steps; }
    };
    World world;
    auto& c = world.createObject("C").addComponent<Counter>();
    world.step(kFrame); // start
    // Discards what the first frame counted, so the measured second begins from zero.
    c.steps = 0;
    runFor(world, 1.0);
    // About 50 steps per game second, so half speed gives about 25 over the same real time; one
    // step either way allows for where the run starts and ends.
    EXPECT_NEAR(c.steps, 50, 1);
    world.time().setTimeScale(0.5f);
    c.steps = 0;
    runFor(world, 1.0);
    EXPECT_NEAR(c.steps, 25, 1);
}

} // namespace
