// State machines: the order of the hooks a change and an owner's frame call, null and unknown
// state ids, a state changing the state from inside its own step, and the states' deletion.
#include "terra/finiteStateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Owner;

struct Logged : terra::FiniteStateMachine<Owner> {
    Logged(std::string name, std::vector<std::string>& log, int& deleted, int nextOnStep = -1)
        : name(std::move(name)), log(log), deleted(deleted), nextOnStep(nextOnStep)
    {
    }
    ~Logged() override { ++deleted; }
    void reset(Owner&) override { log.push_back(name + ".reset"); }
    void enter(Owner&) override { log.push_back(name + ".enter"); }
    void step(Owner& owner, float dt) override;
    void postStep(Owner&, float) override { log.push_back(name + ".postStep"); }
    void draw(Owner&, float x, float y) override
    {
        log.push_back(
            name + ".draw " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    }

    std::string name;
    std::vector<std::string>& log;
    int& deleted;
    int nextOnStep;
};

// An owner's frame as the ground monsters run it: step, then the post-step of the state current
// after the step; its draw draws the current state.
struct Owner : terra::FiniteStateMachineUser<Owner> {
    void frame(float dt)
    {
        if (auto* s = currentState())
            s->step(*this, dt);
        if (auto* s = currentState())
            s->postStep(*this, dt);
    }
    void drawAt(float x, float y)
    {
        if (auto* s = currentState())
            s->draw(*this, x, y);
    }
};

void Logged::step(Owner& owner, float)
{
    log.push_back(name + ".step");
    if (nextOnStep >= 0)
        owner.setState(nextOnStep);
}

TEST(FiniteStateMachine, HookOrderOfChangesAndFrames)
{
    std::vector<std::string> log;
    int deleted = 0;
    {
        Owner owner;
        EXPECT_EQ(owner.currentStateId(), -1);
        EXPECT_EQ(owner.currentState(), nullptr);
        owner.setStateObject(0, new Logged("idle", log, deleted));
        owner.setStateObject(1, new Logged("jump", log, deleted, 0));
        owner.setStateObject(3, new Logged("fall", log, deleted));
        owner.setStateObject(-1, new Logged("refused", log, deleted));

        const struct {
            std::string action;
            int id;
            int currentAfter;
            std::vector<std::string> calls;
        } steps[] = {
            {"change", 0, 0, {"idle.reset", "idle.enter"}},
            {"frame", 0, 0, {"idle.step", "idle.postStep"}},
            {"draw", 0, 0, {"idle.draw 4,5"}},
            {"change", 0, 0, {"idle.reset", "idle.enter"}}, // the same state again: no leave hook
            {"change", 1, 1, {"jump.reset", "jump.enter"}},
            // The state changes the state inside its step; the post-step is the new state's.
            {"frame", 0, 0, {"jump.step", "idle.reset", "idle.enter", "idle.postStep"}},
            {"change", 2, 2, {}}, // a null entry: the id without a state
            {"frame", 0, 2, {}},
            {"draw", 0, 2, {}},
            {"change", 99, 99, {}}, // past the table: the same
            {"change", -5, -5, {}},
            {"change", 3, 3, {"fall.reset", "fall.enter"}},
        };
        for (const auto& s : steps) {
            log.clear();
            if (s.action == "change")
                owner.setState(s.id);
            else if (s.action == "frame")
                owner.frame(1);
            else
                owner.drawAt(4, 5);
            EXPECT_EQ(log, s.calls) << s.action << " " << s.id;
            EXPECT_EQ(owner.currentStateId(), s.currentAfter) << s.action << " " << s.id;
        }
        EXPECT_EQ(deleted, 1) << "a state given for a negative id is deleted at once";
        owner.setStateObject(3, new Logged("fall2", log, deleted));
        EXPECT_EQ(deleted, 2) << "a replaced state is deleted";
    }
    EXPECT_EQ(deleted, 5) << "the owner deletes every state it holds";
}

} // namespace
